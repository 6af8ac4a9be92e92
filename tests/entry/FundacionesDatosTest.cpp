/*
 * Exercises Fundaciones directly on a freshly created declarations database, with no screen
 * involved. Rows are built by autoridad, added with agrego, and read back through rowid and
 * amounts. One row of a declaration carries the four amounts, and the tests check where those
 * amounts go when rows are deleted or modified, or when moving them fails.
 */
#include <gtest/gtest.h>

#include "db/Creacion.h"
#include "db/Database.h"
#include "db/ReconstruyoIndices.h"
#include "entry/Fundaciones.h"
#include "support/Fixtures.h"

namespace {

constexpr double kCuit = 30500010912.0;
constexpr double kPeriodo = 2023;
constexpr double kPatrimonio = 1500000;

// Builds an authority row with document type 96 and the given number. Only with conImportes does
// it carry the four amounts, with the exempt net worth negative.
FilaFundacion autoridad(const char* nombre, double numeroDocumento, bool conImportes = false) {
    FilaFundacion f;
    f.codigoDocumento = 96;
    f.numeroDocumento = numeroDocumento;
    f.apellidoyNombre = QString::fromLatin1(nombre);
    f.denominacionCargo = 1;
    f.fechaInicio = 1012020;
    if (conImportes) {
        f.patrimonioNeto = kPatrimonio;
        f.pnActividadExenta = -300;
        f.totalesAnuales = 800;
        f.taActividadExenta = 70;
    }
    return f;
}

class FundacionesDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreoBaseDeclaraciones(folder_.declarations(), password(), folder_.appFolder() + QStringLiteral("QT820547.mdb"));
        // Opened after it is created; fundaciones_ was already constructed on base_ before this
        // runs.
        base_ = db::Database::open(folder_.declarations(), password());
    }

    qint64 rowid(const char* nombre) {
        return base_.scalar(QStringLiteral("SELECT rowid FROM Fundaciones WHERE ApellidoyNombre = ?"),
                            {QString::fromLatin1(nombre)})
            .toLongLong();
    }
    // Each row as name:PN/PNExenta/TA/TAExenta, in stored order.
    QString amounts() {
        // The amounts are cast to INTEGER so they print without decimals, e.g.
        // 'A:1500000/-300/800/70'.
        return base_
            .scalar(QStringLiteral(
                "SELECT group_concat(ApellidoyNombre || ':' || CAST(PatrimonioNeto AS INTEGER) || '/' || "
                "CAST(PNActividadExenta AS INTEGER) || '/' || CAST(TotalesAnuales AS INTEGER) || '/' || "
                "CAST(TAActividadExenta AS INTEGER), ' ') FROM (SELECT * FROM Fundaciones ORDER BY rowid)"))
            .toString();
    }

    ProgramFolder folder_;
    db::Database base_;
    // Declared after base_, so base_ is constructed first and can be passed to it.
    Fundaciones fundaciones_{base_, kCuit, kPeriodo};
};

TEST_F(FundacionesDatosTest, PendingWhileNoRowCarriesTheAmounts) {
    EXPECT_TRUE(fundaciones_.importesPendientes());
    fundaciones_.agrego(autoridad("SIN IMPORTES", 1));
    EXPECT_TRUE(fundaciones_.importesPendientes());
    FilaFundacion f = autoridad("IMPORTES QUE SUMAN CERO", 2);
    // -800 and 800 sum to 0, yet this row still counts as carrying amounts.
    f.pnActividadExenta = -800;
    f.totalesAnuales = 800;
    fundaciones_.agrego(f);
    EXPECT_FALSE(fundaciones_.importesPendientes()) << "amounts that add up to 0 are still amounts";
    // Another period of the same CUIT has no rows of its own, so it is still pending.
    EXPECT_TRUE(Fundaciones(base_, kCuit, 2022).importesPendientes());
    EXPECT_TRUE(fundaciones_.existeDocumento(96, 2));
    EXPECT_FALSE(fundaciones_.existeDocumento(96, 3));
}

TEST_F(FundacionesDatosTest, DeletingTheAmountsRowMovesTheAmountsToTheNextRow) {
    fundaciones_.agrego(autoridad("C", 30));
    fundaciones_.agrego(autoridad("A", 10, true));
    fundaciones_.agrego(autoridad("B", 20));
    Fundaciones(base_, kCuit, 2022).agrego(autoridad("OTRO PERIODO", 5));

    // B carries no amounts, so deleting it moves nothing.
    fundaciones_.elimino(rowid("B"), kPatrimonio);
    EXPECT_EQ(amounts(), QStringLiteral("C:0/0/0/0 A:1500000/-300/800/70 OTRO PERIODO:0/0/0/0"))
        << "deleting another row leaves the amounts row alone";

    // The next row in the grid's order (document type and number) is C; the net worth is the
    // declaration's as it stands now.
    fundaciones_.agrego(autoridad("D", 40));
    // After A, in document-number order, C (30) comes before D (40), so C takes the amounts, with
    // the net worth replaced by the 1600000 passed in.
    fundaciones_.elimino(rowid("A"), 1600000);
    EXPECT_EQ(amounts(), QStringLiteral("C:1600000/-300/800/70 OTRO PERIODO:0/0/0/0 D:0/0/0/0"));
    EXPECT_FALSE(fundaciones_.importesPendientes());

    // With no row left for the period, the amounts are pending again, while the other period's row
    // is untouched.
    fundaciones_.elimino(rowid("D"), kPatrimonio);
    fundaciones_.elimino(rowid("C"), kPatrimonio);
    EXPECT_EQ(amounts(), QStringLiteral("OTRO PERIODO:0/0/0/0"));
    EXPECT_TRUE(fundaciones_.importesPendientes());
}

TEST_F(FundacionesDatosTest, AFailureWhileMovingTheAmountsLeavesThemWhereTheyWere) {
    fundaciones_.agrego(autoridad("A", 10, true));
    fundaciones_.agrego(autoridad("B", 20));
    // The delete goes through; moving the amounts then fails.
    base_.execute(
        QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Fundaciones BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    // The delete and the move fail together: the exception leaves no transaction open, and A is
    // back with its amounts.
    EXPECT_THROW(fundaciones_.elimino(rowid("A"), kPatrimonio), db::DbError);
    EXPECT_FALSE(base_.inTransaction());
    EXPECT_EQ(amounts(), QStringLiteral("A:1500000/-300/800/70 B:0/0/0/0"));
}

TEST_F(FundacionesDatosTest, ModifyRewritesTheRowShown) {
    fundaciones_.agrego(autoridad("A", 10, true));
    fundaciones_.agrego(autoridad("B", 20));
    FilaFundacion b = autoridad("B2", 21);
    b.caracterAutoridad = 1;
    EXPECT_TRUE(fundaciones_.modifico(rowid("B"), b));
    EXPECT_EQ(amounts(), QStringLiteral("A:1500000/-300/800/70 B2:0/0/0/0"));
    EXPECT_EQ(base_.scalar(QStringLiteral("SELECT CaracterAutoridad FROM Fundaciones WHERE NumeroDocumento = 21")).toInt(), 1);
    // An unknown rowid is reported as false.
    EXPECT_FALSE(fundaciones_.modifico(9999, b));
}

}  // namespace
