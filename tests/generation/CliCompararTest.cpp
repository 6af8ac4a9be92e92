/*
 * Tests the CLI "comparar" command, which compares a filed presentation or transfer file with the
 * current declaration. Identical data gives exit 0 and no output. Changed rows give exit 1 and one
 * tab-separated line per difference on stdout. A file it cannot recognise gives exit 1 with a
 * message on stderr only, and wrong arguments give exit 2. The last test runs it under a data-size
 * limit on multi-gigabyte files with no line breaks.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"

namespace {

// The data a comparison's process may take (ulimit -d, in KB): many times what its start-up
// and a small declaration's comparison take, an eighth of the smallest file below.
constexpr qint64 kDatosKb = 256 * 1024;

// Period 2024, kind 1, with the file to compare as the final positional argument.
QStringList comparar(const QString& archivo) {
    return {QStringLiteral("comparar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
            QStringLiteral("1"), archivo};
}

// Declared, imported and generated through the program, then compared with what it filed.
TEST(CliCompararTest, TheFiledTransferFileDiffersOnlyWhereRowsChanged) {
    ProgramFolder folder;
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    QTemporaryDir dir;
    const QString titulares = dir.filePath(QStringLiteral("Titulares.TXT"));
    QStringList lineas;
    // Four holders with documents 11 to 14, encoded as Windows-1252, then imported through the
    // CLI.
    for (qint64 dni = 11; dni <= 14; ++dni) lineas << LineaTitularPrueba(dni).texto();
    EscriboArchivo(titulares, Codifico(lineas, Codigo::Windows1252));
    CliResult r = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", titulares});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QTemporaryDir destino;
    r = RunCli(folder, {"generar", "--periodo", "2024", "--tipo", "1", "--lugar", "Buenos Aires", "--firmante",
                        "Pérez, Juan", "--caracter", "Presidente", "--dependencia", "101", "--destino", destino.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The third output line of generar with --destino is the .B64 path. value() yields an empty
    // string if that line is missing, so the check below fails instead of crashing.
    const QString b64 = r.out.split('\n').value(2);
    ASSERT_TRUE(b64.endsWith(QStringLiteral(".B64"))) << r.out.toStdString();

    // Compared right after generation: no differences and no output.
    r = RunCli(folder, comparar(b64));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());

    {
        // The block ends this Database object's life before comparar runs again on the same file.
        db::Database base = db::Database::open(folder.declarations(), password());
        base.execute(QStringLiteral("UPDATE Titulares SET Calle = 'OTRA CALLE' WHERE NumeroDocumento IN (11, 12, 14)"));
    }
    r = RunCli(folder, comparar(b64));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList diferencias = r.out.split('\n', Qt::SkipEmptyParts);
    // Documents 11, 12 and 14 changed and 13 did not, so exactly three lines are expected.
    ASSERT_EQ(diferencias.size(), 3) << r.out.toStdString();
    for (const QString& linea : diferencias) {
        const QStringList campos = linea.split('\t');
        // Four fields: the table name first, and last the column with the filed value and the
        // current one.
        ASSERT_EQ(campos.size(), 4) << linea.toStdString();
        EXPECT_EQ(campos[0], QStringLiteral("Titulares"));
        EXPECT_TRUE(campos[3].startsWith(QStringLiteral("Calle: presentado "))) << linea.toStdString();
        EXPECT_TRUE(campos[3].endsWith(QStringLiteral(", ahora \"OTRA CALLE\""))) << linea.toStdString();
    }
}

TEST(CliCompararTest, ARefusedFilePrintsNothingAndWrongUsageExitsTwo) {
    ProgramFolder folder;
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    QTemporaryDir dir;
    const QString ajeno = dir.filePath(QStringLiteral("ajeno.txt"));
    // A semicolon-separated header line that is neither a presentation nor a transfer file.
    EscriboArchivo(ajeno, "Nombre;Documento\r\n");
    const CliResult r = RunCli(folder, comparar(ajeno));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.contains(QStringLiteral("El archivo ajeno.txt no es una presentación de este sistema")))
        << r.err.toStdString();
    // Missing file, missing --periodo, kind 2, and an extra argument: each is a usage error with
    // exit 2.
    for (const QStringList& argumentos :
         {QStringList{"comparar", "--periodo", "2024", "--tipo", "1"}, QStringList{"comparar", "--tipo", "1", ajeno},
          QStringList{"comparar", "--periodo", "2024", "--tipo", "2", ajeno},
          comparar(ajeno) << QStringLiteral("otro")})
        EXPECT_EQ(RunCli(folder, argumentos).exitCode, 2) << argumentos.join(' ').toStdString();
}

// Files of gigabytes without a line break (sparse: they take no disk) under a data limit far
// below their size: a reader that held a whole line would run out of memory. Each is refused at
// once with the message of a line of the wrong width, and nothing printed.
TEST(CliCompararTest, AFileWithoutLineBreaksIsRefusedWithinAFewMegabytes) {
    constexpr qint64 kGiga = 1024LL * 1024 * 1024;
    ProgramFolder folder;
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    QTemporaryDir dir;
    struct Caso {
        const char* nombre;
        QByteArray inicio;
        qint64 tamanio;
        QString mensaje;
    };
    // The first two files start like a presentation and a transfer file; the third is the Base64
    // of the first start.
    const Caso casos[] = {
        {"a presentation", "017316", 3 * kGiga,
         QStringLiteral("El archivo caso.txt no es una presentación de este sistema (línea 1).")},
        {"a transfer file", "HEAD10 01 01 000009", 3 * kGiga,
         QStringLiteral("El archivo caso.txt no es una presentación de este sistema (línea 1).")},
        {"its Base64", QByteArray("017316").toBase64(), 2 * kGiga,
         QStringLiteral("El archivo caso.txt no es una presentación de este sistema ni un archivo de transferencia que "
                        "pueda decodificarse.")},
    };
    const QString ruta = dir.filePath(QStringLiteral("caso.txt"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile archivo(ruta);
        // The file is written with only its start, then resize() extends it to the full size.
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(archivo.write(c.inicio), c.inicio.size());
        ASSERT_TRUE(archivo.resize(c.tamanio));
        archivo.close();
        // The ulimit prefix caps the process's data segment at kDatosKb.
        const CliResult r = RunCliLimitado(folder, QStringLiteral("ulimit -d %1").arg(kDatosKb), comparar(ruta));
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
    }
}

}  // namespace
