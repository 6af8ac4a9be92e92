/*
 * Exercises the consultar and tabla commands. consultar renders the shareholder rows of a
 * declaration into a PDF, whose extracted text is checked for names, totals, order and looked-up
 * names of codes. tabla exports a system table as semicolon-separated text. The fixture stores a
 * 2024 declaration through CreoDeclaracionCli and adds two Titulares rows by SQL. Each test runs
 * the program as a separate process and inspects its exit code, standard error and the files it
 * writes. PDF content checks are skipped where no tool can extract text from the PDF.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/Pdf.h"

namespace {

struct ConsultarCli : ::testing::Test {
    ProgramFolder folder;

    // ASSERT in SetUp stops the test before any insert if the declaration could not be created.
    void SetUp() override {
        ASSERT_TRUE(CreoDeclaracionCli(folder));
        db::Database base = db::Database::open(folder.declarations(), password());
        const char* insert =
            "INSERT INTO Titulares (CUIT, PeriodoInformado, ApellidoyNombre, Calle, Numero, CodPost, Provincia, "
            "Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, PorcentajeParticipacion, "
            "ValorNominal, Valuacion, SaldoAcreedores, Edit) VALUES (?1, 2024, ?2, 'CALLE FALSA', '123', '1000', 0, "
            "'CABA', 96, ?3, 'ARGENTINA', ?4, 50, 10, ?5, 0, ?6)";
        // ?1 to ?6 bind CUIT, name, document number, share count, valuation and Edit; the
        // apostrophe in O'CONNOR travels as a bound value, so the SQL needs no quoting.
        base.run(QLatin1String(insert), {30500010912.0, QStringLiteral("O'CONNOR PATRICIO"), 20111222, 1500, 150000, 1});
        base.run(QLatin1String(insert), {30500010912.0, QStringLiteral("BENITEZ ROSA"), 20333444, 500, 50000, 2});
    }
};

TEST_F(ConsultarCli, WritesTheShareHolderReportAsPdf) {
    const QString pdf = folder.root() + QStringLiteral("titulares.pdf");
    const CliResult r = RunCli(folder, {QStringLiteral("consultar"), QStringLiteral("--periodo"), QStringLiteral("2024"),
                                        QStringLiteral("--datos"), QStringLiteral("titulares"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The skip comes only after the exit code was checked, so the run itself is still tested where
    // the PDF cannot be read.
    if (SinHerramientasPdf(pdf)) GTEST_SKIP() << "no poppler tools here to read the PDF with";
    const QString texto = TextoPdf(pdf);
    // 2.000 and 200.000 are the totals of the two rows (1500 + 500 shares, 150000 + 50000
    // valuation) with a dot as thousands separator; the header CUIT 30500010912 appears with
    // dashes.
    for (const char* esperado : {"O'CONNOR PATRICIO", "BENITEZ ROSA", "2.000", "200.000", "30-50001091-2",
                                 "Cantidad de titulares: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // BENITEZ was inserted second, with Edit 2, yet must come first, so the report orders by name
    // and not by insertion.
    EXPECT_LT(texto.indexOf(QStringLiteral("BENITEZ")), texto.indexOf(QStringLiteral("O'CONNOR")));
}

TEST_F(ConsultarCli, NamesComeInSpanishOrderWithProvinceAndDocumentNames) {
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        // The fixture's two rows are removed so only the six rows below reach the report.
        base.run(QStringLiteral("DELETE FROM Titulares"));
        const char* insert =
            "INSERT INTO Titulares (CUIT, PeriodoInformado, ApellidoyNombre, Calle, Numero, CodPost, Provincia, "
            "Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, PorcentajeParticipacion, "
            "ValorNominal, Valuacion, SaldoAcreedores, Edit) VALUES (?1, 2024, ?2, 'MITRE', '1', '5000', ?3, "
            "'X', ?4, ?5, 'ARGENTINA', 1, 10, 1, 1, 0, ?6)";
        const struct {
            const char* nombre;
            int provincia, tipo;
            double documento;
        } filas[] = {{"ZAPATA ANA", 3, 96, 20000001}, {"ÑANDU SA", 1, 80, 30711111116.0}, {"NUOVO LUIS", 0, 96, 20000002},
                     {"NUÑEZ EVA", 0, 96, 20000003}, {"ÁLVAREZ JUAN", 0, 89, 20000004}, {"ARIAS PEDRO", 0, 96, 20000005}};
        // Edit numbers the rows 1 to 6 in insertion order, which differs from the expected report
        // order.
        int edit = 0;
        for (const auto& f : filas)
            base.run(QLatin1String(insert), {30500010912.0, QString::fromUtf8(f.nombre), f.provincia, f.tipo, f.documento, ++edit});
    }
    const QString pdf = folder.root() + QStringLiteral("orden.pdf");
    const CliResult r = RunCli(folder, {QStringLiteral("consultar"), QStringLiteral("--periodo"), QStringLiteral("2024"),
                                        QStringLiteral("--datos"), QStringLiteral("titulares"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    if (SinHerramientasPdf(pdf)) GTEST_SKIP() << "no poppler tools here to read the PDF with";
    const QString texto = TextoPdf(pdf);
    qsizetype antes = -1;
    // Spanish order: the accent does not move ÁLVAREZ after ARIAS, NUÑEZ comes before NUOVO
    // because Ñ sorts between N and O, and ÑANDU comes after every N name.
    for (const char* nombre : {"ÁLVAREZ JUAN", "ARIAS PEDRO", "NUÑEZ EVA", "NUOVO LUIS", "ÑANDU SA", "ZAPATA ANA"}) {
        const qsizetype donde = texto.indexOf(QString::fromUtf8(nombre));
        ASSERT_GE(donde, 0) << nombre << "\n" << texto.toStdString();
        // Each name must be found after the previous one; antes starts at -1, so any position of
        // the first name passes.
        EXPECT_GT(donde, antes) << nombre;
        antes = donde;
    }
    for (const char* esperado :
         {"X (5000) CAPITAL FEDERAL", "X (5000) BUENOS AIRES", "X (5000) CORDOBA", "DNI 20000001", "LE 20000004", "30711111116"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The report must not print the Prov. prefix anywhere; each of the three provinces above is
    // shown by its name.
    EXPECT_FALSE(texto.contains(QStringLiteral("Prov. "))) << texto.toStdString();
}

TEST_F(ConsultarCli, RefusalsAndWrongUsage) {
    const QString pdf = folder.root() + QStringLiteral("x.pdf");
    // A 2022 header of kind 3 is added so the last case can request a query that does not suit the
    // declaration's kind.
    db::Database::open(folder.declarations(), password())
        .run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                            "PatrimonioNeto) VALUES (?1, 2022, '00', '3', 'N', 1000)"),
             {30500010912.0});
    struct Caso {
        QStringList argumentos;
        int salida;
        const char* mensaje;
    };
    // Exit 2 marks a bad or missing option; exit 1 marks refusals from the data: a missing period,
    // a destination folder that does not exist, and a query that does not suit the declaration's
    // kind.
    const std::vector<Caso> casos = {
        {{QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--datos"), QStringLiteral("otros"),
          QStringLiteral("--pdf"), pdf}, 2, "--datos debe ser"},
        {{QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--datos"), QStringLiteral("fondos")}, 2,
         "Falta la opción --pdf"},
        {{QStringLiteral("--periodo"), QStringLiteral("2023"), QStringLiteral("--datos"), QStringLiteral("fondos"),
          QStringLiteral("--pdf"), pdf}, 1, "No existe la declaración del período 2023."},
        {{QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--datos"), QStringLiteral("fondos"),
          QStringLiteral("--pdf"), folder.root() + QStringLiteral("no/hay/x.pdf")}, 1, "ATENCION: 20550 - "},
        {{QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--datos"), QStringLiteral("fundaciones"),
          QStringLiteral("--pdf"), pdf}, 1, "La consulta de fundaciones no corresponde a la declaración del período 2024, que es de tipo 1."},
        {{QStringLiteral("--periodo"), QStringLiteral("2022"), QStringLiteral("--datos"), QStringLiteral("titulares"),
          QStringLiteral("--pdf"), pdf}, 1, "La consulta de titulares no corresponde a la declaración del período 2022, que es de tipo 3."},
    };
    for (const Caso& c : casos) {
        const CliResult r = RunCli(folder, QStringList{QStringLiteral("consultar")} + c.argumentos);
        EXPECT_EQ(r.exitCode, c.salida) << c.mensaje;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << r.err.toStdString();
    }
    // No case may leave the PDF behind, including the cases refused after the declaration was
    // found.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(TablaCli, ExportsAListedTableAndRefusesOthers) {
    ProgramFolder folder;
    const QString destino = folder.root() + QStringLiteral("export");
    QDir().mkpath(destino);
    // The table is named in lower case, yet the message and the file say Prov, so the table name
    // is matched without regard to case.
    const CliResult r = RunCli(folder, {QStringLiteral("tabla"), QStringLiteral("prov"), QStringLiteral("--exportar"), destino});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("La exportación de la tabla Prov se ha realizado con éxito.\n"));
    QFile archivo(destino + QStringLiteral("/Prov.txt"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Exported rows use semicolons and CRLF line ends, beginning with a row of column names.
    EXPECT_TRUE(archivo.readAll().startsWith("CDGO;DENO;LTRA\r\n00;CAPITAL FEDERAL;C\r\n"));

    // Periodo is refused as not a system table, and no file is written for it.
    const CliResult periodo = RunCli(folder, {QStringLiteral("tabla"), QStringLiteral("Periodo"), QStringLiteral("--exportar"), destino});
    EXPECT_EQ(periodo.exitCode, 1);
    EXPECT_TRUE(periodo.err.contains(QStringLiteral("La tabla Periodo no es una tabla del sistema."))) << periodo.err.toStdString();
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/Periodo.txt")));
    // A destination folder that does not exist is a refusal (1), while leaving out --exportar is
    // wrong usage (2).
    const CliResult sinCarpeta = RunCli(folder, {QStringLiteral("tabla"), QStringLiteral("Prov"), QStringLiteral("--exportar"),
                                                 folder.root() + QStringLiteral("nada")});
    EXPECT_EQ(sinCarpeta.exitCode, 1);
    EXPECT_EQ(RunCli(folder, {QStringLiteral("tabla"), QStringLiteral("Prov")}).exitCode, 2);
}

}  // namespace
