/*
 * Checks the commands that manage the host's informants list, which run without an informant CUIT
 * before the command name. The corro helper passes the first word in the argument that RunCli
 * takes as the CUIT elsewhere, as the declaraciones call shows. The table test runs add, modify,
 * list and remove calls in sequence on one folder, so each case depends on the earlier ones. The
 * other tests check that an added informant can be opened, that missing host databases are created
 * except on a usage error, and what the help says.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

// These commands take no informant CUIT before their name.
CliResult corro(const ProgramFolder& folder, const QStringList& argumentos) {
    // argumentos must not be empty, since first() is taken from it.
    return RunCli(folder, argumentos.mid(1), argumentos.first());
}

const QString kDemo = QStringLiteral(
    "30-50001091-2\tEMPRESA DE PRUEBA S.A.\tAV. DE MAYO 1200, CIUDAD AUTONOMA (1085), CAPITAL FEDERAL\n");
// The expected listing after the successful add. Lower-case input is upper-cased, number 50
// follows the street, the postal code c1005aab becomes C1005AAB, and province 0 shows as CAPITAL
// FEDERAL.
const QString kPena = QStringLiteral("30-54668997-9\tPEÑA HNOS\tFLORIDA 50, CABA (C1005AAB), CAPITAL FEDERAL\n");
// After modifying, " Rosario " is trimmed and upper-cased, and province 12 shows as SANTA FE.
const QString kPenaRosario = QStringLiteral("30-54668997-9\tPEÑA HNOS\tFLORIDA 50, ROSARIO (C1005AAB), SANTA FE\n");

// The name, street and locality every add here carries; mas goes after them, so mid(0, 7) drops
// exactly --localidad and its value.
QStringList agregar(const QString& cuit, const QStringList& mas = {}) {
    return QStringList{QStringLiteral("informante"), QStringLiteral("agregar"), cuit, QStringLiteral("--nombre"),
                       QStringLiteral("Peña hnos"), QStringLiteral("--calle"), QStringLiteral("florida"),
                       QStringLiteral("--localidad"), QStringLiteral("caba")} +
           mas;
}

// One call after another on the same host, each with its exit status and exact output: standard
// output for what was done, standard error for a refusal (nothing else there), or the start of
// the usage message.
TEST(InformantesCli, AddModifyRemoveAndTheirRefusals) {
    struct Caso {
        QStringList argumentos;
        int salida;
        QString texto;
    };
    // Number, postal code and province, given only to the add that succeeds.
    const QStringList datos{QStringLiteral("--numero"), QStringLiteral("50"), QStringLiteral("--codpost"),
                            QStringLiteral("c1005aab"), QStringLiteral("--provincia"), QStringLiteral("0")};
    // The refused adds come before the successful one, so they see only the demo informant: a
    // wrong check digit (…-8 versus …-9), a CUIT starting 20, and the demo CUIT without dashes,
    // which is still found. Province 77 is a refusal with exit 1, while sf is wrong usage with
    // exit 2. An empty locality after modifying is refused with exit 1.
    const QList<Caso> casos = {
        {{QStringLiteral("informantes")}, 0, kDemo},
        {agregar(QStringLiteral("30-54668997-8")), 1,
         QStringLiteral("ERROR: El dígito verificador del CUIT no es correcto: revise el número e ingréselo nuevamente.\n")},
        {agregar(QStringLiteral("20-12345678-6")), 1,
         QStringLiteral("ERROR: Este Aplicativo permite solamente el ingreso de Personas Jurídicas. Ingrese el CUIT de "
                        "la empresa: sus dos primeros dígitos son 30 o más.\n")},
        {agregar(QStringLiteral("30500010912")), 1,
         QStringLiteral("ERROR: El CUIT 30-50001091-2 ya está en la lista de informantes, como EMPRESA DE PRUEBA S.A.: "
                        "para cambiar sus datos, modifíquelo.\n")},
        {agregar(QStringLiteral("30-54668997-9"), {QStringLiteral("--provincia"), QStringLiteral("77")}), 1,
         QStringLiteral("ERROR: La provincia 77 no está en la tabla de provincias: elija una de la tabla (por ejemplo 0, "
                        "CAPITAL FEDERAL).\n")},
        {agregar(QStringLiteral("30-54668997-9"), {QStringLiteral("--provincia"), QStringLiteral("sf")}), 2,
         QStringLiteral("--provincia lleva el código de la provincia")},
        {agregar(QStringLiteral("3054668")), 2, QStringLiteral("El CUIT 3054668 no es válido")},
        {agregar(QStringLiteral("30-54668997-9"), {QStringLiteral("--piso"), QStringLiteral("3")}), 2,
         QStringLiteral("Opción desconocida: --piso")},
        {agregar(QStringLiteral("30-54668997-9")).mid(0, 7), 2, QStringLiteral("Falta la opción --localidad.")},
        {{QStringLiteral("informante"), QStringLiteral("agregar"), QStringLiteral("--nombre"), QStringLiteral("X")}, 2,
         QStringLiteral("Falta el CUIT del informante.")},
        {agregar(QStringLiteral("30-54668997-9"), datos), 0, kPena},
        {{QStringLiteral("informante"), QStringLiteral("modificar"), QStringLiteral("30-54668997-9")}, 2,
         QStringLiteral("modificar necesita al menos una de las opciones")},
        {{QStringLiteral("informante"), QStringLiteral("modificar"), QStringLiteral("30-70707070-2"),
          QStringLiteral("--nombre"), QStringLiteral("X")},
         1, QStringLiteral("ERROR: El CUIT 30-70707070-2 no está en la lista de informantes: revise el número.\n")},
        {{QStringLiteral("informante"), QStringLiteral("modificar"), QStringLiteral("30546689979"),
          QStringLiteral("--localidad"), QStringLiteral(""), QStringLiteral("--provincia"), QStringLiteral("12")},
         1, QStringLiteral("ADVERTENCIA: Ingrese la localidad del domicilio del informante.\n")},
        {{QStringLiteral("informante"), QStringLiteral("modificar"), QStringLiteral("30546689979"),
          QStringLiteral("--localidad"), QStringLiteral(" Rosario "), QStringLiteral("--provincia"), QStringLiteral("12")},
         0, kPenaRosario},
        {{QStringLiteral("informantes")}, 0, kDemo + kPenaRosario},
        {{QStringLiteral("informante"), QStringLiteral("quitar"), QStringLiteral("30-54668997-9")}, 2,
         QStringLiteral("quitar saca al informante de la lista (sus declaraciones quedan): confírmelo con --si.")},
        {{QStringLiteral("informante"), QStringLiteral("quitar"), QStringLiteral("30-54668997-9"), QStringLiteral("--si")},
         0, QStringLiteral("Informante quitado: ") + kPenaRosario},
        {{QStringLiteral("informante"), QStringLiteral("quitar"), QStringLiteral("30-54668997-9"), QStringLiteral("--si")},
         1, QStringLiteral("ERROR: El CUIT 30-54668997-9 no está en la lista de informantes: revise el número.\n")},
        {{QStringLiteral("informante")}, 2, QStringLiteral("Falta la acción de informante: agregar, modificar o quitar.")},
        {{QStringLiteral("informante"), QStringLiteral("borrar"), QStringLiteral("30-50001091-2")}, 2,
         QStringLiteral("Acción de informante desconocida: borrar")},
        {{QStringLiteral("informantes"), QStringLiteral("todos")}, 2, QStringLiteral("Argumento inesperado: todos")},
        {{QStringLiteral("informantes")}, 0, kDemo},
    };
    // One folder for every case, so the list carries over from one case to the next.
    ProgramFolder folder;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const CliResult r = corro(folder, c.argumentos);
        EXPECT_EQ(r.exitCode, c.salida) << r.err.toStdString();
        // Exit 0 needs exact standard output and an empty error; exit 1 needs exact error text and
        // empty output; exit 2 only checks how the error begins, followed by the usage text.
        if (c.salida == 0) {
            EXPECT_EQ(r.out, c.texto);
            EXPECT_EQ(r.err, QString());
        } else if (c.salida == 1) {
            EXPECT_EQ(r.err, c.texto);
            EXPECT_EQ(r.out, QString());
        } else {
            EXPECT_TRUE(r.err.startsWith(c.texto)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("rg7316-cli informante quitar CUIT --si")));  // then --help
        }
    }
}

// The program started for an informant the command line added finds it.
TEST(InformantesCli, TheProgramStartsForAnAddedInformant) {
    ProgramFolder folder;
    // Added with only name, street and locality, without the optional number, postal code and
    // province.
    ASSERT_EQ(corro(folder, agregar(QStringLiteral("30-54668997-9"))).exitCode, 0);
    // The added CUIT goes in RunCli's CUIT argument, where corro puts the command name.
    const CliResult r = RunCli(folder, {QStringLiteral("declaraciones")}, QStringLiteral("30-54668997-9"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(InformantesCli, MakesTheHostDatabasesWhenMissingButNotOnWrongUsage) {
    ProgramFolder folder;
    // Both host databases are removed, and the usage error that follows must not recreate
    // vesk.mdb.
    for (const char* base : {"vesk.mdb", "sistema.mdb"}) ASSERT_TRUE(QFile::remove(folder.root() + QLatin1String(base)));
    EXPECT_EQ(corro(folder, {QStringLiteral("informante"), QStringLiteral("agregar")}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(folder.root() + QStringLiteral("vesk.mdb")));

    // A plain listing then creates both databases and prints nothing, not even the demo informant.
    const CliResult r = corro(folder, {QStringLiteral("informantes")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    for (const char* base : {"vesk.mdb", "sistema.mdb"}) {
        SCOPED_TRACE(base);
        // Each one opens with the test password, so each was created as a database rather than as
        // an empty file.
        EXPECT_NO_THROW(db::Database::open(folder.root() + QLatin1String(base), password()));
    }
}

TEST(InformantesCli, HelpSaysHowTheirCommandLineReads) {
    ProgramFolder folder;
    const CliResult r = RunCli(folder, {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("sin CUIT antes del comando")));
    // The help shows each command's line with no CUIT before it, the list and remove lines ending
    // there.
    for (const char* linea : {"  rg7316-cli informantes\n", "  rg7316-cli informante agregar CUIT --nombre N",
                              "  rg7316-cli informante modificar CUIT", "  rg7316-cli informante quitar CUIT --si\n"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(linea))) << linea;
}

}  // namespace
