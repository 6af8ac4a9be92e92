/*
 * Builds spreadsheet workbooks for tests as zip archives of hand-written XML: an .xlsx with a
 * workbook part, relationships, shared strings, styles and one worksheet part per sheet, or an
 * .ods with a mimetype entry and a single content.xml. Each typed test cell is rendered by
 * celdaXlsx or celdaOds, rows by filaXlsx, filaOdsDeHoja or FilaOds, and every archive goes
 * through minizip in EscriboZip or in EscritorXlsx. For xlsx the Compartidas table fills while the
 * sheets are rendered, so the shared-strings part can only be built after the last row.
 * FilaDeLinea turns a fixed-position line into typed cells following the layout's field formats.
 */
#include "support/LibroPrueba.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <zip.h>

#include <gtest/gtest.h>

#include "import/FormatosCampo.h"

namespace {

// Escapes & first, so the entities added for <, > and " are not escaped a second time; single
// quotes stay as they are.
QString escapo(QString t) {
    return t.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// Zero-based index to letters in bijective base 26: 0 gives A and 25 gives Z; 27 becomes 28, then
// (28-1)%26=1 gives B, c=(28-1)/26=1 gives A in front, so "AB".
QString columna(int c) {
    QString letras;
    for (++c; c > 0; c = (c - 1) / 26) letras.prepend(QChar('A' + (c - 1) % 26));
    return letras;
}

// Days from the base day, so the day after the base gives 1; an unparsable text gives an invalid
// QDate, for which daysTo returns 0.
double serie(const QString& iso, bool base1904) {
    const QDate dia = QDate::fromString(iso, Qt::ISODate);
    return base1904 ? QDate(1904, 1, 1).daysTo(dia) : QDate(1899, 12, 30).daysTo(dia);
}

// Seventeen significant digits make the text read back as the same double, so 0.1 is written as
// 0.10000000000000001; 'g' drops trailing zeros and may switch to exponent form.
QString numero(double v) { return QString::number(v, 'g', 17); }

// The shared strings of a workbook being written, each once.
struct Compartidas {
    // A text's position in textos is its index in the shared-strings part; indices maps each text
    // back to that position.
    QStringList textos;
    QHash<QString, int> indices;
    // Adds a text only the first time it is seen: "a", "b", "a" give 0, 1, 0.
    int indice(const QString& texto) {
        const auto it = indices.constFind(texto);
        if (it != indices.constEnd()) return *it;
        textos << texto;
        return indices[texto] = static_cast<int>(textos.size()) - 1;
    }
};

// Text is not escaped here because only its index goes in the cell; escapo runs when the
// shared-strings part is written. The s="1" and s="2" attributes point at the cellXfs entries
// built in partesXlsx. An empty cell yields nothing, so the cell is absent from the row. An error
// cell is the formula NA() with the escaped code as its cached value. A raw cell has every "REF"
// in its XML replaced by the cell's reference.
QString celdaXlsx(const CeldaPrueba& c, const QString& ref, Compartidas& compartidas, bool base1904) {
    using T = CeldaPrueba::Tipo;
    switch (c.tipo) {
    case T::Vacia:
        return {};
    case T::Texto:
        return QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(compartidas.indice(c.texto));
    case T::Numero:
        return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, numero(c.numero));
    case T::Porcentaje:
        return QStringLiteral("<c r=\"%1\" s=\"1\"><v>%2</v></c>").arg(ref, numero(c.numero));
    case T::Fecha:
        return QStringLiteral("<c r=\"%1\" s=\"2\"><v>%2</v></c>").arg(ref, numero(serie(c.texto, base1904)));
    case T::Error:
        return QStringLiteral("<c r=\"%1\" t=\"e\"><f>NA()</f><v>%2</v></c>").arg(ref, escapo(c.texto));
    case T::Crudo:
        return QString(c.texto).replace(QStringLiteral("REF"), ref);
    }
    return {};
}

// An empty cell is still written as a self-closed cell so the cells after it keep their columns. A
// percentage stores the fraction as its value and shows it times 100, so 0.125 shows "12.5 %"; a
// date uses its ISO text for both the value and the shown text. A raw cell goes in unchanged.
QString celdaOds(const CeldaPrueba& c) {
    using T = CeldaPrueba::Tipo;
    const QString p = QStringLiteral("<text:p>%1</text:p>");
    switch (c.tipo) {
    case T::Vacia:
        return QStringLiteral("<table:table-cell/>");
    case T::Texto:
        return QStringLiteral("<table:table-cell office:value-type=\"string\">") + p.arg(escapo(c.texto)) +
               QStringLiteral("</table:table-cell>");
    case T::Numero:
        return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1</text:p></table:table-cell>")
            .arg(numero(c.numero));
    case T::Porcentaje:
        return QStringLiteral("<table:table-cell office:value-type=\"percentage\" office:value=\"%1\"><text:p>%2 %</text:p></table:table-cell>")
            .arg(numero(c.numero), numero(c.numero * 100));
    case T::Fecha:
        return QStringLiteral("<table:table-cell office:value-type=\"date\" office:date-value=\"%1\"><text:p>%1</text:p></table:table-cell>")
            .arg(c.texto);
    case T::Error:
        return QStringLiteral("<table:table-cell table:formula=\"of:=NA()\" office:value-type=\"float\" office:value=\"0\" "
                              "calcext:value-type=\"error\"><text:p>%1</text:p></table:table-cell>")
            .arg(escapo(c.texto));
    case T::Crudo:
        return c.texto;
    }
    return {};
}

const char* kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

const QString kNs = QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
const QString kNsR = QStringLiteral("xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");

// A merged area "B3:C4" as its first row and column and its last ones, from 0.
struct Area {
    qint64 fila1, fila2;
    int col1, col2;
};

// Column letters become a number from 1 and then from 0, while the row stays as written, from 1,
// matching the row numbers of HojaPrueba. "B3:C4" gives rows 3 to 4 and columns 1 to 2. Only
// capital letters give the right column.
Area areaDe(const QString& ref) {
    const auto punto = [](const QString& r, qint64& fila, int& col) {
        int i = 0;
        col = 0;
        for (; i < r.size() && r[i].isLetter(); ++i) col = col * 26 + (r[i].unicode() - 'A' + 1);
        --col;
        fila = r.mid(i).toLongLong();
    };
    Area a{};
    punto(ref.section(':', 0, 0), a.fila1, a.col1);
    punto(ref.section(':', 1, 1), a.fila2, a.col2);
    return a;
}

// Whether the cell is covered by a merged area: in it, and not its top-left cell.
bool cubierta(const QStringList& combinadas, qint64 n, int c) {
    for (const QString& ref : combinadas) {
        const Area a = areaDe(ref);
        // The row is compared from 1 and the column from 0, the same bases areaDe returns; the
        // top-left cell is excluded because it holds the area's value.
        if (n >= a.fila1 && n <= a.fila2 && c >= a.col1 && c <= a.col2 && (n != a.fila1 || c != a.col1)) return true;
    }
    return false;
}

// A suite keeps no value in the cells a merged area covers.
QString filaXlsx(qint64 n, const FilaPrueba& fila, Compartidas& compartidas, bool base1904, bool oculta = false,
                 const QStringList& combinadas = {}) {
    // Covered cells are left out entirely, and empty cells write nothing, so a row can have gaps
    // in its references.
    QString xml = QStringLiteral("<row r=\"%1\"%2>").arg(n).arg(oculta ? QStringLiteral(" hidden=\"1\"") : QString());
    for (int c = 0; c < fila.size(); ++c)
        if (!cubierta(combinadas, n, c)) xml += celdaXlsx(fila[c], columna(c) + QString::number(n), compartidas, base1904);
    return xml + QStringLiteral("</row>");
}

QString inicioHoja() { return kXmlDecl + QStringLiteral("<worksheet %1 %2><sheetData>").arg(kNs, kNsR); }
const QString kFinHoja = QStringLiteral("</sheetData></worksheet>");

// The mergeCells element goes after the closed sheetData, as the worksheet schema orders them; its
// count is the number of areas.
QString finHoja(const QStringList& combinadas) {
    if (combinadas.isEmpty()) return kFinHoja;
    QString xml = QStringLiteral("</sheetData><mergeCells count=\"%1\">").arg(combinadas.size());
    for (const QString& ref : combinadas) xml += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(ref);
    return xml + QStringLiteral("</mergeCells></worksheet>");
}

// Every part of the workbook but its sheets.
QVector<QPair<QString, QByteArray>> partesXlsx(const QStringList& hojas, const QStringList& compartidas, bool base1904) {
    // Sheet h gets sheetId and rId h+1, the same number escriboXlsx gives its file
    // worksheets/sheet{h+1}.xml, so the relationship targets resolve. The fixed ids rIdS and rIdE
    // cannot collide with the numbered ones. date1904 tells a reader which base the date serials
    // use.
    QString libro = kXmlDecl + QStringLiteral("<workbook %1 %2><workbookPr%3/><sheets>").arg(kNs, kNsR, base1904 ? " date1904=\"1\"" : "");
    QString relaciones = kXmlDecl + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (int h = 0; h < hojas.size(); ++h) {
        libro += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(escapo(hojas[h])).arg(h + 1);
        relaciones += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>").arg(h + 1);
    }
    libro += QStringLiteral("</sheets></workbook>");
    relaciones += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                 "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                 "<Relationship Id=\"rIdE\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                 "relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    // The count is that of distinct texts, since Compartidas holds each text once.
    QString textos = kXmlDecl + QStringLiteral("<sst %1 count=\"%2\">").arg(kNs).arg(compartidas.size());
    for (const QString& t : compartidas) textos += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escapo(t));
    textos += QStringLiteral("</sst>");
    // Style 1 a percentage, 2 a date, 3 a date of a format of the workbook's own.
    const QString estilos = kXmlDecl + QStringLiteral("<styleSheet %1><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
                                                      "formatCode=\"dd/mm/yyyy;@\"/></numFmts><cellXfs count=\"4\">"
                                                      "<xf numFmtId=\"0\"/><xf numFmtId=\"10\"/><xf numFmtId=\"14\"/>"
                                                      "<xf numFmtId=\"164\"/></cellXfs></styleSheet>").arg(kNs);
    return {{QStringLiteral("xl/workbook.xml"), libro.toUtf8()},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), relaciones.toUtf8()},
            {QStringLiteral("xl/sharedStrings.xml"), textos.toUtf8()},
            {QStringLiteral("xl/styles.xml"), estilos.toUtf8()}};
}

// Sheets are rendered first so that every text is in compartidas before partesXlsx writes the
// shared strings; those parts are then put ahead of the sheet entries in the archive.
void escriboXlsx(const QString& ruta, const QVector<HojaPrueba>& hojas, bool base1904) {
    QVector<QPair<QString, QByteArray>> entradas;
    Compartidas compartidas;
    QStringList nombres;
    for (int h = 0; h < hojas.size(); ++h) {
        nombres << hojas[h].nombre;
        QString hoja = inicioHoja();
        for (const auto& [n, fila] : hojas[h].filas)
            hoja += filaXlsx(n, fila, compartidas, base1904, hojas[h].ocultas.contains(n), hojas[h].combinadas);
        entradas.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(h + 1), (hoja + finHoja(hojas[h].combinadas)).toUtf8()});
    }
    EscriboZip(ruta, partesXlsx(nombres, compartidas.textos, base1904) + entradas);
}

// A row of the sheet as a suite writes it: hidden, or with the cells of a merged area covered
// and its top-left cell spanning them.
QString filaOdsDeHoja(const HojaPrueba& h, qint64 n, const FilaPrueba& fila) {
    QString xml = QStringLiteral("<table:table-row%1>")
                      .arg(h.ocultas.contains(n) ? QStringLiteral(" table:visibility=\"collapse\"") : QString());
    for (int c = 0; c < fila.size(); ++c) {
        QString celda = cubierta(h.combinadas, n, c) ? QStringLiteral("<table:covered-table-cell/>") : celdaOds(fila[c]);
        for (const QString& ref : h.combinadas) {
            const Area a = areaDe(ref);
            if (n == a.fila1 && c == a.col1)
                celda.replace(QStringLiteral("<table:table-cell"),
                              QStringLiteral("<table:table-cell table:number-columns-spanned=\"%1\" table:number-rows-spanned=\"%2\"")
                                  .arg(a.col2 - a.col1 + 1)
                                  .arg(a.fila2 - a.fila1 + 1));
        }
        xml += celda;
    }
    // Pads the row to 1024 columns with one repeated empty cell: a row of 3 cells repeats it 1021
    // times.
    return xml + QStringLiteral("<table:table-cell table:number-columns-repeated=\"%1\"/></table:table-row>").arg(1024 - fila.size());
}

// Each sheet declares 1024 columns. A gap between data rows becomes one empty row repeated: rows 1
// and 5 leave siguiente at 2, so 3 empty rows stand for rows 2 to 4. The rows must ascend, or no
// gap row is written.
void escriboOds(const QString& ruta, const QVector<HojaPrueba>& hojas) {
    QString tablas;
    for (const HojaPrueba& h : hojas) {
        tablas += QStringLiteral("<table:table table:name=\"%1\"><table:table-column table:number-columns-repeated=\"1024\"/>")
                      .arg(escapo(h.nombre));
        qint64 siguiente = 1;
        for (const auto& [n, fila] : h.filas) {
            if (n > siguiente) tablas += FilaOds({}, QStringLiteral("table:number-rows-repeated=\"%1\"").arg(n - siguiente));
            tablas += filaOdsDeHoja(h, n, fila);
            siguiente = n + 1;
        }
        // Fills the sheet to 1048576 rows: after a last row 5, siguiente is 6 and 1048571 empty
        // rows follow.
        tablas += FilaOds({}, QStringLiteral("table:number-rows-repeated=\"%1\"").arg(1048576 - siguiente + 1)) +
                  QStringLiteral("</table:table>");
    }
    EscriboOdsCrudo(ruta, tablas);
}

}  // namespace

// Numbers the rows 1, 2, 3 in the given order, with no hidden rows and no merged areas.
HojaPrueba HojaPrueba::de(const QString& nombre, const QVector<FilaPrueba>& filas) {
    HojaPrueba h{nombre, {}};
    for (int i = 0; i < filas.size(); ++i) h.filas.append({i + 1, filas[i]});
    return h;
}

namespace {

// The last argument lets the entry exceed the 4 GiB limit of plain zip; data is deflated at the
// default level. An ASSERT failing here returns only from this helper and the caller goes on.
void abroEntrada(zipFile zip, const QString& nombre) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, nombre.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 1),
              ZIP_OK);
}

void escriboEntrada(zipFile zip, const QString& nombre, const QByteArray& datos) {
    abroEntrada(zip, nombre);
    ASSERT_EQ(zipWriteInFileInZip(zip, datos.constData(), static_cast<unsigned>(datos.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
}

}  // namespace

// APPEND_STATUS_CREATE starts a new archive at the path, and the entries are written in the given
// order, which keeps mimetype first for the .ods.
void EscriboZip(const QString& ruta, const QVector<QPair<QString, QByteArray>>& entradas) {
    zipFile zip = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << ruta.toStdString();
    for (const auto& [nombre, datos] : entradas) escriboEntrada(zip, nombre, datos);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// zip stays open between calls; filas is the number of the last row written; bloque holds the XML
// not yet written into the open sheet entry.
struct EscritorXlsx::Estado {
    zipFile zip = nullptr;
    Compartidas compartidas;
    qint64 filas = 0;
    QByteArray bloque;
};

// The sheet entry is opened here and stays open until the destructor, so every fila call writes
// into it; no other entry is opened meanwhile. If the archive cannot be created the process ends.
EscritorXlsx::EscritorXlsx(const QString& ruta) : estado_(std::make_unique<Estado>()) {
    estado_->zip = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
    if (!estado_->zip) std::abort();
    abroEntrada(estado_->zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    estado_->bloque = inicioHoja().toUtf8();
}

// The row number is raised before use, so the first row is 1; dates always use the 1900 base. The
// buffer goes out once it reaches 1 << 20 bytes (1048576), which keeps memory bounded for huge
// sheets.
void EscritorXlsx::fila(const FilaPrueba& fila) {
    estado_->bloque += filaXlsx(++estado_->filas, fila, estado_->compartidas, false).toUtf8();
    if (estado_->bloque.size() < (1 << 20)) return;
    zipWriteInFileInZip(estado_->zip, estado_->bloque.constData(), static_cast<unsigned>(estado_->bloque.size()));
    estado_->bloque.clear();
}

// Only after the last row are the shared strings complete, so the sheet entry is closed first and
// then the workbook parts are written with a single sheet named Hoja1.
EscritorXlsx::~EscritorXlsx() {
    estado_->bloque += kFinHoja.toUtf8();
    zipWriteInFileInZip(estado_->zip, estado_->bloque.constData(), static_cast<unsigned>(estado_->bloque.size()));
    zipCloseFileInZip(estado_->zip);
    for (const auto& [nombre, datos] : partesXlsx({QStringLiteral("Hoja1")}, estado_->compartidas.textos, false))
        escriboEntrada(estado_->zip, nombre, datos);
    zipClose(estado_->zip, nullptr);
}

// The attributes follow a space even when empty; the row is padded to 1024 columns as in
// filaOdsDeHoja.
QString FilaOds(const FilaPrueba& fila, const QString& atributos) {
    QString xml = QStringLiteral("<table:table-row %1>").arg(atributos);
    for (const CeldaPrueba& c : fila) xml += celdaOds(c);
    // A suite fills the row up to its last column.
    return xml + QStringLiteral("<table:table-cell table:number-columns-repeated=\"%1\"/></table:table-row>").arg(1024 - fila.size());
}

// Wraps the given tables in a spreadsheet body with the office, table, text and calcext
// namespaces, and writes mimetype as the first entry.
void EscriboOdsCrudo(const QString& ruta, const QString& tablas) {
    const QString contenido = kXmlDecl + QStringLiteral(
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" office:version=\"1.3\">"
        "<office:body><office:spreadsheet>") + tablas + QStringLiteral("</office:spreadsheet></office:body></office:document-content>");
    EscriboZip(ruta, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                      {QStringLiteral("content.xml"), contenido.toUtf8()}});
}

// The extension is checked without case; any path not ending in .ods is written as .xlsx, and
// base1904 matters only there, since .ods dates carry their ISO text.
void EscriboLibro(const QString& ruta, const QVector<HojaPrueba>& hojas, bool base1904) {
    if (ruta.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive))
        escriboOds(ruta, hojas);
    else
        escriboXlsx(ruta, hojas, base1904);
}

// One text cell per field, its description trimmed.
FilaPrueba EncabezadoPrueba(const QVector<FilaDisenio>& disenio) {
    FilaPrueba fila;
    for (const FilaDisenio& f : disenio) fila << CeldaPrueba::de(f.descripcion.trimmed());
    return fila;
}

// Derives the field formats from the layout and delegates to the overload below.
FilaPrueba FilaDeLinea(const QVector<FilaDisenio>& disenio, const QString& lineaFija) {
    return FilaDeLinea(disenio, FormatosDeDisenio(disenio), lineaFija);
}

// Field k is cut from desde (from 1, default 1) for longitudCampo characters and trimmed. The
// checks run in order: empty gives an empty cell; a text column starting with 0, or anything not
// an integer, stays text; a date field of 0 is the number 0; other date fields read DDMMYYYY;
// fields with decimals become a percentage; the rest are plain numbers.
FilaPrueba FilaDeLinea(const QVector<FilaDisenio>& disenio, const FormatosCampo& formatos, const QString& lineaFija) {
    FilaPrueba fila;
    for (int k = 0; k < disenio.size(); ++k) {
        const QString campo = lineaFija.mid(static_cast<int>(disenio[k].desde.value_or(1) - 1),
                                            static_cast<int>(disenio[k].longitudCampo())).trimmed();
        const FormatoCampo& f = formatos[k];
        bool numerico = false;
        const qlonglong valor = campo.toLongLong(&numerico);
        // Digits keyed into a text column (a street number, a postal code) become a number,
        // unless they start with 0.
        const bool comoTexto = f.clase == FormatoCampo::Clase::Texto && campo.startsWith(QLatin1Char('0'));
        if (campo.isEmpty()) fila << CeldaPrueba{};
        else if (comoTexto || !numerico) fila << CeldaPrueba::de(campo);
        else if (f.clase == FormatoCampo::Clase::Fecha && valor == 0) fila << CeldaPrueba::num(0);
        else if (f.clase == FormatoCampo::Clase::Fecha)
            fila << CeldaPrueba::fecha(QDate(campo.right(4).toInt(), campo.mid(2, 2).toInt(), campo.left(2).toInt()));
        else if (f.decimales > 0) fila << CeldaPrueba::porcentaje(valor / std::pow(10.0, f.decimales) / 100);
        else fila << CeldaPrueba::num(static_cast<double>(valor));
    }
    return fila;
}
