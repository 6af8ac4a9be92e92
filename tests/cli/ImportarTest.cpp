/*
 * Checks the importar command for share holders, kind 1, period 2024, from fixed-position text
 * files and from workbooks. The fixture makes a declaration, writes each text file as
 * Titulares.TXT in Windows-1252, runs the command, and reads back the stored document numbers in
 * Edit order. The tests cover replacing versus --agregar, a rejected file leaving the rows
 * untouched, files with no record, refusals and usage errors, choosing a workbook's sheet,
 * messages for workbook cells, and paths with characters outside ASCII.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "import/Disenio.h"
#include "support/Fixtures.h"
#include "support/LibroPrueba.h"
#include "support/QtPrinters.h"

namespace {

using L = LineaTitularPrueba;

struct Importar : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override {
        ASSERT_TRUE(CreoDeclaracionCli(folder));
    }

    // Each call overwrites the same path, so a test's files do not pile up.
    QString archivo(const QStringList& lineas) {
        const QString ruta = dir.filePath(QStringLiteral("Titulares.TXT"));
        EscriboArchivo(ruta, Codifico(lineas, Codigo::Windows1252));
        return ruta;
    }
    CliResult importo(const QString& ruta, const QStringList& extra = {}) {
        return RunCli(folder, QStringList{"importar", "--tipo", "1", "--periodo", "2024"} + extra + QStringList{ruta});
    }
    // Numbers are read as integers, so a padded document such as 00000000011 comes back as 11.
    QStringList documentos() {
        db::Database base = db::Database::open(folder.declarations(), password());
        db::Statement st = base.prepare(QStringLiteral("SELECT NumeroDocumento FROM Titulares WHERE Periodoinformado = 2024 "
                                                       "ORDER BY Edit"));
        QStringList d;
        while (st.next()) d << QString::number(st.value(0).toLongLong());
        return d;
    }
};

TEST_F(Importar, ACleanFileReplacesThePeriodsShareHolders) {
    CliResult r = importo(archivo({L(11).texto(), L(12).texto()}));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Proceso de importación finalizado.\nRegistros importados: 2\n"));
    // --agregar appends 13 after 11 and 12; the import that follows without it replaces all three
    // with the file's single holder.
    r = importo(archivo({L(13).texto()}), {"--agregar"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(documentos(), (QStringList{"11", "12", "13"}));
    r = importo(archivo({L(14).texto()}));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(documentos(), QStringList{"14"});
}

TEST_F(Importar, AFileWithErrorsCommitsNothingAndPrintsTheLog) {
    ASSERT_EQ(importo(archivo({L(11).texto()})).exitCode, 0);
    const CliResult r = importo(archivo({L(21).texto(), L(22).con(1, "X").texto(), L(21).texto(), "corta"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("0\tTIPO Y N° DE DOCUMENTO: 96 - 00000000021 DUPLICADO\n"
                                    "2\tEL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'\n"
                                    "4\tLA LONGITUD DEL REGISTRO ES INCORRECTA.\n"));
    // Holder 11 survives: nothing from the rejected file was written and the replacement did not
    // happen.
    EXPECT_EQ(documentos(), QStringList{"11"});
    // Adding a holder that is already stored is refused too, reported under 0.
    const CliResult yaEsta = importo(archivo({L(11).texto()}), {"--agregar"});
    EXPECT_EQ(yaEsta.exitCode, 1);
    EXPECT_EQ(yaEsta.out, QStringLiteral("0\tEste TIPO Y N° DE DOCUMENTO 96-00000000011 YA FUE INGRESADO\n"));
}

// Files holding no record are refused as empty, before the period's rows are replaced.
TEST_F(Importar, AFileWithNoRecordIsRefusedAndTheRowsStay) {
    ASSERT_EQ(importo(archivo({L(11).texto(), L(12).texto()})).exitCode, 0);
    // A single byte 1A, a lone UTF-8 byte-order mark, and only blank CRLF lines each count as
    // holding no record.
    for (const QByteArray& bytes : {QByteArray("\x1A"), QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n\r\n")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString ruta = dir.filePath(QStringLiteral("Vacio.txt"));
        EscriboArchivo(ruta, bytes);
        const CliResult r = importo(ruta);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QStringLiteral("0\tEl archivo seleccionado está vacío.\n"));
        EXPECT_EQ(documentos(), (QStringList{"11", "12"}));
    }
}

TEST_F(Importar, RefusalsAndWrongUsage) {
    const QString ruta = archivo({L(11).texto()});
    // Period 2019 has no declaration, so this is a refusal with exit 1; kind 7 and a missing file
    // argument are usage errors with exit 2.
    const CliResult sinDeclaracion = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2019", ruta});
    EXPECT_EQ(sinDeclaracion.exitCode, 1);
    EXPECT_TRUE(sinDeclaracion.err.contains(QStringLiteral("No existe la declaración del período 2019, tipo 1.")))
        << sinDeclaracion.err.toStdString();
    EXPECT_EQ(RunCli(folder, {"importar", "--tipo", "7", "--periodo", "2024", ruta}).exitCode, 2);
    const CliResult sinArchivo = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024"});
    EXPECT_EQ(sinArchivo.exitCode, 2);
    EXPECT_TRUE(sinArchivo.err.contains(
        QStringLiteral("importar --tipo 1|2|3 --periodo AAAA [--secuencia SS] [--agregar] [--montos PNAE,TA,TAAE] [--hoja NOMBRE] ARCHIVO")))
        << sinArchivo.err.toStdString();
    // None of these runs stored a row.
    EXPECT_EQ(documentos(), QStringList());
}

// A workbook is read from its first sheet naming the columns, or from the one asked for.
TEST_F(Importar, AWorkbookIsImportedFromItsSheet) {
    QVector<FilaDisenio> disenio;
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        disenio = LeoDisenio(base, "1");
    }
    // Builds a sheet whose first row is design 1's header, followed by one row per document with
    // the fields of that holder's fixed line.
    const auto hoja = [&](const QString& nombre, const QVector<qint64>& dnis) {
        QVector<FilaPrueba> filas{EncabezadoPrueba(disenio)};
        for (qint64 dni : dnis) filas << FilaDeLinea(disenio, L(dni).texto());
        return HojaPrueba::de(nombre, filas);
    };
    const QString ruta = dir.filePath(QStringLiteral("Titulares.XLSX"));
    // Notes comes first, holding a single cell, so the default reads Titulares, the first sheet
    // that names the columns, rather than the first sheet.
    EscriboLibro(ruta, {HojaPrueba::de("Notas", {{CeldaPrueba::de("Titulares 2024")}}), hoja("Titulares", {11, 12}),
                        hoja("Otros", {13})});
    CliResult r = importo(ruta);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Proceso de importación finalizado.\nRegistros importados: 2\n"));
    EXPECT_EQ(documentos(), (QStringList{"11", "12"}));
    r = importo(ruta, {"--hoja", "Otros"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(documentos(), QStringList{"13"});
    // A sheet that does not exist is refused with the sheet names listed in order, and the stored
    // 13 stays.
    r = importo(ruta, {"--hoja", "Resumen"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("0\tLa planilla no tiene la hoja \"Resumen\". Hojas: \"Notas\", \"Titulares\", \"Otros\".\n"));
    EXPECT_EQ(documentos(), QStringList{"13"});
    // --hoja on a text file is wrong usage, exit 2, and leaves the rows alone.
    r = importo(archivo({L(14).texto()}), {"--hoja", "Otros"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("La opción --hoja es sólo para planillas .xlsx u .ods."))) << r.err.toStdString();
    EXPECT_EQ(documentos(), QStringList{"13"});
}

// A workbook's cell is refused with the message the screen's listing shows; the count is of the
// errors, the notes atop the log aside.
TEST_F(Importar, AWorkbooksCellGetsTheListingsMessageAndOnlyErrorsAreCounted) {
    QVector<FilaDisenio> disenio;
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        disenio = LeoDisenio(base, "1");
    }
    // Position 19 gets a formula with an empty cached value, so that cell has nothing to read.
    FilaPrueba sinValor = FilaDeLinea(disenio, L(21).texto());
    sinValor[19] = CeldaPrueba::crudo("<c r=\"REF\"><f>5*20</f><v></v></c>");
    HojaPrueba hoja = HojaPrueba::de("Titulares", {EncabezadoPrueba(disenio), sinValor, FilaDeLinea(disenio, L(22).con(1, "X").texto())});
    // Sheet row 3, counting the header as row 1, holds holder 22 with person type X.
    hoja.ocultas = {3};
    const QString ruta = dir.filePath(QStringLiteral("Titulares.xlsx"));
    EscriboLibro(ruta, {hoja});
    const CliResult r = importo(ruta);
    EXPECT_EQ(r.exitCode, 1);
    // Log numbers are sheet rows: the formula is on row 2 and the bad person type on row 3. The
    // two notes under 0 are not counted.
    EXPECT_EQ(r.out, QStringLiteral("0\tSE LEYO LA HOJA \"TITULARES\" DE LA PLANILLA.\n"
                                    "0\tLA HOJA TIENE FILAS OCULTAS (3): SE IMPORTARON, REVISELAS.\n"
                                    "2\tLA CELDA TIENE UNA FORMULA SIN VALOR CALCULADO: ABRA Y GUARDE LA PLANILLA\n"
                                    "3\tEL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cantidad de errores: 2\n"))) << r.err.toStdString();
    // The two errors stop the whole sheet, so no holder is stored.
    EXPECT_EQ(documentos(), QStringList());
}

// Names beyond ASCII, and beyond the ANSI code page of a Spanish Windows (Ω), reach the file
// system as written: through the command line, the text reader and the workbook library.
TEST_F(Importar, NamesWithAccentsAndOtherScriptsReachTheFiles) {
    const QString nombreCarpeta = QStringLiteral("Año ñandú Ω");
    ASSERT_TRUE(QDir(dir.path()).mkdir(nombreCarpeta));
    // Every file in this test is read or written inside this folder, so each path carries Ñ,
    // accents and Ω.
    const QString carpeta = dir.filePath(nombreCarpeta) + QLatin1Char('/');
    const QString texto = carpeta + QStringLiteral("Títulares ñ.TXT");
    EscriboArchivo(texto, Codifico({L(11).texto(), L(12).texto()}, Codigo::Windows1252));
    const CliResult primero = importo(texto);
    ASSERT_EQ(primero.exitCode, 0) << primero.err.toStdString();
    // An XLSX and a CSV export each go back through the import, which replaces the period each
    // time, so the stored documents are 11 and 12 again.
    for (const QString& nombre : {QStringLiteral("Exportación ñ.xlsx"), QStringLiteral("Exportación Ω.csv")}) {
        SCOPED_TRACE(nombre.toStdString());
        const QString planilla = carpeta + nombre;
        const CliResult exportado = RunCli(folder, {"exportar", "--periodo", "2024", "--tipo", "1", planilla});
        EXPECT_EQ(exportado.exitCode, 0) << exportado.err.toStdString();
        // A non-empty file at this exact path shows the name reached the file system unchanged.
        EXPECT_TRUE(QFileInfo(planilla).size() > 0);
        const CliResult importado = importo(planilla);
        EXPECT_EQ(importado.exitCode, 0) << importado.err.toStdString();
        EXPECT_EQ(documentos(), (QStringList{"11", "12"}));
    }
}

}  // namespace
