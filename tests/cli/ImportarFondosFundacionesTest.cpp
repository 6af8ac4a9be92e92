/*
 * Checks the importar command for kinds 2 and 3, unit holders and foundations, on a folder whose
 * declaration is made with kind 3 and holds fund 1 for 2024. Each test writes the given lines as a
 * Windows-1252 fixed-position file, runs the command for period 2024, and reads the stored rows
 * back through FilasDeConsulta. A rejected file is expected to exit with 1, print one log line per
 * error on standard output, and leave the table as it was.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/VolcadoTablas.h"

namespace {

using L = LineaPrueba;

struct ImportarOtrosTipos : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override {
        // The declaration is made with patrimonio 2500, and that figure comes back as the first
        // foundation's PatrimonioNeto.
        ASSERT_TRUE(CreoDeclaracionCli(folder, QStringLiteral("3"), 2500));
        db::Database base = db::Database::open(folder.declarations(), password());
        // Only fund 1 exists, so a unit holder naming fund 0002 is refused.
        base.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2024, 'UNO', 1)"),
                 {30500010912.0});
    }

    // Every call overwrites the same archivo.prn; extra options go between the period and the
    // path.
    CliResult importo(const QString& tipo, const QList<L>& lineas, const QStringList& extra = {}) {
        QStringList textos;
        for (const L& l : lineas) textos << l.texto();
        const QString ruta = dir.filePath(QStringLiteral("archivo.prn"));
        EscriboArchivo(ruta, Codifico(textos, Codigo::Windows1252));
        return RunCli(folder, QStringList{"importar", "--tipo", tipo, "--periodo", "2024"} + extra + QStringList{ruta});
    }
    // Opened after the run, so the rows are those the command committed.
    QStringList filas(const QString& sql) {
        db::Database base = db::Database::open(folder.declarations(), password());
        return FilasDeConsulta(base, sql);
    }
};

// Unit holders belong to a declaration of kind 1.
TEST_F(ImportarOtrosTipos, UnitHolders) {
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        // The fixture made a kind 3 declaration, so its header is switched in place instead of
        // making another declaration.
        base.execute(QStringLiteral("UPDATE Cabecera SET TipoInforme = '1'"));
    }
    CliResult r = importo("2", {L::cuotapartista(11), L::cuotapartista(12)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Proceso de importación finalizado.\nRegistros importados: 2\n"));
    r = importo("2", {L::cuotapartista(13).con(1, "0002"), L::cuotapartista(14)},
                {"--agregar"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("1\tN° DE FONDO(0002): NO HA SIDO DADO DE ALTA, CARGUELO MANUALMENTE POR LA "
                                    "PANTALLA 'DENOMINACION'.\n"));
    EXPECT_EQ(filas("SELECT NumeroDocumento, Edit FROM FonInvTitulares ORDER BY Edit"), (QStringList{"11|1", "12|2"}));
}

TEST_F(ImportarOtrosTipos, FoundationsTakeTheAmountsFromMontos) {
    // Only the first foundation receives the amounts: 2500 from the declaration plus -40, 500 and
    // 0 from --montos, while the second gets zeros. A negative first amount is accepted.
    CliResult r = importo("3", {L::fundacion(11), L::fundacion(12)}, {"--montos", "-40,500,0"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(filas("SELECT NumeroDocumento, PatrimonioNeto, PNActividadExenta, TotalesAnuales, TAActividadExenta "
                    "FROM Fundaciones ORDER BY rowid"),
              (QStringList{"11|2500|-40|500|0", "12|0|0|0|0"}));
    r = importo("3", {L::fundacion(13), L::fundacion(14).con(7, "01132020")},
                {"--montos", "1,2,3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("2\tFECHA DE INICIO DE LA FUNCION: EL VALOR ES ERRONEO.\n"
                                    "2\tEL TERMINO DEL MANDATO NO COINCIDE CON LA DIFERENCIA ENTRE LA FECHA DE CESE Y "
                                    "DE INICIO DE MANDATO.\n"));
    EXPECT_EQ(filas("SELECT NumeroDocumento FROM Fundaciones ORDER BY rowid"), (QStringList{"11", "12"}));
}

TEST_F(ImportarOtrosTipos, MissingOrNonNumericAmountsAreRefusedBeforeReading) {
    const struct {
        QStringList extra;
        const char* mensaje;
    } casos[] = {
        {{}, "Ingrese el importe de Patrimonio Neto con Actividad Exenta."},
        {{"--montos", "5"}, "Ingrese el importe de Ingresos Totales Anuales."},
        {{"--montos", "5,abc,0"}, "Ingrese el importe de Ingresos Totales Anuales."},
        {{"--montos", "5,-1,0"}, "Los Ingresos Totales Anuales no pueden ser menor a cero."},
        {{"--montos", "5,1,"}, "Ingrese el importe de Ingresos Totales Anuales con Actividad Exenta."},
    };
    // Each case stops at the first missing or wrong amount: none given, only one, a non-number
    // second, a negative second, and an empty third.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const CliResult r = importo("3", {L::fundacion(11)}, c.extra);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << r.err.toStdString();
    }
    // No case stored a row, because the amounts are checked before the file is read.
    EXPECT_TRUE(filas("SELECT * FROM Fundaciones").isEmpty());
    // --montos with kind 2 is wrong usage, exit 2, rather than a refusal.
    EXPECT_EQ(importo("2", {L::cuotapartista(11)}, {"--montos", "1,2,3"}).exitCode, 2);
}

}  // namespace
