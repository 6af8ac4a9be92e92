/*
 * Checks that the CLI commands "verificar" and "generar" agree on the same declaration.
 * Acuerdo::compruebo reopens the declaration database and calls reinicio. It then adds the kind's
 * baseline rows, applies a case's SQL statements and closes the database. Next it runs both
 * commands on that folder and compares their exit codes and messages. The first test uses
 * hand-made cases with an expected outcome each; the second uses 30 random declarations from a
 * fixed seed and only requires both outcomes to occur.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

#include "DeclaracionPrueba.h"
#include "support/Cli.h"

// "verificar" exits 0 exactly when "generar" writes the presentation, and whatever "generar"
// refuses is among the lines "verificar" lists: over odd declarations made by hand and over
// random ones from a seeded generator.
namespace {

// Arguments for verificar on period 2024 and the given kind.
QStringList verificar(const QString& tipo) { return {"verificar", "--periodo", "2024", "--tipo", tipo}; }

// Arguments for generar with a fixed place, signer, role and office 101, so a refusal can come
// only from the declaration's data.
QStringList generar(const QString& tipo) {
    return {"generar", "--periodo", "2024", "--tipo", tipo, "--lugar", "Buenos Aires", "--firmante", "PEREZ JUAN",
            "--caracter", "PRESIDENTE", "--dependencia", "101"};
}

// Collapses each run of CR, LF or tab into one space. For example "A\r\nB" and "A\tB" both become
// "A B", so the same message laid out differently in the two outputs still matches.
QString plano(QString texto) {
    texto.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    return texto;
}

struct Caso {
    std::string nombre;
    // Passed to Acuerdo and used to choose between the two declarations, uno and tres.
    QString tipo;            // "1" or "3"
    QStringList sentencias;  // run on the clean declaration of that kind
    bool genera;             // what both commands must answer
};

class Acuerdo {
public:
    // Both commands on the declaration made by the statements; returns whether it was generated.
    bool compruebo(DeclaracionPrueba& d, const QStringList& sentencias) {
        d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());
        d.reinicio();
        // Kind 3 gets one foundation authority with FechaCese 0.0; any other kind gets the
        // partnership rows from cargoPartSocSinProblemas.
        if (tipo_ == QLatin1String("3")) {
            QVariantMap autoridad = d.fundacion(QStringLiteral("FUNDADOR UNO"));
            autoridad.insert(QStringLiteral("FechaCese"), 0.0);
            d.inserto(QStringLiteral("Fundaciones"), autoridad);
        } else {
            d.cargoPartSocSinProblemas();
        }
        for (const QString& s : sentencias) d.ctx.BaseDeclaraciones.execute(s);
        d.ctx.BaseDeclaraciones.close();

        const CliResult v = RunCli(d.folder(), verificar(tipo_));
        const CliResult g = RunCli(d.folder(), generar(tipo_));
        // Any exit code other than 0 or 1, such as 2 for wrong usage, fails the test.
        EXPECT_TRUE(v.exitCode == 0 || v.exitCode == 1) << v.err.toStdString();
        EXPECT_TRUE(g.exitCode == 0 || g.exitCode == 1) << g.err.toStdString();
        // The agreement itself: verificar succeeds exactly when generar does.
        EXPECT_EQ(v.exitCode == 0, g.exitCode == 0)
            << "verificar:\n" << v.out.toStdString() << v.err.toStdString() << "generar:\n" << g.err.toStdString();
        // On a refusal, some line of verificar's output must appear in generar's stderr. Only the
        // part from the fourth tab-separated field onward is compared, and both sides are
        // flattened first.
        if (g.exitCode == 1) {
            bool listada = false;
            for (const QString& linea : v.out.split('\n', Qt::SkipEmptyParts))
                listada = listada || plano(g.err).contains(plano(linea.section('\t', 3)));
            EXPECT_TRUE(listada) << "generar:\n" << g.err.toStdString() << "verificar:\n" << v.out.toStdString();
        }
        // True only when generar exited 0, so tests can compare it with Caso::genera or count
        // successes.
        return g.exitCode == 0;
    }

    // Set by aggregate initialization, as in Acuerdo a{caso.tipo}.
    QString tipo_;
};

TEST(CliAcuerdoTest, OddDeclarationsMadeByHand) {
    // The holder and unit-holder templates touch only rows with Edit = 2. The Directores and
    // Fundaciones templates update every row.
    const QString t = QStringLiteral("UPDATE Titulares SET %1 WHERE Edit = 2");
    const QString r = QStringLiteral("UPDATE Directores SET %1");
    const QString c = QStringLiteral("UPDATE FonInvTitulares SET %1 WHERE Edit = 2");
    const QString f = QStringLiteral("UPDATE Fundaciones SET %1");
    // Inserts one DatosGlobal row per Cabecera row. "two global rows" runs it twice to produce a
    // duplicate.
    const QString global = QStringLiteral(
        "INSERT INTO DatosGlobal (CUIT, PeriodoInformado, CantidadAcciones, PorcentajeParticipacion, ValorNominal, "
        "Valuacion, SaldoAcreedores) SELECT CUIT, PeriodoInformado, 10, 0, 1, 1, 0 FROM Cabecera");
    const std::vector<Caso> casos = {
        {"clean", "1", {}, true},
        {"holder without fund number", "1", {c.arg("NroFondo = NULL")}, false},
        {"holder fund as text", "1", {c.arg("NroFondo = 'uno'")}, false},
        {"fund number as text", "1", {"UPDATE Fondo SET Numero = 'x'"}, false},
        {"text in nominal value", "1", {t.arg("ValorNominal = 'abcdefghijklmnop'")}, false},
        {"blank inside valuation", "1", {t.arg("Valuacion = '1 234'")}, false},
        {"number wider than its field", "1", {t.arg("ValorNominal = 1e13")}, false},
        {"representative with a wrong check digit", "1", {r.arg("NumeroDocumento = 20123456780")}, false},
        {"unit holder with a wrong check digit", "1", {c.arg("CodigoDocumento = 80, NumeroDocumento = 20123456780")}, false},
        {"document type not listed", "1", {t.arg("CodigoDocumento = 55")}, false},
        {"representative character not listed", "1", {r.arg("CodigoCaracter = 12")}, false},
        {"province not listed", "1", {t.arg("Provincia = 15")}, false},
        {"character and entity not listed", "1", {t.arg("TipoPersona = 'J', Caracter = 9, Entidad = 999")}, false},
        {"fund without name", "1", {"UPDATE Fondo SET Nombre = ''"}, false},
        {"one global row", "1", {global}, true},
        {"two global rows", "1", {global, global}, false},
        {"mandate before the minimum date", "1", {r.arg("FechaVtoMandato = 31121949")}, false},
        {"a header of each kind", "1",
         {"INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, PatrimonioNeto) "
          "SELECT CUIT, PeriodoInformado, '00', '3', 'N', 0 FROM Cabecera"},
         false},
        {"foundation", "3", {}, true},
        {"foundation amounts all zero", "3",
         {f.arg("PatrimonioNeto = 0, PNActividadExenta = 0, TotalesAnuales = 0, TAActividadExenta = 0")}, true},
        {"foundation position not listed", "3", {f.arg("DenominacionCargo = 0")}, false},
        {"foundation start before the minimum date", "3", {f.arg("FechaInicio = 1011940")}, false},
        {"foundation authority with a wrong check digit", "3",
         {f.arg("codigoDocumento = 80, NumeroDocumento = 20123456780")}, false},
    };
    // Both declarations are built once and closed, then reused by every case through compruebo.
    DeclaracionPrueba uno(QStringLiteral("1"));
    DeclaracionPrueba tres(QStringLiteral("3"));
    uno.ctx.BaseDeclaraciones.close();
    tres.ctx.BaseDeclaraciones.close();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Acuerdo a{caso.tipo};
        EXPECT_EQ(a.compruebo(caso.tipo == QLatin1String("3") ? tres : uno, caso.sentencias), caso.genera);
    }
}

// Random odd values in random columns of the clean declaration; the seed makes the set the same
// every run.
TEST(CliAcuerdoTest, RandomOddDeclarations) {
    // tablas and columnas are parallel: columnas[t] lists the columns that may be changed in
    // tablas[t].
    const QStringList tablas{QStringLiteral("Titulares"), QStringLiteral("Directores"), QStringLiteral("Fondo"),
                             QStringLiteral("FonInvTitulares")};
    const QList<QStringList> columnas{
        {"TipoPersona", "Caracter", "Entidad", "CodigoDocumento", "NumeroDocumento", "Provincia", "CodPost",
         "ApellidoyNombre", "CantidadAcciones", "PorcentajeParticipacion", "ValorNominal", "Valuacion", "SaldoAcreedores"},
        {"CodigoDocumento", "NumeroDocumento", "Provincia", "CodPost", "CodigoCaracter", "FechaVtoMandato", "Numero"},
        {"Numero", "Nombre"},
        {"NroFondo", "CodigoDocumento", "NumeroDocumento", "Provincia", "CuotaParte", "ValorNominal", "Calle"},
    };
    // Each value is inserted verbatim as SQL text, so NULL, quoted strings and bare numbers all
    // reach the columns as written.
    const QStringList valores{"NULL", "''", "'abc'", "'1 234'", "-1", "0", "1", "2", "15", "55", "99", "999",
                              "1e13", "20123456780", "20123456786", "'J'", "'F'", "31121949", "12.345"};
    // The fixed seed makes the same 30 declarations each run, so a failure reproduces.
    std::mt19937 azar(7316);
    // Returns a value in [0, n) by modulo. For example, uno(3) gives 0 to 2, so each declaration
    // gets 1 to 3 changes.
    const auto uno = [&azar](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    DeclaracionPrueba d(QStringLiteral("1"));
    d.ctx.BaseDeclaraciones.close();
    int generadas = 0;
    constexpr int kDeclaraciones = 30;
    for (int i = 0; i < kDeclaraciones; ++i) {
        QStringList sentencias;
        for (int cambios = 1 + uno(3); cambios > 0; --cambios) {
            const int t = uno(tablas.size());
            // Each change updates only the row with the smallest rowid of the chosen table.
            sentencias << QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = (SELECT min(rowid) FROM %1)")
                              .arg(tablas[t], columnas[t][uno(columnas[t].size())], valores[uno(valores.size())]);
        }
        // The trace prints the exact statements, so a failing random case can be rebuilt by hand.
        SCOPED_TRACE(sentencias.join("; ").toStdString());
        Acuerdo a{QStringLiteral("1")};
        generadas += a.compruebo(d, sentencias) ? 1 : 0;
    }
    // The set holds both kinds of answer.
    EXPECT_GT(generadas, 0);
    EXPECT_LT(generadas, kDeclaraciones);
}

}  // namespace
