/*
 * Tests the plantilla command, which writes a CSV header row for a declaration kind, and the
 * import of such a sheet through importar. Written files are compared byte for byte with the
 * expected text encoded as Windows-1252. Imported rows are read back from the declaration database
 * as '|'-joined strings. The import test feeds a sheet shaped the way a Spanish-locale spreadsheet
 * saves it, then a faulty copy to check the error listing, then the program's own empty template.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/TextoWindows1252.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"

namespace {

QByteArray leo(const QString& ruta) {
    QFile f(ruta);
    // An unreadable or missing file yields empty bytes, so the comparison fails instead of the
    // test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray cp1252(const QString& texto) { return BytesExactosWindows1252(texto).value(); }

// The 22 column names of kind 1, in template order. The header expected from plantilla and the
// first row of the imported sheet are both built from this.
const char* const kColumnasTitulares =
    "Tipo de persona;Código de carácter;Tipo de entidad;Tipo de documento;Número de documento;País del pasaporte;"
    "Apellido(s) y nombre(s) o denominación;Calle;Número de la calle;Piso;Departamento u oficina;Sector;Torre;"
    "Manzana;Código postal;Código de provincia;Localidad;Cantidad de acciones;Porcentaje de participación;"
    "Valor nominal;Valuación;Saldo acreedores";

struct PlantillaCsvCli : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override {
        ASSERT_TRUE(CreoDeclaracionCli(folder));
    }
    // The rows as SQLite writes their values.
    QStringList titulares() {
        db::Database base = db::Database::open(folder.declarations(), password());
        // Only period 2024, ordered by Edit, so the rows come back in the sheet's order. SQLite's
        // || renders REAL columns with ".0", which the expected strings spell out.
        db::Statement st = base.prepare(QStringLiteral(
            "SELECT TipoPersona || '|' || Entidad || '|' || NumeroDocumento || '|' || ApellidoyNombre || '|' || Calle || "
            "'|' || Provincia || '|' || CantidadAcciones || '|' || PorcentajeParticipacion || '|' || ValorNominal || "
            "'|' || Edit FROM Titulares WHERE Periodoinformado = 2024 ORDER BY Edit"));
        QStringList filas;
        while (st.next()) filas << st.value(0).toString();
        return filas;
    }
};

TEST_F(PlantillaCsvCli, WritesTheHeaderRowOfEachKind) {
    const QString ruta = dir.filePath(QStringLiteral("titulares.csv"));
    CliResult r = RunCli(folder, {"plantilla", "--tipo", "1", ruta});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("La planilla se guardó en %1\n").arg(QDir::toNativeSeparators(ruta)));
    // Exactly the header and one CR LF, with no data rows.
    EXPECT_EQ(leo(ruta), cp1252(QString::fromUtf8(kColumnasTitulares) + "\r\n"));

    const QString fundaciones = dir.filePath(QStringLiteral("fundaciones.csv"));
    r = RunCli(folder, {"plantilla", "--tipo", "3", fundaciones});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(leo(fundaciones), cp1252(QStringLiteral(
                                    "Tipo de documento;Número de documento;País del pasaporte;Apellido(s) y nombre(s);"
                                    "Código de denominación del cargo;Carácter de la autoridad;"
                                    "Fecha de inicio de la función;Término del mandato en meses;"
                                    "Fecha de cese de la función\r\n")));

    // Kind 7, a missing --tipo and a missing path are wrong usage (2). A path inside a nonexistent
    // folder passes parsing and fails on writing (1).
    EXPECT_EQ(RunCli(folder, {"plantilla", "--tipo", "7", ruta}).exitCode, 2);
    EXPECT_EQ(RunCli(folder, {"plantilla", ruta}).exitCode, 2);
    EXPECT_EQ(RunCli(folder, {"plantilla", "--tipo", "2"}).exitCode, 2);
    const CliResult sinCarpeta = RunCli(folder, {"plantilla", "--tipo", "2", dir.filePath("no-existe/x.csv")});
    EXPECT_EQ(sinCarpeta.exitCode, 1);
    EXPECT_TRUE(sinCarpeta.err.contains(QStringLiteral("No se puede escribir el archivo"))) << sinCarpeta.err.toStdString();
}

// As a spreadsheet in a Spanish locale saves it: ";" between cells, Windows-1252, CR LF, quoted
// names holding ";", numbers with their thousands and decimal separators, a line break inside a
// quoted street; columns in another order than the template's.
TEST_F(PlantillaCsvCli, ImportsTheCsvASpreadsheetSaves) {
    QString columnas = QString::fromUtf8(kColumnasTitulares);
    // Swapping two header cells means the values must be matched to the header names:
    // "742;CORRIENTES..." still stores CORRIENTES as Calle.
    columnas.replace(QStringLiteral("Calle;Número de la calle"), QStringLiteral("Número de la calle;Calle"));
    const QString cuit = CuitValido(30, 70000001);
    // The all-empty last row is skipped, so two records are imported. The quoted CR LF inside the
    // street becomes a space, and "PEÑA" is stored as "PENA".
    const QStringList filas{
        columnas,
        "F;0;0;96;20.111.222;;\"PEÑA; JOSÉ\";742;\"CORRIENTES\r\nPISO 3\";;;;;;1043;0;CABA;0;25,50;1.000;1.500;0",
        "J;1;19;80;" + cuit + ";;\"ACME; CIA\";100;SAN MARTIN;;;;;;1900;2;LA PLATA;1.234.567;0;0;0;0",
        ";;;;;;;;;;;;;;;;;;;;;",
    };
    const QString ruta = dir.filePath(QStringLiteral("Titulares.CSV"));
    EscriboArchivo(ruta, cp1252(filas.join("\r\n") + "\r\n"));
    CliResult r = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", ruta});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Proceso de importación finalizado.\nRegistros importados: 2\n"));
    // Traced: "20.111.222" gives 20111222.0, "25,50" gives 25.5, "1.000" gives 1000.0, "1.234.567"
    // gives 1234567.0, and Edit numbers the rows 1.0 and 2.0.
    EXPECT_EQ(titulares(), (QStringList{"F|0.0|20111222.0|PENA; JOSE|CORRIENTES PISO 3|0.0|0.0|25.5|1000.0|1.0",
                                        "J|19.0|" + cuit + ".0|ACME; CIA|SAN MARTIN|2.0|1234567.0|0.0|0.0|2.0"}));

    // Errors point at the sheet's rows: the quoted line break does not count. The listing says
    // first how the file was read.
    QStringList malas = filas;
    // Row 3 gets an invalid person kind and row 2 a percentage with three decimals. The listing
    // names rows 2 and 3 even though the quoted break in row 2 adds a physical line.
    malas[2] = malas[2].replace(QStringLiteral("J;1;19"), QStringLiteral("X;1;19"));
    malas[1] = malas[1].replace(QStringLiteral("25,50"), QStringLiteral("25,505"));
    EscriboArchivo(ruta, cp1252(malas.join("\r\n") + "\r\n"));
    r = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", ruta});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("0\tEL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL.\n"
                                    "2\tEL VALOR \"25,505\" TIENE MAS DECIMALES QUE LOS 2 DEL CAMPO (LEIDO CON COMA DECIMAL).\n"
                                    "3\tEL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'\n"));
    // The failed import leaves the two earlier records in place.
    EXPECT_EQ(titulares().size(), 2);

    // The template saved by the program itself, imported by mistake, is an empty file.
    const QString plantilla = dir.filePath(QStringLiteral("t.csv"));
    ASSERT_EQ(RunCli(folder, {"plantilla", "--tipo", "1", plantilla}).exitCode, 0);
    r = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", plantilla});
    EXPECT_EQ(r.exitCode, 1);
    // A file holding only the header counts as empty: exit 1, and the existing records are kept.
    EXPECT_EQ(r.out, QStringLiteral("0\tEl archivo seleccionado está vacío.\n"));
    EXPECT_EQ(titulares().size(), 2);
}

}  // namespace
