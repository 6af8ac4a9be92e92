#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"

namespace {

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
    for (qint64 dni = 11; dni <= 14; ++dni) lineas << LineaTitularPrueba(dni).texto();
    EscriboArchivo(titulares, Codifico(lineas, Codigo::Windows1252));
    CliResult r = RunCli(folder, {"importar", "--tipo", "1", "--periodo", "2024", titulares});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QTemporaryDir destino;
    r = RunCli(folder, {"generar", "--periodo", "2024", "--tipo", "1", "--lugar", "Buenos Aires", "--firmante",
                        "Pérez, Juan", "--caracter", "Presidente", "--dependencia", "101", "--destino", destino.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString b64 = r.out.split('\n').value(2);
    ASSERT_TRUE(b64.endsWith(QStringLiteral(".B64"))) << r.out.toStdString();

    r = RunCli(folder, comparar(b64));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());

    {
        db::Database base = db::Database::open(folder.declarations(), password());
        base.execute(QStringLiteral("UPDATE Titulares SET Calle = 'OTRA CALLE' WHERE NumeroDocumento IN (11, 12, 14)"));
    }
    r = RunCli(folder, comparar(b64));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList diferencias = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(diferencias.size(), 3) << r.out.toStdString();
    for (const QString& linea : diferencias) {
        const QStringList campos = linea.split('\t');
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
    EscriboArchivo(ajeno, "Nombre;Documento\r\n");
    const CliResult r = RunCli(folder, comparar(ajeno));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.contains(QStringLiteral("El archivo ajeno.txt no es una presentación de este sistema")))
        << r.err.toStdString();
    for (const QStringList& argumentos :
         {QStringList{"comparar", "--periodo", "2024", "--tipo", "1"}, QStringList{"comparar", "--tipo", "1", ajeno},
          QStringList{"comparar", "--periodo", "2024", "--tipo", "2", ajeno},
          comparar(ajeno) << QStringLiteral("otro")})
        EXPECT_EQ(RunCli(folder, argumentos).exitCode, 2) << argumentos.join(' ').toStdString();
}

}  // namespace
