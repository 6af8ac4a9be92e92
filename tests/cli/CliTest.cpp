#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

TEST(Cli, WrongUsageExitsTwo) {
    ProgramFolder folder;
    const CliResult sinComando = RunCli(folder, {});
    EXPECT_EQ(sinComando.exitCode, 2);
    const CliResult desconocido = RunCli(folder, {QStringLiteral("volar")});
    EXPECT_EQ(desconocido.exitCode, 2);
    EXPECT_TRUE(desconocido.err.contains(QStringLiteral("Comando desconocido: volar")));
    const CliResult opcion = RunCli(folder, {QStringLiteral("declaraciones"), QStringLiteral("--nada")});
    EXPECT_EQ(opcion.exitCode, 2);
}

TEST(Cli, HelpListsTheCommands) {
    ProgramFolder folder;
    const CliResult r = RunCli(folder, {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("rg7316-cli CUIT declaraciones")));
}

TEST(Cli, StartUpRefusalsExitOne) {
    ProgramFolder folder;
    const CliResult natural = RunCli(folder, {QStringLiteral("declaraciones")}, QStringLiteral("20-12345678-6"));
    EXPECT_EQ(natural.exitCode, 1);
    // A CUIT that is not one at all is a mistake in the command line.
    const CliResult invalido = RunCli(folder, {QStringLiteral("declaraciones")}, QStringLiteral("ABC"));
    EXPECT_EQ(invalido.exitCode, 2);
    EXPECT_TRUE(invalido.err.contains(QStringLiteral("no es válido")));
}

TEST(Cli, ListsTheDeclarationsOfACreatedDatabase) {
    ProgramFolder folder;
    ASSERT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).exitCode, 0);  // creates RG7316.mdb
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                                "PatrimonioNeto) VALUES (?1, 2024, '00', '1', 'N', 1000)"),
                 {30500010912.0});
    }
    const CliResult r = RunCli(folder, {QStringLiteral("declaraciones")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2024\t00\t1\n"));
}

}  // namespace
