/*
 * Tests the header and deletion functions of Declaraciones against a real declarations database.
 * ReglasCabecera checks a typed header against the saved ones, and GraboCabecera writes the
 * result. LeoCabeceras reads a CUIT's headers in grid order, and EliminoDeclaracion removes a
 * header with its kind's detail rows. Each test gets a fresh database, and helpers insert bare
 * headers and one row per detail table, so counts per table, CUIT and period show what was
 * touched. A last test checks FilaActual, which picks the grid row to select after a change.
 */
#include <gtest/gtest.h>

#include "db/Creacion.h"
#include "db/Database.h"
#include "declarations/Declaraciones.h"
#include "support/Fixtures.h"

using namespace declarations;

namespace {

constexpr double kCuit = 30500010912.0;
constexpr double kOtroCuit = 30600000004.0;
const QString kNombreLargo = QStringLiteral("COMPAÑÍA DE INVERSIONES DEL LITORAL SOCIEDAD ANONIMA");

// The deletion cases rely on the first five tables holding kind-1 detail and on Fundaciones
// holding kind-3 detail.
const QStringList kDetalle{QStringLiteral("Titulares"), QStringLiteral("Directores"), QStringLiteral("DatosGlobal"),
                           QStringLiteral("Fondo"),     QStringLiteral("FonInvTitulares"),
                           QStringLiteral("Fundaciones")};

struct DeclaracionesEnBase : ::testing::Test {
    ProgramFolder carpeta;
    db::Database base;

    void SetUp() override {
        CreoBaseDeclaraciones(carpeta.declarations(), password(), carpeta.appFolder() + QStringLiteral("QT820547.mdb"));
        base = db::Database::open(carpeta.declarations(), password());
    }

    // A minimal header: sequence 00, a fixed generation date and the given kind.
    void cabecera(double cuit, double periodo, const char* tipo) {
        base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, FechaGeneracion, TipoInforme) "
                                "VALUES (?1, ?2, '00', '15032004', ?3)"),
                 {cuit, periodo, QString::fromLatin1(tipo)});
    }

    // One row in every detail table for the CUIT and period.
    void detalle(double cuit, double periodo) {
        for (const QString& tabla : kDetalle)
            base.run(QStringLiteral("INSERT INTO %1 (CUIT, PeriodoInformado) VALUES (?1, ?2)").arg(tabla),
                     {cuit, periodo});
    }

    int contar(const QString& tabla, double cuit, double periodo) {
        return base
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2").arg(tabla),
                    {cuit, periodo})
            .toInt();
    }

    const CabeceraGuardada* buscar(const QList<CabeceraGuardada>& cabeceras, double periodo, const QString& tipo) {
        for (const CabeceraGuardada& c : cabeceras)
            if (c.periodo == periodo && c.tipoInforme == tipo) return &c;
        return nullptr;
    }

    // Checks the typed header against kCuit's saved headers with the date set to 10 Jan 2005. It
    // is written only if accepted; a refusal fails the test with the refusal's message.
    void acepto(const char* anio, const char* secuencia, const char* tipo) {
        const CandidatoCabecera candidato{QString::fromLatin1(anio), QString::fromLatin1(secuencia), true,
                                          QStringLiteral("5000"), QString::fromLatin1(tipo)};
        const AceptacionCabecera r = ReglasCabecera(QDate(2005, 1, 10), LeoCabeceras(base, kCuit)).acepto(candidato);
        ASSERT_TRUE(r.escritura) << r.rechazo->mensaje.toStdString();
        GraboCabecera(base, kCuit, kNombreLargo, *r.escritura);
    }
};

TEST_F(DeclaracionesEnBase, WritesHeadersAndReadsThemInGridOrder) {
    // Headers of another CUIT do not count for kCuit.
    EXPECT_FALSE(TieneCabeceras(base, kCuit));
    cabecera(kOtroCuit, 2003, "1");
    // Years go in out of order to show that LeoCabeceras sorts by period.
    acepto("2004", "00-Original", "1-P");
    acepto("2003", "00-Original", "3-F");
    acepto("2002", "00-Original", "1-P");
    EXPECT_TRUE(TieneCabeceras(base, kCuit));

    const QList<CabeceraGuardada> cabeceras = LeoCabeceras(base, kCuit);
    ASSERT_EQ(cabeceras.size(), 3);
    EXPECT_EQ(cabeceras[0].periodo, 2002);
    EXPECT_EQ(cabeceras[1].periodo, 2003);
    EXPECT_EQ(cabeceras[1].tipoInforme, QStringLiteral("3"));
    EXPECT_EQ(cabeceras[2].periodo, 2004);
    // The written header keeps only the code part of the labels (sequence 00, kind 1) and starts
    // with generation date 0. The name is stored cut to 25 characters.
    EXPECT_EQ(cabeceras[2].secuencia, QStringLiteral("00"));
    EXPECT_EQ(cabeceras[2].fechaGeneracion, QStringLiteral("0"));
    EXPECT_EQ(cabeceras[2].marcaSociedad, QStringLiteral("S"));
    EXPECT_EQ(cabeceras[2].patrimonioNeto, 5000);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Denominacion FROM Cabecera WHERE rowid = ?1"), {cabeceras[2].fila})
                  .toString(),
              kNombreLargo.left(25));
}

TEST_F(DeclaracionesEnBase, ARectifyingDeclarationReplacesTheHeaderItRectifies) {
    acepto("2003", "00-Original", "1-P");
    // Generated and signed meanwhile.
    base.run(QStringLiteral("UPDATE Cabecera SET FechaGeneracion = '15032004', ApyNFirma = 'PEREZ JUAN'"));
    acepto("2003", "01-Rectificativa", "1-P");

    const QList<CabeceraGuardada> cabeceras = LeoCabeceras(base, kCuit);
    // The rectifying 01 replaces the original instead of adding a second 2003 header. Its date is
    // reset to 0, but the signature stays.
    ASSERT_EQ(cabeceras.size(), 1);
    EXPECT_EQ(cabeceras[0].secuencia, QStringLiteral("01"));
    EXPECT_EQ(cabeceras[0].fechaGeneracion, QStringLiteral("0"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ApyNFirma FROM Cabecera")).toString(), QStringLiteral("PEREZ JUAN"));
}

TEST_F(DeclaracionesEnBase, DeletingRemovesTheDetailRowsOfItsKindForThePeriod) {
    struct Caso {
        const char* tipo;
        QStringList borradas;
    };
    // Kind 1 removes the first five detail tables, kind 3 removes only Fundaciones, and kind 2
    // removes none.
    const std::vector<Caso> casos{
        {"1", kDetalle.mid(0, 5)},
        {"3", {QStringLiteral("Fundaciones")}},
        {"2", {}},
    };
    // Each case uses a new period, 2001 to 2003, so leftovers from earlier cases do not affect the
    // counts.
    double periodo = 2000;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        ++periodo;
        // Headers of every kind share the period's detail rows.
        for (const char* tipo : {"1", "2", "3"}) cabecera(kCuit, periodo, tipo);
        cabecera(kOtroCuit, periodo, caso.tipo);
        detalle(kCuit, periodo);
        // Rows for another period and for another CUIT must survive every delete.
        detalle(kCuit, periodo + 100);
        detalle(kOtroCuit, periodo);

        const QString tipo = QString::fromLatin1(caso.tipo);
        const QList<CabeceraGuardada> antes = LeoCabeceras(base, kCuit);
        const CabeceraGuardada* elegida = buscar(antes, periodo, tipo);
        ASSERT_TRUE(elegida);
        EliminoDeclaracion(base, kCuit, *elegida);

        const QList<CabeceraGuardada> quedan = LeoCabeceras(base, kCuit);
        // Only the chosen kind's header disappears; the other kinds' headers for the same period
        // remain.
        for (const char* otro : {"1", "2", "3"})
            EXPECT_EQ(buscar(quedan, periodo, QString::fromLatin1(otro)) != nullptr, tipo != QLatin1String(otro)) << otro;
        EXPECT_EQ(contar(QStringLiteral("Cabecera"), kOtroCuit, periodo), 1);
        for (const QString& tabla : kDetalle) {
            SCOPED_TRACE(tabla.toStdString());
            EXPECT_EQ(contar(tabla, kCuit, periodo), caso.borradas.contains(tabla) ? 0 : 1);
            EXPECT_EQ(contar(tabla, kCuit, periodo + 100), 1);
            EXPECT_EQ(contar(tabla, kOtroCuit, periodo), 1);
        }
    }
}

TEST_F(DeclaracionesEnBase, AFailedDeleteLeavesEverything) {
    cabecera(kCuit, 2003, "1");
    detalle(kCuit, 2003);
    // The last table of the kind cannot be reached, so the delete fails after the others.
    base.execute(QStringLiteral("DROP TABLE FonInvTitulares"));
    // The delete throws the database error and must roll back: no open transaction, the header
    // still present, and the four tables processed before the failure still holding their row.
    EXPECT_THROW(EliminoDeclaracion(base, kCuit, LeoCabeceras(base, kCuit).front()), db::DbError);
    EXPECT_FALSE(base.inTransaction());
    EXPECT_EQ(LeoCabeceras(base, kCuit).size(), 1);
    for (const QString& tabla : kDetalle.mid(0, 4)) EXPECT_EQ(contar(tabla, kCuit, 2003), 1) << tabla.toStdString();
}

TEST(FilaActual, TheRowJustMadeOrTheNearestRemaining) {
    const auto fila = [](double periodo, const char* tipo, const char* secuencia) {
        CabeceraGuardada c;
        c.periodo = periodo;
        c.tipoInforme = QString::fromLatin1(tipo);
        c.secuencia = QString::fromLatin1(secuencia);
        return c;
    };
    const QList<CabeceraGuardada> grilla{fila(2002, "1", "00"), fila(2003, "1", "01"), fila(2003, "3", "00"),
                                         fila(2005, "1", "00")};
    struct Caso {
        const char* nombre;
        QList<CabeceraGuardada> filas;
        ClaveDeclaracion buscada;
        int esperada;
    };
    // A key that is found gives its own index. A missing key gives the index it would have held: 1
    // and 0 for the middle and first deletions, and for the last deletion 3, limited to the last
    // row, 2. An empty grid gives -1.
    const std::vector<Caso> casos{
        {"added", grilla, {2003, "3", "00"}, 2},
        {"rectified", grilla, {2003, "1", "01"}, 1},
        {"deleted in the middle", {grilla[0], grilla[2], grilla[3]}, {2003, "1", "01"}, 1},
        {"deleted the first", {grilla[1], grilla[2], grilla[3]}, {2002, "1", "00"}, 0},
        {"deleted the last", grilla.mid(0, 3), {2005, "1", "00"}, 2},
        {"deleted the only one", {}, {2005, "1", "00"}, -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(FilaActual(caso.filas, caso.buscada), caso.esperada);
    }
}

}  // namespace
