/*
 * Checks the reference database delivered in an installation's app folder. It confirms that each
 * record type's import layout is contiguous and adds up to its record length, and that coded
 * fields have the widths the validation rules compare. It also checks that the code tables hold
 * the codes the rules name, within their field widths. Every test opens the file through the
 * fixture and counts rows with SQL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Database.h"
#include "support/Fixtures.h"

namespace {

// The delivered reference database as an installation sees it.
struct ReferenciaTest : ::testing::Test {
    ProgramFolder folder;
    // Members are initialized in declaration order, so folder, and with it the app folder, exists
    // before this open runs.
    db::Database referencia = db::Database::open(folder.appFolder() + QStringLiteral("QT820547.mdb"), password());

    // Returns the single number the query yields, read as a 64-bit count.
    qint64 count(const QString& sql, const QVariantList& params = {}) {
        return referencia.scalar(sql, params).toLongLong();
    }
};

struct LayoutField {
    int orden;
    int desde;
    int hasta;
    QString longitud;
    QString descripcion;
    QString tipoDatos;
    QString formato;
};

// Reads one record type's fields in Orden order. Longitud stays text because the caller checks
// that it parses as a number.
QList<LayoutField> layout(db::Database& database, const QString& tipo) {
    db::Statement st = database.prepare(QStringLiteral(
        "SELECT Orden, Desde, Hasta, Longitud, Descripcion, TipoDatos, Formato FROM DisenioImportacion "
        "WHERE Tipo = ?1 ORDER BY Orden"));
    st.bind(1, tipo);
    QList<LayoutField> fields;
    while (st.next())
        fields.append({st.value(0).toInt(), st.value(1).toInt(), st.value(2).toInt(), st.value(3).toString(),
                       st.value(4).toString(), st.value(5).toString(), st.value(6).toString()});
    return fields;
}

TEST_F(ReferenciaTest, EachLayoutIsContiguousFromOneAndAddsUpToItsRecordLength) {
    struct Case {
        const char* tipo;
        int fields;
        int recordLength;
    };
    // Record types with their field counts and total record lengths; for example, type 3's 9
    // fields must end at column 129.
    for (const Case& c : std::vector<Case>{{"1", 22, 262}, {"2", 17, 232}, {"3", 9, 129}}) {
        SCOPED_TRACE(c.tipo);
        const QList<LayoutField> fields = layout(referencia, QString::fromLatin1(c.tipo));
        ASSERT_EQ(fields.size(), c.fields);
        int next = 1;
        for (int i = 0; i < fields.size(); ++i) {
            const LayoutField& f = fields.at(i);
            SCOPED_TRACE(f.orden);
            bool numeric = false;
            // Longitud is stored as text, and a non-numeric value stops checking this record type.
            const int length = f.longitud.toInt(&numeric);
            ASSERT_TRUE(numeric) << qPrintable(f.longitud);
            EXPECT_EQ(f.orden, i + 1);
            // Each field starts right after the previous one, and Hasta equals Desde plus length
            // minus one, so a field starting at 10 with length 3 ends at 12.
            EXPECT_EQ(f.desde, next);
            EXPECT_EQ(f.hasta, f.desde + length - 1);
            // The import screen's working copy refuses empty texts.
            EXPECT_FALSE(f.descripcion.isEmpty());
            EXPECT_FALSE(f.tipoDatos.isEmpty());
            EXPECT_FALSE(f.formato.isEmpty());
            next = f.hasta + 1;
        }
        // next ends one past the last field's Hasta, so next - 1 is the record length.
        EXPECT_EQ(next - 1, c.recordLength);
    }
}

TEST_F(ReferenciaTest, CodedFieldsHaveTheWidthsTheRulesCompare) {
    struct Case {
        const char* tipo;
        int orden;
        int width;
        const char* what;
    };
    const std::vector<Case> cases{
        {"1", 1, 1, "kind of person"}, {"1", 2, 1, "character"},   {"1", 3, 3, "kind of entity"},
        {"1", 4, 2, "document type"},  {"1", 16, 2, "province"},   {"2", 1, 4, "fund number"},
        {"2", 2, 2, "document type"},  {"2", 14, 2, "province"},   {"3", 1, 2, "document type"},
        {"3", 5, 2, "position title"}, {"3", 6, 1, "authority"},   {"3", 7, 8, "start date"},
        {"3", 8, 2, "term in months"}, {"3", 9, 8, "end date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.what);
        const QVariant width = referencia.scalar(
            QStringLiteral("SELECT Longitud FROM DisenioImportacion WHERE Tipo = ?1 AND Orden = ?2"),
            {QString::fromLatin1(c.tipo), c.orden});
        // Compared as strings because Longitud is stored as text, so a width of 2 must read
        // exactly as "2".
        EXPECT_EQ(width.toString().toStdString(), std::to_string(c.width));
    }
}

TEST_F(ReferenciaTest, CodesTheRulesNameAreDelivered) {
    struct Case {
        const char* table;
        const char* column;
        int code;
    };
    const std::vector<Case> cases{
        {"TblTipoDoc", "Codigo", 80},   {"TblTipoDoc", "Codigo", 86},    {"TblTipoDoc", "Codigo", 87},
        {"TblTipoDoc", "Codigo", 94},   {"TblTipoDoc", "Codigo", 96},    {"TblProv", "Codigo", 0},
        {"TblProv", "Codigo", 99},      {"TblTipoInforme", "Numero", 1}, {"TblTipoInforme", "Numero", 2},
        {"TblTipoInforme", "Numero", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        // Table and column names cannot be bound as parameters, so they are quoted into the text
        // and only the code is bound.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1")
                                .arg(db::Database::quoted(QString::fromLatin1(c.table)),
                                     db::Database::quoted(QString::fromLatin1(c.column)));
        // Exactly one row, which means the code is present and not duplicated.
        EXPECT_EQ(count(sql, {c.code}), 1);
    }
    EXPECT_EQ(referencia.scalar(QStringLiteral("SELECT Letra FROM TblProv WHERE Codigo = 0")).toString(),
              QStringLiteral("C"));
}

// The share and percentage rules single out these kinds; they all belong to character 1.
TEST_F(ReferenciaTest, CompanyKindsBelongToTheirCharacter) {
    for (int code : {19, 27, 35, 43, 51, 67, 78}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TblPersonasJuridicas "
                                       "WHERE CodigoPerJur = ?1 AND RelacionPerJur = 1"),
                        {code}),
                  1);
    }
    // All rows minus distinct codes is zero only when no kind code repeats.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CodigoPerJur) FROM TblPersonasJuridicas")), 0);
    // Kind codes must fit the three-digit field, and each must point to an existing character.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TblPersonasJuridicas WHERE CodigoPerJur > 999 "
                                   "OR RelacionPerJur NOT IN (SELECT CodigoCaracter FROM TblCaracter)")),
              0);
}

// A character refills the kind list only for codes 1 to 4, so each must have kinds of its own.
TEST_F(ReferenciaTest, EveryCharacterHasKindsOfEntity) {
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TblCaracter")), 0);
    // Fails for any character outside 1 to 4 and for any character no kind refers to.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM TblCaracter WHERE CodigoCaracter NOT BETWEEN 1 AND 4 "
                  "OR CodigoCaracter NOT IN (SELECT RelacionPerJur FROM TblPersonasJuridicas)")),
              0);
}

TEST_F(ReferenciaTest, CodesFitTheirFieldWidths) {
    struct Case {
        const char* table;
        const char* column;
        int lowest;
        int highest;
    };
    const std::vector<Case> cases{
        {"TblDirector", "Codigo", 1, 9},                // read back from one character of the list item
        {"TblDenominacionCargo", "CodigoCargo", 1, 99}, // two-digit code field
        {"TblTipoDoc", "Codigo", 0, 99},
        {"TabDep", "nro_agenci", 100, 999},             // the entry's first three characters are the code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = db::Database::quoted(QString::fromLatin1(c.table));
        const QString column = db::Database::quoted(QString::fromLatin1(c.column));
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
        // The CAST comparison catches a fractional value, which would pass the range check but not
        // fit a digit field.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 NOT BETWEEN ?1 AND ?2 "
                                       "OR %2 <> CAST(%2 AS INTEGER)")
                            .arg(table, column),
                        {c.lowest, c.highest}),
                  0);
    }
}

}  // namespace
