/*
 * Runs the declarar, copiar and eliminar commands against an empty declarations database. Each
 * test checks that the command accepts and refuses in the same order, and with the same messages,
 * as the selection and copy screens. The fixture creates the database with a first declaraciones
 * run; tests then seed headers and detail rows with SQL and read them back by count or by single
 * value. The corro helper drives a list of cases. On refusals it matches standard error exactly,
 * on wrong usage only its prefix, and it requires empty standard output whenever the exit code is
 * not 0.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

// The fixture's CUIT, bound as a double in every insert and filter.
constexpr double kCuit = 30500010912.0;

// Patrimonio and the sca mark default to 150000 and N, so most cases name only the period, the
// sequence and the kind.
QStringList declarar(const QString& periodo, const QString& secuencia, const QString& tipo,
                     const QString& patrimonio = QStringLiteral("150000"), const QString& sca = QStringLiteral("N")) {
    return {QStringLiteral("declarar"), QStringLiteral("--periodo"), periodo, QStringLiteral("--secuencia"), secuencia,
            QStringLiteral("--tipo"), tipo, QStringLiteral("--sca"), sca, QStringLiteral("--patrimonio"), patrimonio};
}

struct Declarar : ::testing::Test {
    ProgramFolder folder;

    // The first declaraciones run creates the database file that base() then opens.
    void SetUp() override { ASSERT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).exitCode, 0); }

    db::Database base() { return db::Database::open(folder.declarations(), password()); }

    // Setting FechaGeneracion marks the declaration as generated; the rectification cases after
    // generada(2003) depend on it.
    void generada(int periodo) {
        base().run(QStringLiteral("UPDATE Cabecera SET FechaGeneracion = '13032025' WHERE PeriodoInformado = ?1"),
                   {periodo});
    }
    // Inserts rows holding only CUIT, period and an Edit numbered from 1, which is enough for the
    // count checks.
    void detalle(const char* tabla, int periodo, int filas) {
        db::Database b = base();
        for (int i = 0; i < filas; ++i)
            b.run(QStringLiteral("INSERT INTO %1 (CUIT, PeriodoInformado, Edit) VALUES (?1, ?2, ?3)").arg(tabla),
                  {kCuit, periodo, i + 1});
    }
    int filas(const char* tabla, int periodo) {
        return base()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2").arg(tabla),
                    {kCuit, periodo})
            .toInt();
    }
    QString declaraciones() { return RunCli(folder, {QStringLiteral("declaraciones")}).out; }
};

struct Caso {
    QStringList argumentos;
    int salida;
    QString error;  // the whole of standard error, for refusals
};

void corro(const ProgramFolder& folder, const QList<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const CliResult r = RunCli(folder, c.argumentos);
        EXPECT_EQ(r.exitCode, c.salida) << r.err.toStdString();
        // A refusal must match the whole of standard error, trailing newline included; wrong usage
        // is matched only on its start.
        if (c.salida == 1) {
            EXPECT_EQ(r.err, c.error);
        } else if (c.salida == 2) {
            EXPECT_TRUE(r.err.startsWith(c.error)) << r.err.toStdString();
        }
        // Any failing run must print nothing on standard output, where a successful run prints the
        // line of the declaration it stored.
        if (c.salida != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
}

// The checks of "Acep." on the selection screen, in their order, with their messages.
TEST_F(Declarar, AddsAndRefusesAsTheSelectionScreenDoes) {
    // Next year is computed at run time, so the too-late-period case holds in any year.
    const QString proximo = QString::number(QDate::currentDate().year() + 1);
    // Cases share the database in order: the 2003 original added by the seventh case is what
    // triggers the next three refusals (an existing presentation, an original not yet generated, a
    // period that already holds a process). A blank patrimonio is a refusal (1), not wrong usage.
    corro(folder,
          {{declarar("1949", "00", "1"), 1, "ERROR: El Año del período es erroneo.\n"},
           {declarar(proximo, "00", "1"), 1, "ERROR: El Período no puede ser mayor al Año actual.\n"},
           {declarar("20x4", "00", "1"), 2, "El período debe tener cuatro dígitos."},
           {declarar("2003", "00", "1", ""), 1, "ERROR!!!: Debe ingresar el importe\n"},
           {declarar("2003", "01", "1"), 1,
            "ERROR: No puede generar una presentación RECTIFICATIVA porque no existe una ORIGINAL.\n"},
           {declarar("2001", "01", "1"), 0, {}},
           {declarar("2003", "00", "1", "-2500", "S"), 0, {}},
           {declarar("2003", "00", "1"), 1, "ERROR: Está queriendo ingresar una presentación existente.\n"},
           {declarar("2003", "01", "1"), 1,
            "ERROR: No puede generar una presentación RECTIFICATIVA, ya que aún no generó la presentación anterior.\n"},
           {declarar("2003", "00", "3"), 1, "ERROR: Para este Período ya tiene un Proceso cargado.\n"}});
    // The listing is ordered by period, and none of the refused runs added a header.
    EXPECT_EQ(declaraciones(), QStringLiteral("2001\t01\t1\n2003\t00\t1\n"));
    const QVariant patrimonio = base().scalar(QStringLiteral("SELECT PatrimonioNeto FROM Cabecera WHERE PeriodoInformado = 2003"));
    // A negative patrimonio is stored as given.
    EXPECT_EQ(patrimonio.toDouble(), -2500);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT MarcaSociedad FROM Cabecera WHERE PeriodoInformado = 2003")).toString(),
              QStringLiteral("S"));

    // Generated, the original may be rectified by the next sequence only, which replaces its header.
    generada(2003);
    // Once 00 is generated, only sequence 01 may follow, and 02 is refused with the expected
    // sequence named.
    corro(folder, {{declarar("2003", "02", "1"), 1, "ERROR: La Secuencia del Período debe ser: 01\n"}});
    const CliResult r = RunCli(folder, declarar("2003", "01", "1"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // On success the command prints the header it stored; the 01 header replaces 00, leaving one
    // row for 2003.
    EXPECT_EQ(r.out, QStringLiteral("2003\t01\t1\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(declaraciones(), QStringLiteral("2001\t01\t1\n2003\t01\t1\n"));
    // With the rectification stored, a new original for 2003 is refused.
    corro(folder, {{declarar("2003", "00", "1"), 1,
                    "ERROR: No puede generar una presentación ORIGINAL, ya que existe RECTIFICATIVA.\n"}});
}

TEST_F(Declarar, WrongUsageWritesNothing) {
    // Each of these is caught as wrong usage, and the empty listing afterwards shows none of them
    // added a header; for example, a patrimonio of 13 characters exceeds the 12 allowed.
    corro(folder, {{declarar("2003", "00", "2"), 2, "--tipo debe ser 1"},
                   {declarar("2003", "0", "1"), 2, "La secuencia debe tener dos dígitos, de 00 a 09."},
                   {declarar("2003", "00", "1", "150000", "X"), 2, "--sca debe ser S o N"},
                   {declarar("2003", "00", "1", "1234567890123"), 2, "--patrimonio admite hasta 12 caracteres."},
                   {{"declarar", "--periodo", "2003", "--secuencia", "00", "--tipo", "1", "--sca", "N"}, 2,
                    "Falta la opción --patrimonio."}});
    EXPECT_EQ(declaraciones(), QString());
}

TEST_F(Declarar, CopiesAsTheCopyScreenDoes) {
    // Source set-up: a 2022 original with patrimonio 777 is generated and then rectified by 01
    // with 888; three Titulares and two Directores rows follow, and a kind-3 header in 2024 blocks
    // a copy to that year.
    ASSERT_EQ(RunCli(folder, declarar("2022", "00", "1", "777")).exitCode, 0);
    generada(2022);
    ASSERT_EQ(RunCli(folder, declarar("2022", "01", "1", "888")).exitCode, 0);
    detalle("Titulares", 2022, 3);
    detalle("Directores", 2022, 2);
    ASSERT_EQ(RunCli(folder, declarar("2024", "00", "3")).exitCode, 0);
    const QString proximo = QString::number(QDate::currentDate().year() + 1);
    const auto copiar = [](const QString& periodo, const QString& secuencia, const QString& destino) {
        return QStringList{"copiar", "--periodo", periodo, "--secuencia", secuencia, "--tipo", "1", "--a-periodo", destino};
    };
    // Refusals checked before any copy succeeds: an empty destination is wrong usage, next year is
    // too late, the same or an earlier year is refused, 2024 is taken by a process, the replaced
    // 00 sequence is no longer found, and a non-numeric patrimonio is refused.
    corro(folder,
          {{copiar("2022", "01", ""), 2, "El período de destino debe tener cuatro dígitos."},
           {copiar("2022", "01", proximo), 1, "ERROR: El Período que intenta generar no puede ser mayor al actual.\n"},
           {copiar("2022", "01", "2022"), 1, "ERROR: Está queriendo Copiar un Período con una Secuencia anterior.\n"},
           {copiar("2022", "01", "2021"), 1, "ERROR: El Período no puede ser anterior al que quiere Copiar.\n"},
           {copiar("2022", "01", "2024"), 1, "ERROR: Para este Período ya tiene un Proceso cargado.\n"},
           {copiar("2022", "00", "2023"), 1, "ERROR: No existe la declaración del período 2022, secuencia 00, tipo 1.\n"},
           {copiar("2022", "01", "2023") << "--patrimonio" << "12a", 1,
            "ERROR: Debe ingresar el Patrimonio Neto de Destino.\n"},
           {copiar("2022", "1", "2023"), 2, "La secuencia debe tener dos dígitos, de 00 a 09."}});
    // No refused copy wrote detail rows for 2023.
    EXPECT_EQ(filas("Titulares", 2023), 0);

    // The copy stores the destination as an original, sequence 00, and copies the detail rows
    // while keeping the source's.
    const CliResult r = RunCli(folder, copiar("2022", "01", "2023"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2023\t00\t1\n"));
    EXPECT_EQ(declaraciones(), QStringLiteral("2022\t01\t1\n2023\t00\t1\n2024\t00\t3\n"));
    EXPECT_EQ(filas("Titulares", 2023), 3);
    EXPECT_EQ(filas("Directores", 2023), 2);
    EXPECT_EQ(filas("Titulares", 2022), 3);
    // The net worth is the source's unless given.
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT PatrimonioNeto FROM Cabecera WHERE PeriodoInformado = 2023")).toDouble(), 888);
    // FechaGeneracion of the copy is 00000000, not carried from the generated source.
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT FechaGeneracion FROM Cabecera WHERE PeriodoInformado = 2023")).toString(),
              QStringLiteral("00000000"));
    corro(folder, {{copiar("2022", "01", "2023"), 1, "ERROR: El Período que intenta generar ya existe.\n"}});
    // Deleting the 2024 kind-3 header frees that period, and a copy given --patrimonio stores -5
    // instead of the source's 888.
    ASSERT_EQ(RunCli(folder, {"eliminar", "--periodo", "2024", "--secuencia", "00", "--tipo", "3", "--si"}).exitCode, 0);
    ASSERT_EQ(RunCli(folder, copiar("2022", "01", "2024") << "--patrimonio" << "-5").exitCode, 0);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT PatrimonioNeto FROM Cabecera WHERE PeriodoInformado = 2024")).toDouble(), -5);
}

TEST_F(Declarar, DeletesOnlyWithSiAndWithTheRowsOfItsPeriod) {
    ASSERT_EQ(RunCli(folder, declarar("2022", "00", "1")).exitCode, 0);
    ASSERT_EQ(RunCli(folder, declarar("2023", "00", "1")).exitCode, 0);
    for (const char* tabla : {"Titulares", "Directores", "FonInvTitulares"}) {
        detalle(tabla, 2022, 2);
        detalle(tabla, 2023, 2);
    }
    const QStringList eliminar{"eliminar", "--periodo", "2022", "--secuencia", "00", "--tipo", "1"};
    // Without --si nothing is deleted; period, sequence and kind must all match a stored header,
    // else the confirmed delete is refused.
    corro(folder, {{eliminar, 2, "eliminar borra la declaración y todas las filas de su período: confírmelo con --si."},
                   {QStringList(eliminar).replaceInStrings(QStringLiteral("2022"), QStringLiteral("2019")) << "--si", 1,
                    "ERROR: No existe la declaración del período 2019, secuencia 00, tipo 1.\n"},
                   {QStringList{"eliminar", "--periodo", "2022", "--secuencia", "00", "--tipo", "3", "--si"}, 1,
                    "ERROR: No existe la declaración del período 2022, secuencia 00, tipo 3.\n"}});
    EXPECT_EQ(declaraciones(), QStringLiteral("2022\t00\t1\n2023\t00\t1\n"));
    EXPECT_EQ(filas("Titulares", 2022), 2);

    // The confirmed delete removes the 2022 header and its rows in all three detail tables, while
    // every 2023 row stays.
    const CliResult r = RunCli(folder, QStringList(eliminar) << "--si");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Declaración eliminada: 2022\t00\t1\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(declaraciones(), QStringLiteral("2023\t00\t1\n"));
    for (const char* tabla : {"Titulares", "Directores", "FonInvTitulares"}) {
        EXPECT_EQ(filas(tabla, 2022), 0) << tabla;
        EXPECT_EQ(filas(tabla, 2023), 2) << tabla;
    }
}

}  // namespace
