/*
 * Checks importing .xlsx and .ods workbooks. It covers four things: they store the same rows as
 * the fixed-position and CSV files they mirror, a sheet is chosen by its columns or by name,
 * messages point at the rows the sheet shows, and damaged or oversized workbooks are refused
 * without touching stored rows. The fixture builds sheets from a kind's design with hoja and
 * writes them with libro; other tests write raw zip or ODS content to reach the reader's limits.
 * ArchivoZipTest drives ArchivoZip directly to check its per-entry caps. The last test runs
 * LecturaAnticipada by hand to measure the bytes a workbook holds for the whole run and their
 * effect on Importacion::cacheKb.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "import/ArchivoZip.h"
#include "import/FuentePlanilla.h"
#include "import/Importacion.h"
#include "import/LecturaAnticipada.h"
#include "import/LectorLineas.h"
#include "import/XmlEntrada.h"
#include "support/ImportacionPrueba.h"
#include "support/LibroPrueba.h"
#include "support/QtPrinters.h"

namespace {

using L = LineaTitularPrueba;
using C = CeldaPrueba;
using Estado = ResultadoImportacion::Estado;

struct ImportacionPlanillaTest : ImportacionPrueba {
    QVector<FilaDisenio> disenio(const QString& tipo) { return LeoDisenio(base(), tipo); }
    // The lines as a sheet holding them after the kind's header.
    HojaPrueba hoja(const QString& nombre, const QString& tipo, const QStringList& lineas) {
        // Row 1 is the header built from the design's column descriptions; each fixed-position
        // line becomes one row through FilaDeLinea.
        QVector<FilaPrueba> filas{EncabezadoPrueba(disenio(tipo))};
        for (const QString& l : lineas) filas << FilaDeLinea(disenio(tipo), l);
        return HojaPrueba::de(nombre, filas);
    }
    QString libro(const QString& nombre, const QVector<HojaPrueba>& hojas) {
        const QString ruta = dir.filePath(nombre);
        EscriboLibro(ruta, hojas);
        return ruta;
    }
    QString archivo(const QString& nombre, const QByteArray& bytes) {
        const QString ruta = dir.filePath(nombre);
        EscriboArchivo(ruta, bytes);
        return ruta;
    }
};

TEST_F(ImportacionPlanillaTest, WorkbooksCommitTheRowsOfTheSameFixedPositionFile) {
    for (const DatosTipo& t : DatosValidos()) {
        SCOPED_TRACE(t.tipo);
        ASSERT_EQ(importo(t.tipo, fija(t.lineas)).estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        const QStringList comoFija = filas(t.tabla);
        ASSERT_EQ(comoFija.size(), t.lineas.size());
        // The upper-case .ODS name must still be read as a workbook.
        for (const char* nombre : {"datos.xlsx", "DATOS.ODS"}) {
            SCOPED_TRACE(nombre);
            const ResultadoImportacion r = importo(t.tipo, libro(nombre, {hoja("Hoja1", t.tipo, t.lineas)}));
            ASSERT_EQ(r.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
            EXPECT_EQ(r.lineas, t.lineas.size() + 1) << "the last sheet row read";
            EXPECT_EQ(filas(t.tabla), comoFija);
        }
    }
}

// Saved by LibreOffice from the sheets of the CSV files beside them (planillas/genero.py), each
// after a first sheet of notes.
TEST_F(ImportacionPlanillaTest, WorkbooksASuiteSavedStoreWhatItsCsvFileStores) {
    const QString carpeta = QStringLiteral(RG_TESTS_DIR "/import/planillas/");
    struct Caso {
        const char* libro;
        const char* csv;
        const char* tipo;
        const char* tabla;
    } const casos[] = {
        {"titulares-ar.xlsx", "titulares-ar-pyc.csv", "1", "Titulares"},
        {"titulares-ar.ods", "titulares-ar-pyc.csv", "1", "Titulares"},
        {"fundaciones-en.xlsx", "fundaciones-en-coma.csv", "3", "Fundaciones"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.libro);
        // The CSV file beside each workbook gives the reference rows, and the workbook run must
        // store the same ones.
        ASSERT_EQ(importo(c.tipo, carpeta + c.csv).estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        const QStringList comoCsv = filas(c.tabla);
        ASSERT_FALSE(comoCsv.isEmpty());
        ASSERT_EQ(importo(c.tipo, carpeta + c.libro).estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        EXPECT_EQ(filas(c.tabla), comoCsv);
    }
}

TEST_F(ImportacionPlanillaTest, TheSheetIsTheFirstNamingTheColumnsOrTheOneAskedFor) {
    const HojaPrueba notas = HojaPrueba::de("Notas", {{C::de("Titulares del año")}});
    const HojaPrueba vacia = HojaPrueba::de("Vacía", {});
    // The notes sheet and the empty one name no columns, so with no sheet named, Titulares is
    // read: the first sheet carrying the kind's header.
    const QString ruta = libro("libro.xlsx", {notas, vacia, hoja("Titulares", "1", {L(11).texto()}),
                                              hoja("Otros", "1", {L(12).texto(), L(13).texto()})});
    EXPECT_EQ(importo("1", ruta).estado, Estado::Importado);
    EXPECT_EQ(valores("CAST(NumeroDocumento AS INTEGER)", "Titulares"), QStringList{"11"});
    // Asking for "otros" in lower case still finds the sheet "Otros"; replacing leaves documents
    // 12 and 13.
    EXPECT_EQ(importo("1", ruta, true, "otros").estado, Estado::Importado);
    EXPECT_EQ(valores("CAST(NumeroDocumento AS INTEGER)", "Titulares"), (QStringList{"12", "13"}));

    struct Caso {
        const char* que;
        QString hoja;
        QVector<HojaPrueba> hojas;
        QVector<FilaError> esperado;
    } const casos[] = {
        {"a sheet that is not there", "Resumen", {notas, hoja("Titulares", "1", {L(11).texto()})},
         {{0, "La planilla no tiene la hoja \"Resumen\". Hojas: \"Notas\", \"Titulares\"."}}},
        {"no sheet names the columns", {}, {notas, vacia},
         {{0, "Ninguna hoja tiene las columnas de esta importación. Hojas: \"Notas\", \"Vacía\"."}}},
        {"the sheet asked for has other columns", "notas", {notas, hoja("Titulares", "1", {L(11).texto()})},
         {{0, "SE LEYO LA HOJA \"NOTAS\" DE LA PLANILLA."},
          {1, "LA COLUMNA \"Titulares del año\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION."}}},
        {"the sheet asked for is empty", "Vacía", {notas, vacia}, {{0, LectorLineas::mensajeVacio()}}},
    };
    for (const Caso& c : casos) {
        for (const char* nombre : {"otro.xlsx", "otro.ods"}) {
            SCOPED_TRACE(std::string(c.que) + " " + nombre);
            EXPECT_EQ(importo("1", libro(nombre, c.hojas), true, c.hoja).estado, Estado::ConErrores);
            const QVector<FilaError> e = errores();
            // Only the leading messages are compared, as many as the case lists; record messages
            // may follow them.
            EXPECT_EQ(e.mid(0, std::min<qsizetype>(e.size(), c.esperado.size())), c.esperado);
            // No refusal may change the 12 and 13 left by the earlier replacing run.
            EXPECT_EQ(valores("CAST(NumeroDocumento AS INTEGER)", "Titulares"), (QStringList{"12", "13"}));
        }
    }
}

// Messages name the rows the suite shows: blank rows before the header and between records
// count, and are no records.
TEST_F(ImportacionPlanillaTest, MessagesGoToTheSheetsRows) {
    // Rows are placed by number, leaving rows 1-2, 5 and 7-8 blank. Record 11 at rows 4 and 9
    // gives a line-0 duplicate message. The bad type at row 6 is reported at 6, not at its place 3
    // among the records, and r.lineas is 9, the last row.
    HojaPrueba h{"Datos", {}};
    h.filas = {{3, EncabezadoPrueba(disenio("1"))},
               {4, FilaDeLinea(disenio("1"), L(11).texto())},
               {6, FilaDeLinea(disenio("1"), L(12).con(1, "X").texto())},
               {9, FilaDeLinea(disenio("1"), L(11).texto())}};
    for (const char* nombre : {"filas.xlsx", "filas.ods"}) {
        SCOPED_TRACE(nombre);
        const ResultadoImportacion r = importo("1", libro(nombre, {h}));
        EXPECT_EQ(r.estado, Estado::ConErrores);
        EXPECT_EQ(r.lineas, 9);
        EXPECT_EQ(errores(), (QVector<FilaError>{{0, "SE LEYO LA HOJA \"DATOS\" DE LA PLANILLA."},
                                                 {0, "TIPO Y N° DE DOCUMENTO: 96 - 00000000011 DUPLICADO"},
                                                 {6, "EL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'"}}));
        EXPECT_TRUE(filas("Titulares").isEmpty());
    }
}

// Builds a small binary file: the eight bytes of the hex string, 1024 zero bytes, a stream name
// with each character followed by a zero byte, and 512 zero bytes. With "EncryptionInfo" it is
// refused as password-protected, and with "Workbook" as an old binary workbook, per the cases
// below.
QByteArray ole(bool cifrado) {
    QByteArray b = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\0');
    const char* nombre = cifrado ? "EncryptionInfo" : "Workbook";
    for (const char* p = nombre; *p; ++p) b.append(*p).append('\0');
    return b + QByteArray(512, '\0');
}

// Each refused with its message at line 0; nothing stored, the declaration's rows kept.
TEST_F(ImportacionPlanillaTest, HostileWorkbooksAreRefusedWithAMessageAndChangeNothing) {
    ASSERT_EQ(importo("1", fija({L(11).texto()})).estado, Estado::Importado);
    const QStringList antes = filas("Titulares");
    const QString bueno = libro("bueno.xlsx", {hoja("Hoja1", "1", {L(12).texto()})});
    // The bytes of a good workbook; the truncated case keeps the first half of them.
    const QByteArray completo = LeoArchivo(bueno);
    // The kind's header, so that the sheet is read past it.
    QString encabezado = "<row r=\"1\">";
    for (const FilaDisenio& f : disenio("1"))
        encabezado += "<c t=\"inlineStr\"><is><t>" + f.descripcion.trimmed() + "</t></is></c>";
    encabezado += "</row>";
    // Row template: %1 takes row attributes and %2 cell attributes, around a single string cell
    // holding "F".
    const QString ods = "<table:table-row %1><table:table-cell office:value-type=\"string\" %2><text:p>F</text:p>"
                        "</table:table-cell></table:table-row>";
    // Writes a zip with only a workbook listing sheet "H" and that sheet's XML. antes goes before
    // the root element, where a DTD can sit.
    const auto hojaXlsx = [&](const QString& nombre, const QString& filas, const QString& antes = {}) {
        const QString ruta = dir.filePath(nombre);
        EscriboZip(ruta, {{"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                              "<sheets><sheet name=\"H\" sheetId=\"1\"/></sheets></workbook>"},
                          {"xl/worksheets/sheet1.xml",
                           (antes + "<worksheet><sheetData>" + filas + "</sheetData></worksheet>").toUtf8()}});
        return ruta;
    };
    const auto hojaOds = [&](const QString& nombre, const QString& filas) {
        const QString ruta = dir.filePath(nombre);
        EscriboOdsCrudo(ruta, "<table:table table:name=\"H\">" + FilaOds(EncabezadoPrueba(disenio("1"))) + filas +
                                  "</table:table>");
        return ruta;
    };
    // Cases flagged trasEncabezado fail after the header was recognised, so the listing names
    // sheet H first; the DTD case fails without naming it. The size cases are a 100,000-character
    // cell, a 40 MiB run of spaces, a cell at column XFE, row 1048577, and ODS rows, cells or
    // blanks repeated a billion times.
    struct Caso {
        const char* que;
        QString ruta;
        QString mensaje;
        bool trasEncabezado = false;  // the sheet was found: the listing names it first
    } const casos[] = {
        {"a text file named .xlsx", archivo("texto.xlsx", "Tipo de persona;Calle\r\n"),
         "El archivo seleccionado no es una planilla .xlsx u .ods."},
        {"a truncated archive", archivo("cortado.xlsx", completo.left(completo.size() / 2)),
         "La planilla seleccionada está dañada o incompleta."},
        {"a password-protected workbook", archivo("clave.xlsx", ole(true)),
         "La planilla seleccionada está protegida con contraseña: guárdela sin contraseña e impórtela."},
        {"an old binary workbook renamed", archivo("viejo.xlsx", ole(false)),
         "La planilla es un libro de Excel antiguo (.xls): guárdela como .xlsx e impórtela."},
        {"a zip that is no workbook", [&] {
             // A valid zip with a text entry and no xl/workbook.xml.
             const QString r = dir.filePath("otro.xlsx");
             EscriboZip(r, {{"leame.txt", "hola"}});
             return r;
         }(), "La planilla seleccionada no es un libro .xlsx (le falta xl/workbook.xml)."},
        {"malformed XML", hojaXlsx("malo.xlsx", encabezado + "<row r=\"2\"><c r=\"A2\"><v>1</c></row>"),
         "La planilla seleccionada tiene un error de formato en xl/worksheets/sheet1.xml.", true},
        {"entities declared in a DTD", hojaXlsx("dtd.xlsx", encabezado + "&a;", "<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]>"),
         "La planilla seleccionada tiene un error de formato en xl/worksheets/sheet1.xml."},
        {"a cell of a hundred thousand characters",
         hojaXlsx("celda.xlsx", encabezado + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + QString(100000, 'F') +
                                    "</t></is></c></row>"),
         MensajeCeldaGrande("H", 2), true},
        {"a token of 40 megabytes", hojaXlsx("grande.xlsx", encabezado + QString(40 << 20, ' ')),
         ArchivoZip::mensajeDemasiadoGrande("xl/worksheets/sheet1.xml"), true},
        {"a cell past the last column", hojaXlsx("columna.xlsx", encabezado + "<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>"),
         MensajeFueraDeHoja("H", 2), true},
        {"a row past the last row", hojaXlsx("fila.xlsx", encabezado + "<row r=\"1048577\"><c><v>1</v></c></row>"),
         MensajeFueraDeHoja("H", 1048577), true},
        {"a row holding something repeated a billion times", hojaOds("filas.ods", ods.arg("table:number-rows-repeated=\"1000000000\"", "")),
         MensajeFueraDeHoja("H", 2), true},
        {"a cell holding something repeated a billion times",
         hojaOds("columnas.ods", ods.arg("", "table:number-columns-repeated=\"1000000000\"")), MensajeFueraDeHoja("H", 2), true},
        {"a blank repeated a billion times", hojaOds("blancos.ods", "<table:table-row><table:table-cell office:value-type=\"string\">"
                                                     "<text:p><text:s text:c=\"1000000000\"/>F</text:p></table:table-cell>"
                                                     "</table:table-row>"),
         MensajeCeldaGrande("H", 2), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ResultadoImportacion r = importo("1", c.ruta);
        EXPECT_EQ(r.estado, Estado::ConErrores);
        QVector<FilaError> esperado{{0, c.mensaje}};
        // Cases past the header expect the sheet note before their own message.
        if (c.trasEncabezado) esperado.prepend({0, "SE LEYO LA HOJA \"H\" DE LA PLANILLA."});
        EXPECT_EQ(errores(), esperado);
        // No case may change the rows of the first import.
        EXPECT_EQ(filas("Titulares"), antes);
    }
}

// The archive's own caps: what an entry may inflate to, and to how many times its compressed size.
TEST(ArchivoZipTest, AnEntryIsReadInBlocksUpToItsCaps) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("bomba.zip");
    // An entry of 64 MiB of zeros, which compresses far below a thousandth of its size, and one of
    // 3 MiB of 'x'.
    EscriboZip(ruta, {{"ceros", QByteArray(64 << 20, '\0')}, {"texto", QByteArray(3 << 20, 'x')}});
    ArchivoZip zip;
    // abro is expected to return a false value for this archive before any entry is opened.
    ASSERT_FALSE(zip.abro(ruta));
    QByteArray bloque;
    // Opens an entry with a cap on its inflated size and reads it block by block, tracking the
    // biggest block. It returns the failure message, which is empty when the entry was read whole.
    const auto leoTodo = [&](const QString& entrada, qint64 maximo) {
        EXPECT_TRUE(zip.abroEntrada(entrada, maximo));
        qint64 mayor = 0;
        while (zip.leo(bloque) && !bloque.isEmpty()) mayor = std::max<qint64>(mayor, bloque.size());
        EXPECT_LE(mayor, 64 * 1024) << "one block at a time";
        return zip.falla();
    };
    // 3 MiB under a 4 MiB cap reads whole; under a 1 MiB cap it fails.
    EXPECT_EQ(leoTodo("texto", 4 << 20), QString());
    EXPECT_EQ(leoTodo("texto", 1 << 20), ArchivoZip::mensajeDemasiadoGrande("texto"));
    // Even under a 1 TiB cap the zeros are refused, by their ratio to the compressed size.
    EXPECT_EQ(leoTodo("ceros", 1LL << 40), ArchivoZip::mensajeDemasiadoGrande("ceros")) << "a thousand to one";
    // Reading stopped before all 64 MiB were inflated.
    EXPECT_LT(zip.leidosEntrada(), 64 << 20);
}

// What a workbook holds for the whole run (its shared strings) reaches the run with every lot,
// so that it comes out of the run's page cache (Importacion::cacheKb); a text file holds nothing.
TEST_F(ImportacionPlanillaTest, AWorkbooksSharedStringsReachTheRunAsHeld) {
    // Prepares kind 1 for ruta and reads it through LecturaAnticipada as a run would. It returns
    // the largest retenida any lot carried, or -1 when no lot came.
    const auto retenida = [&](const QString& ruta) {
        CargoDisenio(base(), QStringLiteral("1"));
        EXPECT_FALSE(GraboDisenio(base()));
        const auto t = CreoTipoImportacion(QStringLiteral("1"), declaracion, importes);
        t->preparo(ctx.BaseReferencia, base(), true);
        const auto fuente = CreoFuenteCampos(base(), *t, ruta);
        LectorLineas lector;
        // Only a line-based source, such as the fixed-position file, needs the line reader opened;
        // abro is expected to return no value.
        if (fuente->leeLineas()) {
            EXPECT_FALSE(lector.abro(ruta).has_value());
        }
        LecturaAnticipada lectura(lector, *fuente, *t, std::nullopt);
        LoteValidado lote;
        qint64 mayor = -1;
        while (lectura.siguiente(lote)) mayor = std::max(mayor, lote.retenida);
        return mayor;
    };
    const QStringList lineas = DatosValidos().first().lineas;
    // Six megabytes of notes on a sheet of their own, shared strings all of them.
    FilaPrueba notas;
    // 200 cells, each 30,000 copies of one letter plus its index, give at least 6,000,000
    // characters.
    for (int i = 0; i < 200; ++i) notas << C::de(QString(30000, QChar(u'a' + i % 26)) + QString::number(i));
    const QString conNotas = libro(QStringLiteral("notas.xlsx"), {HojaPrueba::de(QStringLiteral("Notas"), {notas}),
                                                                  hoja(QStringLiteral("Titulares"), QStringLiteral("1"), lineas)});
    EXPECT_EQ(retenida(fija(lineas)), 0);
    const qint64 conLibro = retenida(conNotas);
    // The held size is at least those 6,000,000 bytes and at most 8 MiB.
    EXPECT_GE(conLibro, 6000 * 1000);
    EXPECT_LE(conLibro, 8 << 20);
    // 6,000,000 bytes make 5859 KiB by integer division, and at least that much must come off
    // kCacheKb when cacheKb is called with 10000000 and the held bytes.
    EXPECT_LE(Importacion::cacheKb(10000000, conLibro), Importacion::kCacheKb - 6000 * 1000 / 1024)
        << "held bytes come out of a big run's cache";
}

}  // namespace
