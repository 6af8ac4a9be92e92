/*
 * Runs the command-line program against a fresh program folder and checks its exit codes and
 * messages: 2 for wrong usage, 1 for a refusal at start-up, and 0 for help and for listing the
 * declarations stored in the database.
 */
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

TEST(Cli, WrongUsageExitsTwo) {
    ProgramFolder folder;
    // With no arguments at all no command is named, which counts as wrong usage rather than as a
    // refusal.
    const CliResult sinComando = RunCli(folder, {});
    EXPECT_EQ(sinComando.exitCode, 2);
    const CliResult desconocido = RunCli(folder, {QStringLiteral("volar")});
    EXPECT_EQ(desconocido.exitCode, 2);
    EXPECT_TRUE(desconocido.err.contains(QStringLiteral("Comando desconocido: volar")));
    // A known command given an option it does not take is also wrong usage, so the exit code alone
    // separates usage mistakes from refusals.
    const CliResult opcion = RunCli(folder, {QStringLiteral("declaraciones"), QStringLiteral("--nada")});
    EXPECT_EQ(opcion.exitCode, 2);
}

TEST(Cli, HelpListsTheCommands) {
    ProgramFolder folder;
    const CliResult r = RunCli(folder, {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("rg7316-cli CUIT declaraciones")));
}

// A CUIT not written as one is wrong usage; one the host does not know, or refuses, a refusal
// that says why.
TEST(Cli, StartUpRefusalsExitOneAndAMalformedCuitIsWrongUsage) {
    // Each case pairs a CUIT with the expected exit code and a fragment of standard error: 1 marks
    // a refusal, 2 wrong usage.
    struct Caso {
        const char* cuit;
        int salida;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"20-12345678-6", 1, "Imposible localizar los datos del contribuyente 20-12345678-6"},
        {"30-54668997-9", 1, "Imposible localizar los datos del contribuyente 30-54668997-9"},
        {"30-50001091-3", 1, "el dígito verificador del CUIT no es correcto"},
        {"ABC", 2, "El CUIT ABC no es válido: escríbalo como NN-NNNNNNNN-N."},
        {"30-500010912", 2, "no es válido"},
    };
    ProgramFolder folder;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuit);
        // Here the CUIT is passed explicitly, in place of the one RunCli uses when none is given;
        // SCOPED_TRACE above names the CUIT of any failing case.
        const CliResult r = RunCli(folder, {QStringLiteral("declaraciones")}, QString::fromLatin1(c.cuit));
        EXPECT_EQ(r.exitCode, c.salida);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << r.err.toStdString();
    }
}

TEST(Cli, ListsTheDeclarationsOfACreatedDatabase) {
    ProgramFolder folder;
    ASSERT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).exitCode, 0);  // creates RG7316.mdb
    {
        // The header row is written straight into the database with SQL, so the listing is tested
        // apart from the declarar command; the CUIT is bound as a double.
        db::Database base = db::Database::open(folder.declarations(), password());
        base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                                "PatrimonioNeto) VALUES (?1, 2024, '00', '1', 'N', 1000)"),
                 {30500010912.0});
    }
    const CliResult r = RunCli(folder, {QStringLiteral("declaraciones")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The listing prints one line per header: period, sequence and kind, separated by tabs.
    EXPECT_EQ(r.out, QStringLiteral("2024\t00\t1\n"));
}

}  // namespace
