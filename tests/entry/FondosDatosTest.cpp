/*
 * Runs the Fondos and Cuotapartistas stores against a freshly created declarations database,
 * covering fund numbering, holder Edit numbering, the duplicate-document test, modify and delete
 * by rowid, and that deleting a fund is all-or-nothing. Each store is bound to one CUIT and
 * period, and tests add rows under another period or CUIT to show those rows are left aside.
 * Helpers read the tables back in rowid order as compact number:name strings.
 */
#include <gtest/gtest.h>

#include "db/Creacion.h"
#include "db/Database.h"
#include "db/ReconstruyoIndices.h"
#include "entry/Cuotapartistas.h"
#include "entry/Fondos.h"
#include "support/Fixtures.h"

namespace {

// The declaration under test; other tests use period 2022 or a different CUIT as neighbouring
// declarations.
constexpr double kCuit = 30500010912.0;
constexpr double kPeriodo = 2023;

// A holder row in which only name and document number vary, the other fields fixed.
FilaCuotapartista holder(const char* nombre, double numeroDocumento) {
    FilaCuotapartista f;
    f.codigoDocumento = 96;
    f.numeroDocumento = numeroDocumento;
    f.apellidoyNombre = QString::fromLatin1(nombre);
    f.calle = QStringLiteral("RIVADAVIA");
    f.numero = QStringLiteral("100");
    f.provincia = 1;
    f.cuotaParte = 10;
    f.valorNominal = 100;
    return f;
}

class FondosDatosTest : public ::testing::Test {
protected:
    // The database file is created from the template and its indexes rebuilt before it is opened
    // into base_.
    void SetUp() override {
        CreoBaseDeclaraciones(folder_.declarations(), password(), folder_.appFolder() + QStringLiteral("QT820547.mdb"));
        ReconstruyoIndices(folder_.declarations(), password());
        base_ = db::Database::open(folder_.declarations(), password());
    }

    double edit(const char* nombre) {
        return base_.scalar(QStringLiteral("SELECT Edit FROM FonInvTitulares WHERE ApellidoyNombre = ?"),
                            {QString::fromLatin1(nombre)})
            .toDouble();
    }
    QString holders() {
        // NroFondo is cast to INTEGER so numbers print as 1 rather than 1.0; ordering by rowid
        // gives the order rows were inserted.
        return base_
            .scalar(QStringLiteral("SELECT group_concat(CAST(NroFondo AS INTEGER) || ':' || ApellidoyNombre, ' ') FROM "
                                   "(SELECT NroFondo, ApellidoyNombre FROM FonInvTitulares ORDER BY rowid)"))
            .toString();
    }
    QString funds() {
        return base_
            .scalar(QStringLiteral("SELECT group_concat(CAST(Numero AS INTEGER) || ':' || Nombre, ' ') FROM "
                                   "(SELECT Numero, Nombre FROM Fondo ORDER BY rowid)"))
            .toString();
    }
    qint64 fundRowid(double numero) {
        return base_.scalar(QStringLiteral("SELECT rowid FROM Fondo WHERE Numero = ? AND PeriodoInformado = ?"),
                            {numero, kPeriodo})
            .toLongLong();
    }

    // The stores below are constructed with base_ before SetUp opens the database into it; tests
    // use them only after SetUp.
    ProgramFolder folder_;
    db::Database base_;
    Fondos fondos_{base_, kCuit, kPeriodo};
    Cuotapartistas cuotapartistas_{base_, kCuit, kPeriodo};
};

TEST_F(FondosDatosTest, FundsNumberedAfterTheHighestAndTheLastNumberReused) {
    EXPECT_EQ(fondos_.agrego(QStringLiteral("Renta fija ")), 1);
    EXPECT_EQ(fondos_.agrego(QStringLiteral("Acciones")), 2);
    EXPECT_EQ(funds(), QStringLiteral("1:RENTA FIJA  2:ACCIONES")) << "upper case, not trimmed";
    // A fund of another period does not count toward this declaration's numbers.
    Fondos(base_, kCuit, 2022).agrego(QStringLiteral("Otro periodo"));
    fondos_.elimino(fundRowid(2));
    // Deleting the highest number frees it: the next fund takes the highest remaining plus one,
    // here 1 + 1.
    EXPECT_EQ(fondos_.agrego(QStringLiteral("Nuevo")), 2);
    fondos_.elimino(fundRowid(1));
    // With only fund 2 left the next is 3; the gap at 1 is not filled.
    EXPECT_EQ(fondos_.agrego(QStringLiteral("Tercero")), 3) << "other funds keep their numbers";
    ASSERT_EQ(fondos_.lista().size(), 2);
    EXPECT_EQ(fondos_.lista().at(0).numero, 2);
}

// The first holder of a fund gets 1 even when other funds have holders; later ones continue
// from the highest Edit of the whole declaration.
TEST_F(FondosDatosTest, EditNumbering) {
    Cuotapartistas(base_, kCuit, 2022).agrego(1, holder("OTRO PERIODO", 9));
    struct Paso {
        double fondo;
        const char* nombre;
        double edit;
    };
    // Trace: A, B and C in fund 1 get 1 to 3; D is the first holder of fund 120 and gets 1; E
    // continues from the declaration's highest, 3, and gets 4; F back in fund 1 gets 5. The 2022
    // holder is never counted.
    const Paso pasos[] = {{1, "A", 1}, {1, "B", 2}, {1, "C", 3}, {120, "D", 1}, {120, "E", 4}, {1, "F", 5}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        // The document number is derived from the expected Edit so every holder is distinct.
        EXPECT_EQ(cuotapartistas_.agrego(p.fondo, holder(p.nombre, 1000 + p.edit)), p.edit);
    }
    EXPECT_EQ(base_.scalar(QStringLiteral("SELECT NroFondo FROM FonInvTitulares WHERE ApellidoyNombre = 'E'")).toDouble(),
              120);
}

// The highest Edit is found fund by fund, whichever fund holds it; other declarations aside.
TEST_F(FondosDatosTest, HighestEditOfTheDeclarationAcrossFunds) {
    // An empty declaration gives 0.
    EXPECT_EQ(MayorEditCuotapartistas(base_, kCuit, kPeriodo), 0);
    struct Fila {
        double cuit;
        double periodo;
        QVariant fondo;
        double edit;
    };
    // Writes rows directly, a null fund included, so Edit values can be set without going through
    // agrego.
    const auto inserto = [&](const Fila& f) {
        base_.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, Edit) "
                                 "VALUES (?1, ?2, ?3, ?4)"),
                  {f.cuit, f.periodo, f.fondo, f.edit});
    };
    // The highest, 40, sits in fund 5 between funds 1 and 9; 900 and 800 belong to another period
    // and another CUIT and must not count.
    for (const Fila& f : {Fila{kCuit, kPeriodo, 1.0, 3}, Fila{kCuit, kPeriodo, 5.0, 40}, Fila{kCuit, kPeriodo, 5.0, 7},
                          Fila{kCuit, kPeriodo, 9.0, 12}, Fila{kCuit, 2022, 5.0, 900},
                          Fila{30000000007, kPeriodo, 2.0, 800}})
        inserto(f);
    EXPECT_EQ(MayorEditCuotapartistas(base_, kCuit, kPeriodo), 40) << "in a fund between others";
    inserto({kCuit, kPeriodo, 9.0, 41});
    EXPECT_EQ(MayorEditCuotapartistas(base_, kCuit, kPeriodo), 41) << "in the last fund";
    // QVariant() binds SQL NULL for NroFondo.
    inserto({kCuit, kPeriodo, QVariant(), 50});
    EXPECT_EQ(MayorEditCuotapartistas(base_, kCuit, kPeriodo), 50) << "a row without fund counts too";
    EXPECT_EQ(MayorEditCuotapartistas(base_, kCuit, 2022), 900);

    // Each fund's highest Edit is one seek in the index on (CUIT, period, fund, Edit).
    db::Statement plan = base_.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(Edit) FROM FonInvTitulares "
                                                      "WHERE CUIT = ?1 AND Periodoinformado = ?2 AND NroFondo = ?3"));
    // Each EXPLAIN QUERY PLAN row carries its detail text in column 3, which names the index used.
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value(3).toString().contains(QStringLiteral("FonInvTitulares_Valor")))
        << plan.value(3).toString().toStdString();
}

// existeDocumento matches fund, document type and number within this declaration only; the
// optional rowid is left out of the search so a row being modified does not clash with itself.
TEST_F(FondosDatosTest, DuplicateTestIsPerFundAndLeavesOutTheModifiedRow) {
    cuotapartistas_.agrego(1, holder("A", 20123456));
    const qint64 a = base_.scalar(QStringLiteral("SELECT rowid FROM FonInvTitulares")).toLongLong();
    EXPECT_TRUE(cuotapartistas_.existeDocumento(1, 96, 20123456, std::nullopt));
    EXPECT_FALSE(cuotapartistas_.existeDocumento(2, 96, 20123456, std::nullopt));
    EXPECT_FALSE(cuotapartistas_.existeDocumento(1, 89, 20123456, std::nullopt));
    EXPECT_FALSE(cuotapartistas_.existeDocumento(1, 96, 20123456, a));
    EXPECT_FALSE(Cuotapartistas(base_, kCuit, 2022).existeDocumento(1, 96, 20123456, std::nullopt));
}

// Rows may share an Edit across funds: modify rewrites the row shown, by its rowid.
TEST_F(FondosDatosTest, ModifyRewritesTheRowShownOnly) {
    cuotapartistas_.agrego(1, holder("A", 1));
    cuotapartistas_.agrego(2, holder("B", 2));
    // Both holders got Edit 1 because each was first in its fund, so Edit alone cannot pick the
    // row.
    ASSERT_EQ(edit("A"), edit("B"));
    const qint64 b = base_.scalar(QStringLiteral("SELECT rowid FROM FonInvTitulares WHERE ApellidoyNombre = 'B'")).toLongLong();
    // modifico reports whether a row with that rowid was there; after elimino it returns false and
    // writes nothing.
    EXPECT_TRUE(cuotapartistas_.modifico(b, holder("B2", 2)));
    EXPECT_EQ(holders(), QStringLiteral("1:A 2:B2"));
    EXPECT_EQ(edit("B2"), 1) << "Edit is never rewritten";
    cuotapartistas_.elimino(b);
    EXPECT_FALSE(cuotapartistas_.modifico(b, holder("X", 2)));
    EXPECT_EQ(holders(), QStringLiteral("1:A"));
}

TEST_F(FondosDatosTest, DeletingAFundRemovesExactlyItsHolders) {
    fondos_.agrego(QStringLiteral("Uno"));
    fondos_.agrego(QStringLiteral("Dos"));
    Fondos(base_, kCuit, 2022).agrego(QStringLiteral("Uno de 2022"));
    cuotapartistas_.agrego(1, holder("A", 1));
    cuotapartistas_.agrego(2, holder("B", 2));
    cuotapartistas_.agrego(1, holder("C", 3));
    Cuotapartistas(base_, kCuit, 2022).agrego(1, holder("D", 4));
    // Holders in fund 1 of another period and of another CUIT must survive the delete.
    Cuotapartistas(base_, 30712345678.0, kPeriodo).agrego(1, holder("E", 5));

    fondos_.elimino(fundRowid(1));
    EXPECT_EQ(funds(), QStringLiteral("2:DOS 1:UNO DE 2022"));
    // Only this declaration's fund 1 and its holders A and C are gone.
    EXPECT_EQ(holders(), QStringLiteral("2:B 1:D 1:E"));
}

TEST_F(FondosDatosTest, AFailureWhileDeletingAFundLeavesBothTablesAsTheyWere) {
    fondos_.agrego(QStringLiteral("Uno"));
    cuotapartistas_.agrego(1, holder("A", 1));
    cuotapartistas_.agrego(1, holder("B", 2));
    // The holders go first; the fund's own row then fails.
    base_.execute(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON Fondo BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    // The trigger aborts after the holders were deleted; the checks below show both deletes undone
    // together and no transaction left open.
    EXPECT_THROW(fondos_.elimino(fundRowid(1)), db::DbError);
    EXPECT_FALSE(base_.inTransaction());
    EXPECT_EQ(funds(), QStringLiteral("1:UNO"));
    EXPECT_EQ(holders(), QStringLiteral("1:A 1:B"));
}

}  // namespace
