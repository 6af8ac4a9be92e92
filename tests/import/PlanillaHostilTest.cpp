/*
 * Builds hostile workbooks, either written by hand as ODS or XLSX archives or patched byte by byte
 * on disk after the archive is closed, and checks that importing each one into declaration "1"
 * ends with ConErrores, exactly the expected message list and unchanged "Titulares" rows. The
 * fixture composes sheet XML from the layout's header and two sample holder lines, and hands it to
 * the zip writers. `daniado` rewrites the written file so that an entry's bytes, and optionally
 * its declared size, no longer agree with what the archive recorded for it. The case table is
 * initialized before the loop, so every file exists before any import runs. The second test
 * imports the same archives with a replacement that changes nothing, to show that only the damage
 * is refused.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <tuple>
#include <zip.h>

#include "import/ArchivoZip.h"
#include "import/LibroPlanilla.h"
#include "import/XmlEntrada.h"
#include "support/ImportacionPrueba.h"
#include "support/LibroPrueba.h"
#include "support/QtPrinters.h"

// Workbooks a tester crafted: counts that pass any sheet, parts whose bytes are damaged, XML that
// would make the reader hold or scan without end. Each is refused with one message and the
// declaration's rows stay as they were.

namespace {

using L = LineaTitularPrueba;
using C = CeldaPrueba;
using Estado = ResultadoImportacion::Estado;

// Namespace attribute pasted into each SpreadsheetML root built here (workbook, worksheet,
// styleSheet, sst).
const QByteArray kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
// The only sheet part; also the part named in the XML messages the cases expect.
const QString kHoja = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kMayor = QStringLiteral("9223372036854775807");  // the greatest qint64

// '&' is replaced first so that the '&' inside the "&lt;" and "&gt;" added afterwards is not
// escaped again. `t` is taken by value, so the caller's text is untouched. Quotes are left alone
// because the result only goes into element text.
QByteArray escapo(QString t) {
    return t.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").toUtf8();
}

// The cell has no `r` attribute, so its column comes from its position in the row.
QByteArray enLinea(const QString& texto) { return "<c t=\"inlineStr\"><is><t>" + escapo(texto) + "</t></is></c>"; }

// A row of a sheet written by hand: texts inline, so that each is in the sheet's own part.
QByteArray filaXlsx(qint64 numero, const FilaPrueba& fila) {
    // Only the row carries a number. The cells carry none and are placed in order.
    QByteArray xml = "<row r=\"" + QByteArray::number(numero) + "\">";
    for (const C& c : fila) {
        switch (c.tipo) {
        case C::Tipo::Numero:
            // 17 significant digits make the written text read back as the same double.
            xml += "<c><v>" + QByteArray::number(c.numero, 'g', 17) + "</v></c>";
            break;
        case C::Tipo::Porcentaje:
            // A percentage is written as the text of its value times 100 with no sign, e.g. 0.25
            // becomes "25".
            xml += enLinea(QString::number(c.numero * 100, 'g', 15));
            break;
        case C::Tipo::Vacia:
            // An empty element still takes a column, so the cells after it keep their places.
            xml += "<c/>";
            break;
        default:
            // Texts and any other kind go inline, escaped.
            xml += enLinea(c.texto);
        }
    }
    return xml + "</row>";
}

// An archive whose entries are kept as they are (stored) or deflated without compressing, so
// that each text is in the file as written and a test can damage it there.
enum class Metodo { Guardada, DeflateSinComprimir };
// Method 0 stores the bytes as they are. Z_DEFLATED at level 0 (the last argument but one) emits
// deflate blocks that hold the text uncompressed. In both cases a later byte search finds the text
// in the file. A failing ASSERT returns from this function at once, and the test goes on without
// its file.
void EscriboZipLiteral(const QString& ruta, const QVector<QPair<QString, QByteArray>>& entradas, Metodo metodo) {
    // APPEND_STATUS_CREATE creates the file, or overwrites one already at that path.
    zipFile zip = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [nombre, datos] : entradas) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, nombre.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        metodo == Metodo::Guardada ? 0 : Z_DEFLATED, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, datos.constData(), static_cast<unsigned>(datos.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Little-endian read, as zip headers store numbers: byte i+3 goes in first and byte i last. For
// example, bytes 01 02 00 00 give 0x0201 = 513.
quint32 leo32(const QByteArray& b, qsizetype i) {
    quint32 v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b.at(i + k));
    return v;
}
// Little-endian write, the inverse of leo32: byte i+k gets bits 8k to 8k+7.
void escribo32(QByteArray& b, qsizetype i, quint32 v) {
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Makes the size an entry declares, inflated, `mas` bytes bigger, in its local header and in the
// central directory alike, as a damaged archive may hold it.
void AgrandoTamanio(QByteArray& zip, const QByteArray& nombre, quint32 mas) {
    // One local header and one central directory record per entry, hence the two changes checked
    // at the end.
    int cambios = 0;
    // Local header: name at 30, size at 22; central directory: name at 46, size at 24.
    for (const auto& [firma, nombreEn, tamanioEn] : {std::tuple<QByteArray, int, int>{QByteArray("PK\x03\x04", 4), 30, 22},
                                                    std::tuple<QByteArray, int, int>{QByteArray("PK\x01\x02", 4), 46, 24}}) {
        // A signature can also appear inside entry data. The name check that follows skips such
        // matches, and any other entry's header.
        for (qsizetype i = zip.indexOf(firma); i >= 0; i = zip.indexOf(firma, i + 1)) {
            if (zip.mid(i + nombreEn, nombre.size()) != nombre) continue;
            // Adds `mas` to the stored 32-bit value in place. A value near 2^32 would wrap.
            escribo32(zip, i + tamanioEn, leo32(zip, i + tamanioEn) + mas);
            ++cambios;
        }
    }
    // Fails if the name is in more than one entry, or if either header was not found.
    ASSERT_EQ(cambios, 2);
}

struct PlanillaHostilTest : ImportacionPrueba {
    // Reads the layout of kind "1" anew on every call. The helpers below call it repeatedly.
    QVector<FilaDisenio> disenio() { return LeoDisenio(base(), QStringLiteral("1")); }
    QString ruta(const QString& nombre) { return dir.filePath(nombre); }

    // The kind's header and two share holders, the second "PENA, JOSE".
    QVector<FilaPrueba> filasLibro() {
        return {EncabezadoPrueba(disenio()), FilaDeLinea(disenio(), L(11).texto()),
                FilaDeLinea(disenio(), L(12).con(7, "PENA, JOSE").texto())};
    }
    // `antes` and `despues` go inside the worksheet, around sheetData, e.g. nesting or a pageSetup
    // after the data.
    QByteArray hojaXlsx(const QByteArray& filas, const QByteArray& antes = {}, const QByteArray& despues = {}) {
        return "<worksheet " + kNs + ">" + antes + "<sheetData>" + filas + "</sheetData>" + despues + "</worksheet>";
    }
    QByteArray filasXlsx() {
        QByteArray xml;
        // Row numbers start at 1, so the header is row 1 and the holders are rows 2 and 3.
        for (int i = 0; i < filasLibro().size(); ++i) xml += filaXlsx(i + 1, filasLibro().at(i));
        return xml;
    }
    QByteArray encabezadoXlsx() { return filaXlsx(1, EncabezadoPrueba(disenio())); }
    // A workbook naming one sheet "H", plus the sheet part. No relationships part is written,
    // unlike in the two-sheets case.
    QVector<QPair<QString, QByteArray>> xlsx(const QByteArray& hoja) {
        return {{"xl/workbook.xml", "<workbook " + kNs + "><sheets><sheet name=\"H\" sheetId=\"1\"/></sheets></workbook>"},
                {kHoja, hoja}};
    }
    QString libroXlsx(const QString& nombre, const QByteArray& hoja) {
        EscriboZip(ruta(nombre), xlsx(hoja));
        return ruta(nombre);
    }
    // The whole content.xml, with the header first. The damaged ODS cases need it because
    // `daniado` writes each entry verbatim.
    QString contenidoOds(const QString& filas) {
        return "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
               "<table:table table:name=\"H\">" +
               FilaOds(EncabezadoPrueba(disenio())) + filas + "</table:table></office:spreadsheet></office:body></office:document-content>";
    }
    QString libroOds(const QString& nombre, const QString& filas) {
        // Only the table markup goes to EscriboOdsCrudo. The header row is always prepended to the
        // given rows.
        EscriboOdsCrudo(ruta(nombre), "<table:table table:name=\"H\">" + FilaOds(EncabezadoPrueba(disenio())) + filas + "</table:table>");
        return ruta(nombre);
    }
    // The workbook written with its texts as they are, then "JOSE" made "JOSF" (or `de` made `a`)
    // in the file, where a damaged disk would change it.
    QString daniado(const QString& nombre, const QVector<QPair<QString, QByteArray>>& entradas, Metodo metodo,
                    const QByteArray& de = "PENA, JOSE", const QByteArray& a = "PENA, JOSF", quint32 mas = 0) {
        // Written with stored or uncompressed entries, so the text to damage lies in the file as
        // written.
        EscriboZipLiteral(ruta(nombre), entradas, metodo);
        QByteArray bytes = LeoArchivo(ruta(nombre));
        // Exactly one occurrence is required, so the replacement changes a single place, inside
        // the intended entry.
        EXPECT_EQ(bytes.count(de), 1) << nombre.toStdString();
        // A replacement of equal length keeps every offset and size in the headers valid. Only the
        // data changes.
        bytes.replace(de, a);
        // The size bump applies to the last entry, which every caller makes the part holding the
        // damaged text.
        if (mas > 0) AgrandoTamanio(bytes, entradas.last().first.toUtf8(), mas);
        EscriboArchivo(ruta(nombre), bytes);
        return ruta(nombre);
    }
};

// Each refused with its one message at line 0 (after the sheet's note when the sheet was found);
// nothing stored, the declaration's rows kept.
TEST_F(PlanillaHostilTest, CraftedWorkbooksAreRefusedWithOneMessageAndChangeNothing) {
    // A first successful import fills "Titulares", giving each case rows that it must leave alone.
    ASSERT_EQ(importo("1", fija({L(11).texto()})).estado, Estado::Importado);
    const QStringList antes = filas("Titulares");
    // A row with one string cell "F": %1 takes row attributes and %2 takes cell attributes.
    const QString ods = "<table:table-row %1><table:table-cell office:value-type=\"string\" %2><text:p>F</text:p>"
                        "</table:table-cell></table:table-row>";
    // A row with a single empty cell, whose repetition is set through %1 or %2.
    const QString vacias = "<table:table-row %1><table:table-cell %2/></table:table-row>";
    // A cell after the first, so that the repetition is added to a column past 0.
    const QString segunda = "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>F</text:p></table:table-cell>%1"
                            "</table:table-row>";
    // The repetition count is the greatest qint64, so adding it to any column or row past 0 would
    // overflow.
    const QString repetida = "table:number-columns-repeated=\"" + kMayor + "\"";
    // XLSX row 2 with "F" in its first cell, then the cell each case inserts through %1.
    const QByteArray fila2 = "<row r=\"2\">" + enLinea("F") + "%1</row>";
    // Both holder rows under the header, as the damaged ODS cases need.
    const QString contenido = contenidoOds(FilaOds(filasLibro().at(1)) + FilaOds(filasLibro().at(2)));
    // The header text of layout row 6, escaped as it appears in the written XML. `nombreColumna`
    // keeps the intact bytes.
    QString encabezadoDaniado = QString::fromUtf8(escapo(disenio().at(6).descripcion.trimmed()));
    const QByteArray nombreColumna = encabezadoDaniado.toUtf8();
    // Flips the second character between 'x' and 'y', so the damaged text always differs from the
    // intact one. The description needs at least two characters.
    encabezadoDaniado[1] = encabezadoDaniado[1] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');

    struct Caso {
        const char* que;
        QString ruta;
        QString mensaje;
        bool trasEncabezado = false;  // the sheet was found: the listing names it first
    } const casos[] = {
        // Counts past any sheet, which no sum may wrap.
        {"a cell holding something repeated 2^63-1 times",
         libroOds("c.ods", segunda.arg("<table:table-cell office:value-type=\"string\" " + repetida + "><text:p>G</text:p></table:table-cell>")),
         MensajeFueraDeHoja("H", 2), true},
        {"a row holding something repeated 2^63-1 times", libroOds("f.ods", ods.arg("table:number-rows-repeated=\"" + kMayor + "\"", "")),
         MensajeFueraDeHoja("H", 2), true},
        {"empty rows repeated 2^63-1 times before a row", libroOds("fv.ods", vacias.arg("table:number-rows-repeated=\"" + kMayor + "\"", "") + ods.arg("", "")),
         MensajeFueraDeHoja("H", kFilasMaximas + 1), true},
        {"empty cells repeated 2^63-1 times before a cell",
         libroOds("cv.ods", segunda.arg("<table:table-cell " + repetida +
                                        "/><table:table-cell office:value-type=\"string\"><text:p>G</text:p></table:table-cell>")),
         MensajeFueraDeHoja("H", 2), true},
        {"a repetition past the digits of any count",
         libroOds("f20.ods", ods.arg("table:number-rows-repeated=\"99999999999999999999\"", "")), MensajeFueraDeHoja("H", 2), true},
        {"blanks past the digits of any count",
         libroOds("s20.ods", "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>F<text:s text:c=\""
                             "99999999999999999999\"/></text:p></table:table-cell></table:table-row>"),
         MensajeCeldaGrande("H", 2), true},
        {"a repetition that is no count", libroOds("menos.ods", ods.arg("table:number-rows-repeated=\"-5\"", "")),
         XmlEntrada::mensajeXml("content.xml"), true},
        {"a cell whose reference names a row past the last", libroXlsx("ref.xlsx", hojaXlsx(encabezadoXlsx() + QString::fromUtf8(fila2).arg("<c r=\"B1048577\"><v>1</v></c>").toUtf8())),
         MensajeFueraDeHoja("H", 2), true},
        {"a cell whose reference has no letters", libroXlsx("ref2.xlsx", hojaXlsx(encabezadoXlsx() + QString::fromUtf8(fila2).arg("<c r=\"12\"><v>1</v></c>").toUtf8())),
         XmlEntrada::mensajeXml(kHoja), true},
        {"a shared string the workbook does not have",
         libroXlsx("sst.xlsx", hojaXlsx(encabezadoXlsx() + QString::fromUtf8(fila2).arg("<c t=\"s\"><v>7</v></c>").toUtf8())),
         XmlEntrada::mensajeXml(kHoja), true},
        // What the reader would hold or scan without end.
        {"elements nested 65 deep", libroXlsx("hondo.xlsx", hojaXlsx(encabezadoXlsx(), QByteArray("<a>").repeated(64) + QByteArray("</a>").repeated(64))),
         XmlEntrada::mensajeXml(kHoja)},
        {"300,000 namespace declarations on the root",
         [&] {
             // The 300,000 declarations go on the worksheet root itself.
             QByteArray raiz = "<worksheet " + kNs;
             for (int i = 0; i < 300000; ++i) raiz += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
             // sheetData and every row, opening and closing tags alike, are moved into the
             // declared prefix p1, so the declarations are in use.
             return libroXlsx("ns.xlsx", raiz + "><p1:sheetData>" + filasXlsx().replace("row", "p1:row") + "</p1:sheetData></worksheet>");
         }(),
         XmlEntrada::mensajeXml(kHoja)},
        {"10,001 sheets", [&] {
             QByteArray libro = "<workbook " + kNs + "><sheets>";
             // Every entry repeats sheetId 1, and only one sheet part exists, so only the sheet
             // count can be refused.
             for (int i = 1; i <= 10001; ++i) libro += "<sheet name=\"H" + QByteArray::number(i) + "\" sheetId=\"1\"/>";
             EscriboZip(ruta("hojas.xlsx"), {{"xl/workbook.xml", libro + "</sheets></workbook>"}, {kHoja, hojaXlsx(filasXlsx())}});
             return ruta("hojas.xlsx");
         }(), MensajeDemasiadasHojas()},
        {"two sheets in one part", [&] {
             // Both sheets use relationship id "x", which points at the same part.
             const QByteArray r = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
             EscriboZip(ruta("dos.xlsx"),
                        {{"xl/workbook.xml", "<workbook " + kNs + " " + r + "><sheets><sheet name=\"A\" r:id=\"x\"/><sheet name=\"B\" r:id=\"x\"/>"
                                                                           "</sheets></workbook>"},
                         {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"x\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                         {kHoja, hojaXlsx(filasXlsx())}});
             return ruta("dos.xlsx");
         }(), XmlEntrada::mensajeXml("xl/workbook.xml")},
        {"a number format past the schema's 32 bits, 14 (a date) once cut", [&] {
             // The data cell uses style 1, whose format id is the one being tested.
             auto entradas = xlsx(hojaXlsx(encabezadoXlsx() + QString::fromUtf8(fila2).arg("<c s=\"1\"><v>45000</v></c>").toUtf8()));
             // 4294967310 is 2^32 + 14. Cut to 32 bits it becomes 14, so a reader that truncated
             // it would take the number 45000 for a date.
             entradas.append({"xl/styles.xml", "<styleSheet " + kNs + "><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"4294967310\"/>"
                                                                     "</cellXfs></styleSheet>"});
             EscriboZip(ruta("formato.xlsx"), entradas);
             return ruta("formato.xlsx");
         }(), XmlEntrada::mensajeXml("xl/styles.xml")},
        {"65,537 cell formats", [&] {
             auto entradas = xlsx(hojaXlsx(filasXlsx()));
             // Index 0 through 65,536, one more format than 65,536.
             entradas.append({"xl/styles.xml", "<styleSheet " + kNs + "><cellXfs>" + QByteArray("<xf/>").repeated(65537) + "</cellXfs></styleSheet>"});
             EscriboZip(ruta("estilos.xlsx"), entradas);
             return ruta("estilos.xlsx");
         }(), ArchivoZip::mensajeDemasiadoGrande("xl/styles.xml")},
        {"an archive of 65,536 entries", [&] {
             auto entradas = xlsx(hojaXlsx(filasXlsx()));
             // Two workbook parts plus 65,534 empty entries make 65,536 entries.
             for (int i = 0; i < 65534; ++i) entradas.append({"x/" + QString::number(i), {}});
             EscriboZip(ruta("partes.xlsx"), entradas);
             return ruta("partes.xlsx");
         }(), ArchivoZip::mensajeDemasiadasPartes()},
        {"two entries of one name", [&] {
             // Joining the list with itself writes every name twice.
             EscriboZip(ruta("repetida.xlsx"), xlsx(hojaXlsx(filasXlsx())) + xlsx(hojaXlsx(filasXlsx())));
             return ruta("repetida.xlsx");
         }(), ArchivoZip::mensajeDaniado()},
        // Bytes damaged in the archive: each part is checked whole before anything read from it is kept.
        {"a stored sheet with a damaged name", daniado("guardada.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::Guardada),
         ArchivoZip::mensajeDaniado(), true},
        {"a deflated sheet with a damaged name", daniado("deflate.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::DeflateSinComprimir),
         ArchivoZip::mensajeDaniado(), true},
        {"a sheet damaged after its data",
         daniado("despues.xlsx", xlsx(hojaXlsx(filasXlsx(), {}, "<pageSetup paperSize=\"9\"/>")), Metodo::Guardada, "paperSize=\"9\"", "paperSize=\"8\""),
         ArchivoZip::mensajeDaniado(), true},
        {"a sheet with a damaged header", daniado("encabezado.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::Guardada, nombreColumna, encabezadoDaniado.toUtf8()),
         ArchivoZip::mensajeDaniado()},
        {"a damaged sheet saying it is a byte longer", daniado("largo.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::Guardada, "PENA, JOSE", "PENA, JOSF", 1),
         ArchivoZip::mensajeDaniado(), true},
        {"a deflated damaged sheet saying it is a byte longer",
         daniado("largo2.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::DeflateSinComprimir, "PENA, JOSE", "PENA, JOSF", 1),
         ArchivoZip::mensajeDaniado(), true},
        {"a sheet whose markup is damaged",
         daniado("marcas.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::Guardada, "JOSE</t>", "JOSE</u>"),
         ArchivoZip::mensajeDaniado(), true},
        {"shared strings whose markup is damaged", [&] {
             // The sheet holds only the header, so the name exists only in the shared strings
             // part, which is appended last.
             auto entradas = xlsx(hojaXlsx(encabezadoXlsx()));
             entradas.append({"xl/sharedStrings.xml", "<sst " + kNs + "><si><t>PENA, JOSE</t></si></sst>"});
             // Changing "</t>" to "</u>" breaks the markup but keeps the length.
             return daniado("compartidas.xlsx", entradas, Metodo::DeflateSinComprimir, "JOSE</t>", "JOSE</u>");
         }(), ArchivoZip::mensajeDaniado()},
        {"an .ods with a damaged name", daniado("nombre.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", contenido.toUtf8()}}, Metodo::Guardada),
         ArchivoZip::mensajeDaniado(), true},
        {"an .ods with a damaged header",
         daniado("encabezado.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", contenido.toUtf8()}}, Metodo::Guardada,
                 nombreColumna, encabezadoDaniado.toUtf8()),
         ArchivoZip::mensajeDaniado()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ResultadoImportacion r = importo("1", c.ruta);
        EXPECT_EQ(r.estado, Estado::ConErrores);
        QVector<FilaError> esperado{{0, c.mensaje}};
        // When the sheet itself was found, the note naming it comes first.
        if (c.trasEncabezado) esperado.prepend({0, "SE LEYO LA HOJA \"H\" DE LA PLANILLA."});
        EXPECT_EQ(errores(), esperado);
        // Refusal must leave the rows stored by the first import as they were.
        EXPECT_EQ(filas("Titulares"), antes);
    }
}

// The same workbooks undamaged are imported: the damage, not the way they are written, is refused.
TEST_F(PlanillaHostilTest, TheSameWorkbooksUndamagedAreImported) {
    const QString contenido = contenidoOds(FilaOds(filasLibro().at(1)) + FilaOds(filasLibro().at(2)));
    // Replacing "PENA, JOSE" with itself rewrites each file unchanged, after `daniado` has still
    // checked that the text occurs once. Each archive thus matches its damaged case except for the
    // altered byte.
    const QString sano[] = {
        daniado("guardada.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::Guardada, "PENA, JOSE", "PENA, JOSE"),
        daniado("deflate.xlsx", xlsx(hojaXlsx(filasXlsx())), Metodo::DeflateSinComprimir, "PENA, JOSE", "PENA, JOSE"),
        daniado("nombre.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", contenido.toUtf8()}},
                Metodo::Guardada, "PENA, JOSE", "PENA, JOSE"),
    };
    for (const QString& ruta : sano) {
        SCOPED_TRACE(ruta.toStdString());
        const ResultadoImportacion r = importo("1", ruta);
        // On failure, the first error's detail is printed.
        ASSERT_EQ(r.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        // Two holder rows, with the header not counted.
        EXPECT_EQ(r.filas, 2);
        // The second stored row must still start with the surname that the damaged cases alter.
        EXPECT_TRUE(valores("ApellidoyNombre", "Titulares").value(1).startsWith("PENA")) << valores("ApellidoyNombre", "Titulares").value(1).toStdString();
    }
}

}  // namespace
