/*
 * Drives the command line's exportar command and checks what it leaves on disk. Each test builds a
 * ProgramFolder with a declaration, runs the command through RunCli, and checks the exit code, the
 * printed output and the files in the temporary directory. The round-trip test imports a
 * fixed-position file into period 2024, exports it to CSV and XLSX, imports each export into
 * period 2025, and compares the stored rows that filas reads for both periods. The other tests
 * expect exit code 2 for wrong usage and exit code 1 for a refused export, with no file written in
 * either case, and they expect an existing file to be overwritten by a workbook.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/CeldasXlsx.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/ReadOnlyFolder.h"

namespace {

using L = LineaPrueba;

// Inserted as a double into the CUIT column of Fondo; it has the same digits as the demo
// informant's CUIT, 30-50001091-2, in the informants test.
constexpr double kCuit = 30500010912.0;

// Every stored value of a period's rows of `tabla` but the CUIT and the period (the first two
// columns of every detail table), with its type, in entry order.
QStringList filas(const ProgramFolder& folder, const QString& tabla, int periodo) {
    // Opened anew on each call, after the command-line run has ended, so each list reflects the
    // file as that run left it.
    db::Database base = db::Database::open(folder.declarations(), password());
    // The table name is spliced into the SQL with arg, so tabla must be a table name written in
    // the test. Ordering by rowid keeps entry order, so the 2024 and 2025 lists can be compared
    // line by line.
    db::Statement st = base.prepare(
        QStringLiteral("SELECT * FROM %1 WHERE Periodoinformado = ?1 ORDER BY rowid").arg(tabla));
    st.bind(1, periodo);
    QStringList r;
    while (st.next()) {
        QStringList valores;
        // Starting at column 2 leaves out the CUIT and the period, and the period differs between
        // the source and the re-imported rows. Each value carries its stored type, so digits
        // stored as a number and the same digits stored as text do not compare equal.
        for (int c = 2; c < st.columnCount(); ++c)
            valores << QStringLiteral("%1:%2").arg(int(st.type(c))).arg(st.value(c).toString());
        r << valores.join('|');
    }
    return r;
}

// Each test gets a fresh ProgramFolder for the command-line runs and its own temporary directory
// for the files it writes and reads.
struct Exportar : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    CliResult exporto(const QStringList& argumentos) { return RunCli(folder, QStringList{"exportar"} + argumentos); }
    // Hidden files are listed too, so a partly written file left beside the target would make the
    // no-files checks fail.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// A round trip of each kind through each format: the declaration's rows exported, then the
// file imported into another declaration, give the same stored rows.
struct Ida {
    const char* tipo;           // of the import
    // Passed both when the two declarations are made and to declarar; the foundations entry uses
    // kind 3, the others kind 1.
    const char* tipoDeclaracion;
    // Detail table that filas reads for both periods.
    const char* tabla;
    QStringList lineas;         // the fixed-position file the first declaration is loaded from
    QStringList montos;         // what an import of foundations takes beside the file
};

TEST_F(Exportar, RoundTripThroughEachFormatGivesTheSameRows) {
    // In each entry the later lines differ from the default line in some fields, so the round trip
    // carries more than defaults. For holders this means a legal person, and a name with Ñ, a
    // semicolon and double quotes that a CSV must carry intact.
    const Ida idas[] = {
        {"1", "1", "Titulares",
         {LineaTitularPrueba(12345678).texto(), LineaTitularPrueba::juridica(CuitValido(30, 71234567)).texto(),
          LineaTitularPrueba(7654321).con(18, "000000000000").con(19, "01696").con(9, "0012").con(7, "NUÑEZ; \"PEPE\"").con(21, "000000001234").texto()},
         {}},
        {"2", "1", "FonInvTitulares",
         {L::cuotapartista(11).texto(), L::cuotapartista(12).con(1, "0002").texto(), L::cuotapartista(13).texto()},
         {}},
        {"3", "3", "Fundaciones",
         {L::fundacion(11).texto(), L::fundacion(12).con(9, "00000000").texto(), L::fundacion(13).con(7, "31122019").con(8, "00").texto()},
         {"--montos", "-40,500,0"}},
    };
    const QStringList formatos{QStringLiteral("csv"), QStringLiteral("xlsx")};
    for (const Ida& ida : idas) {
        SCOPED_TRACE(ida.tabla);
        // A separate installation per kind, so each detail table starts empty and the kinds do not
        // meet.
        ProgramFolder instalacion;
        // The declaration the helper makes takes the fixed file in 2024, since that import must
        // succeed; declarar adds the 2025 declaration that each export is imported into.
        ASSERT_TRUE(CreoDeclaracionCli(instalacion, QLatin1String(ida.tipoDeclaracion), 2500));
        ASSERT_EQ(RunCli(instalacion, {"declarar", "--periodo", "2025", "--secuencia", "00", "--tipo",
                                       ida.tipoDeclaracion, "--sca", "N", "--patrimonio", "2500"})
                      .exitCode,
                  0);
        {
            db::Database base = db::Database::open(instalacion.declarations(), password());
            // Funds 1 and 2 exist in both periods, so the unit holder given fund 0002 is accepted
            // by the import into 2024 and again into 2025.
            for (int periodo : {2024, 2025})
                for (int fondo : {1, 2})
                    base.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, ?2, 'F', ?3)"),
                             {kCuit, periodo, fondo});
        }
        const QString fijo = dir.filePath(QStringLiteral("fijo.prn"));
        // Written in Windows-1252, so the Ñ in the third holder's name is one byte of that code
        // page.
        EscriboArchivo(fijo, Codifico(ida.lineas, Codigo::Windows1252));
        // Both imports go through this lambda, so the foundations' --montos accompany the fixed
        // file and each export alike.
        const auto importo = [&](const QString& periodo, const QString& archivo) {
            return RunCli(instalacion, QStringList{"importar", "--tipo", ida.tipo, "--periodo", periodo} + ida.montos +
                                           QStringList{archivo});
        };
        CliResult r = importo(QStringLiteral("2024"), fijo);
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        const QStringList origen = filas(instalacion, QLatin1String(ida.tabla), 2024);
        // Three rows from three lines; a line the import dropped or merged would fail here, before
        // any export.
        ASSERT_EQ(origen.size(), 3);
        for (const QString& formato : formatos) {
            SCOPED_TRACE(formato.toStdString());
            // One target per kind and format, for example ida-3.xlsx; the extension is what
            // selects the format.
            const QString planilla = dir.filePath(QStringLiteral("ida-%1.%2").arg(QLatin1String(ida.tipo), formato));
            r = RunCli(instalacion, {"exportar", "--periodo", "2024", "--tipo", ida.tipo, planilla});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            // The output is the target path, a newline, and the row count, which is 3, the same as
            // origen.
            EXPECT_EQ(r.out, planilla + QStringLiteral("\nFilas exportadas: 3\n"));
            // Without --agregar each import replaces period 2025's rows, so the XLSX pass
            // overwrites the CSV pass and each comparison sees exactly three rows.
            r = importo(QStringLiteral("2025"), planilla);
            ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
            EXPECT_EQ(filas(instalacion, QLatin1String(ida.tabla), 2025).join('\n').toStdString(),
                      origen.join('\n').toStdString());
        }
    }
}

TEST_F(Exportar, WrongUsageWritesNothing) {
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    // Every case is wrong usage: no target, a .txt target, a name that merely contains .xlsx, kind
    // 4, no period, two targets, and --agregar, which export does not take.
    const QStringList casos[] = {
        {"--periodo", "2024", "--tipo", "1"},
        {"--periodo", "2024", "--tipo", "1", dir.filePath(QStringLiteral("t.txt"))},
        {"--periodo", "2024", "--tipo", "1", dir.filePath(QStringLiteral("t.xlsx.bak"))},
        {"--periodo", "2024", "--tipo", "4", csv},
        {"--tipo", "1", csv},
        {"--periodo", "2024", "--tipo", "1", csv, csv},
        {"--periodo", "2024", "--tipo", "1", "--agregar", csv},
    };
    for (const QStringList& argumentos : casos) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        EXPECT_EQ(exporto(argumentos).exitCode, 2);
    }
    // The refusal of a .txt target names .xlsx as one of the accepted extensions.
    EXPECT_TRUE(exporto({"--periodo", "2024", "--tipo", "1", dir.filePath("t.txt")}).err.contains(".xlsx"));
    // Not even an empty or hidden file may be left behind by any case.
    EXPECT_EQ(archivos(), QStringList());
}

TEST_F(Exportar, UnknownDeclarationIsRefused) {
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    // None of these declarations exists: a later period, sequence 01, and kind 3 in a folder
    // without one. They are refusals with exit 1 and a message, not usage errors.
    for (const QStringList& argumentos : {QStringList{"--periodo", "2030", "--tipo", "1"},
                                          QStringList{"--periodo", "2024", "--secuencia", "01", "--tipo", "1"},
                                          QStringList{"--periodo", "2024", "--tipo", "3"}}) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        const CliResult r = exporto(argumentos + QStringList{dir.filePath(QStringLiteral("t.xlsx"))});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_FALSE(r.err.isEmpty());
    }
    // A refused export creates nothing in the target folder.
    EXPECT_EQ(archivos(), QStringList());
}

// A folder it cannot write to: refused, nothing left there, and a file already there stays as
// it was.
TEST_F(Exportar, UnwritableTargetLeavesNothing) {
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    const QString previa = dir.filePath(QStringLiteral("previa.xlsx"));
    EscriboArchivo(previa, "lo que habia");
    // Made read-only after previa.xlsx is written, so the export can neither create a file nor
    // replace the existing one.
    ReadOnlyFolder soloLectura(dir.path());
    if (!soloLectura.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
    // A new workbook, a workbook replacing an existing file, and a new CSV, so both writers meet
    // the read-only folder.
    for (const char* nombre : {"nueva.xlsx", "previa.xlsx", "nueva.csv"}) {
        SCOPED_TRACE(nombre);
        const CliResult r = exporto({"--periodo", "2024", "--tipo", "1", dir.filePath(QLatin1String(nombre))});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("No se pudo exportar"))) << r.err.toStdString();
    }
    // Only the earlier file remains, byte for byte, with no temporary file beside it.
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("previa.xlsx")});
    EXPECT_EQ(LeoArchivo(previa), QByteArray("lo que habia"));
}

// An existing file is replaced whole by the workbook; its sheet holds the header and the rows.
TEST_F(Exportar, WorkbookReplacesAnExistingFile) {
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    const QString fijo = dir.filePath(QStringLiteral("fijo.prn"));
    // Two holders are imported for 2024, with documents 12345678 and 22.
    EscriboArchivo(fijo, Codifico({LineaTitularPrueba(12345678).texto(), LineaTitularPrueba(22).texto()}, Codigo::Windows1252));
    ASSERT_EQ(RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", fijo}).exitCode, 0);
    // The upper-case extension is still recognized as a workbook.
    const QString planilla = dir.filePath(QStringLiteral("Titulares.XLSX"));
    EscriboArchivo(planilla, "lo que habia");
    const CliResult r = exporto({"--periodo", "2024", "--tipo", "1", planilla});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, planilla + QStringLiteral("\nFilas exportadas: 2\n"));
    const auto celdas = CeldasXlsx(planilla);
    // Row 1 holds the header and rows 2 and 3 the two holders in import order. Column E has the
    // document as text padded to 11 digits, so 22 becomes 00000000022, and row 4 is empty.
    EXPECT_EQ(celdas.value(QStringLiteral("A1")).valor, QStringLiteral("Tipo de persona"));
    EXPECT_EQ(celdas.value(QStringLiteral("E2")).valor, QStringLiteral("00012345678"));
    EXPECT_EQ(celdas.value(QStringLiteral("E3")).valor, QStringLiteral("00000000022"));
    EXPECT_FALSE(celdas.contains(QStringLiteral("A4")));
    EXPECT_EQ(archivos(), (QStringList{QStringLiteral("fijo.prn"), QStringLiteral("Titulares.XLSX")}));
}

}  // namespace
