/*
 * Checks that CreoBaseDeclaraciones builds the declarations database from the reference file in
 * the fixture's folder. The file must be encrypted with password(), have the tables and columns
 * that db::declarationSchema describes, and carry the reference layouts. It also checks that
 * ReconstruyoIndices later rebuilds the indexes and purges rows without a period. Each test calls
 * create() first and then reopens the file through open(), so every check reads the file that one
 * creation made. The helper rows reads query results generically, and acceptsEmptyText probes a
 * text column with a trial insert.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "db/Creacion.h"
#include "db/Database.h"
#include "db/ReconstruyoIndices.h"
#include "db/Schema.h"
#include "support/Fixtures.h"

namespace {

// gtest builds a new fixture, and so a new ProgramFolder, for each test; the helpers tie the
// reference file, the declarations file and the password to that folder.
struct SchemaTest : ::testing::Test {
    ProgramFolder folder;

    QString reference() const { return folder.appFolder() + QStringLiteral("QT820547.mdb"); }
    // Creating over an existing declarations file throws db::DbError, as
    // FailedCreationLeavesNoFileAndNeverRemovesAnExistingOne shows, so a test calls this once.
    void create() { CreoBaseDeclaraciones(folder.declarations(), password(), reference()); }
    db::Database open() { return db::Database::open(folder.declarations(), password()); }
};

// Index column names are compared after lowering because the statements spell one column both
// PeriodoInformado and Periodoinformado; the order of the list still counts.
QStringList lowered(const QStringList& names) {
    QStringList result;
    for (const QString& name : names) result << name.toLower();
    return result;
}

// Turns each row into a list of its column values, in column order, so the results of two
// databases compare with a single ==; a query with no rows gives an empty list.
QList<QVariantList> rows(db::Database& database, const QString& sql) {
    QList<QVariantList> result;
    db::Statement st = database.prepare(sql);
    while (st.next()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i) row << st.value(i);
        result << row;
    }
    return result;
}

// Tries an empty text in one column, filling the required ones; nothing is kept.
bool acceptsEmptyText(db::Database& database, const db::TableDef& table, const QString& column) {
    // The tested column is listed first so that it binds to ?1, the empty QString.
    QStringList names{db::Database::quoted(column)};
    QVariantList values{QString()};
    // Every other required column gets 1, so only the tested column can make the insert fail; with
    // no required columns the statement names only the tested one.
    for (const db::ColumnDef& c : table.columns)
        if (c.required && c.name != column) {
            names << db::Database::quoted(c.name);
            values << 1;
        }
    QStringList marks;
    // Placeholders are numbered from 1 to match the values; e.g. a table with one other required
    // column gives VALUES (?1,?2).
    for (int i = 1; i <= values.size(); ++i) marks << QStringLiteral("?%1").arg(i);
    db::Transaction transaction(database);
    try {
        database.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::Database::quoted(table.name), names.join(','), marks.join(',')),
                     values);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// A plain SQLite file begins with the text "SQLite format 3", so its absence from the first 16
// bytes shows the header is not stored in the clear; opening with no password must throw, and
// opening with password() must not.
TEST_F(SchemaTest, CreatedFileIsEncryptedAndOpensOnlyWithThePassword) {
    create();
    QFile raw(folder.declarations());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    EXPECT_THROW(db::Database::open(folder.declarations(), std::nullopt), db::DbError);
    EXPECT_NO_THROW(open());
}

// The list is compared in order and holds fifteen names; tmpListado, which db::creoTabla makes
// later, must not be among them.
TEST_F(SchemaTest, TablesAreCreatedInOrderWithoutTheWorkTableOfThePrintout) {
    create();
    db::Database database = open();
    EXPECT_EQ(database.tables(),
              (QStringList{"Cabecera", "DatosGlobal", "Dimporta", "Directores", "DisenioImportacion", "Fondo",
                           "FonInvTitulares", "Fundaciones", "Globales", "Informantes", "TblErrores", "Temporal",
                           "Titulares", "tmpImportacion", "verDB_EXE"}));
}

// For each table marked createdWithDatabase, the live columns are compared position by position
// with the description: name, SQL type from db::columnTypeSql, NOT NULL, and a default that reads
// "0" only for defaultZero columns.
TEST_F(SchemaTest, EveryColumnIsCreatedAsDescribed) {
    create();
    db::Database database = open();
    for (const db::TableDef& table : db::declarationSchema()) {
        if (!table.createdWithDatabase) continue;
        const QList<db::ColumnInfo> columns = database.columns(table.name);
        // This ASSERT ends the test on a count mismatch before table.columns.at(i) could run past
        // the end.
        ASSERT_EQ(columns.size(), int(table.columns.size())) << table.name.toStdString();
        for (int i = 0; i < columns.size(); ++i) {
            const db::ColumnDef& expected = table.columns.at(i);
            SCOPED_TRACE((table.name + '.' + expected.name).toStdString());
            EXPECT_EQ(columns[i].name, expected.name);
            EXPECT_EQ(columns[i].type, db::columnTypeSql(expected));
            EXPECT_EQ(columns[i].required, expected.required);
            EXPECT_EQ(columns[i].defaultValue.toString(), expected.defaultZero ? QStringLiteral("0") : QString());
            // Only text columns are probed, and the database must reject an empty text exactly
            // where the description sets rejectsEmptyText.
            if (expected.type == db::ColumnType::Text) {
                EXPECT_EQ(acceptsEmptyText(database, table, expected.name), !expected.rejectsEmptyText);
            }
        }
    }
}

// A few columns as the data model states them, so a wrong description cannot pass unseen.
TEST_F(SchemaTest, SampledColumnsAreAsTheDataModelStates) {
    // columnCount is asserted before position is used, so a wrong count stops the test before
    // columns.at() is reached.
    struct Case {
        const char* table;
        int columnCount;
        int position;
        const char* name;
        const char* type;
        bool defaultZero;
        bool required;
        bool acceptsEmpty;
    };
    // E.g. Directores.Numero is TEXT(6) at position 4, not required and without a default, yet it
    // must reject an empty text, while Titulares.Numero, of the same type, takes one.
    const std::vector<Case> cases = {
        {"Cabecera", 12, 0, "CUIT", "DOUBLE", true, false, true},
        {"Cabecera", 12, 2, "Secuencia", "TEXT(2)", false, false, true},
        {"Cabecera", 12, 11, "Dependencia", "DOUBLE", false, false, true},
        {"Titulares", 25, 7, "Numero", "TEXT(6)", false, false, true},
        {"Titulares", 25, 24, "Edit", "DOUBLE", false, false, true},
        {"Directores", 19, 4, "Numero", "TEXT(6)", false, false, false},
        {"Directores", 19, 9, "Manzana", "TEXT(5)", false, false, true},
        {"Directores", 19, 18, "Edit", "INTEGER", false, false, true},
        {"DatosGlobal", 7, 1, "PeriodoInformado", "DOUBLE", false, false, true},
        {"Fondo", 4, 1, "PeriodoInformado", "DOUBLE", true, false, true},
        {"FonInvTitulares", 20, 8, "Numero", "TEXT(6)", false, false, true},
        {"FonInvTitulares", 20, 19, "Edit", "INTEGER", false, false, true},
        {"Fundaciones", 15, 2, "codigoDocumento", "DOUBLE", false, false, true},
        {"Globales", 37, 5, "Numero", "TEXT(6)", false, false, false},
        {"Globales", 37, 36, "TipoInforme", "TEXT(2)", false, false, true},
        {"Dimporta", 38, 19, "FechaVtoMandato", "TEXT(8)", false, false, true},
        {"Temporal", 48, 13, "Manzana", "TEXT(6)", false, false, true},
        {"Temporal", 48, 47, "CodigoCaracter", "DOUBLE", false, false, true},
        {"DisenioImportacion", 8, 3, "Desde", "INTEGER", false, false, true},
        {"DisenioImportacion", 8, 7, "Formato", "TEXT(50)", false, false, true},
        {"tmpImportacion", 8, 2, "Descripcion", "TEXT(50)", false, false, false},
        {"tmpImportacion", 8, 7, "Formato", "TEXT(50)", false, false, false},
        {"Informantes", 2, 0, "CUIT", "DOUBLE", true, true, true},
        {"TblErrores", 2, 1, "Detalle", "TEXT(100)", false, true, true},
        {"verDB_EXE", 1, 0, "version", "TEXT(7)", false, false, true},
    };
    create();
    db::Database database = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + '.' + c.name);
        const QList<db::ColumnInfo> columns = database.columns(QString::fromLatin1(c.table));
        ASSERT_EQ(columns.size(), c.columnCount);
        const db::ColumnInfo& column = columns.at(c.position);
        EXPECT_EQ(column.name, QString::fromLatin1(c.name));
        EXPECT_EQ(column.type, QString::fromLatin1(c.type));
        EXPECT_EQ(column.defaultValue.toString(), c.defaultZero ? QStringLiteral("0") : QString());
        EXPECT_EQ(column.required, c.required);
        // The empty-text probe runs only for TEXT types, and it fills the required columns from
        // db::tableDef for the table.
        if (QString::fromLatin1(c.type).startsWith(QLatin1String("TEXT"))) {
            EXPECT_EQ(acceptsEmptyText(database, db::tableDef(QString::fromLatin1(c.table)), column.name),
                      c.acceptsEmpty);
        }
    }
}

TEST_F(SchemaTest, LayoutsAreCopiedFaithfullyInStoredOrderAndTheVersionIsZero) {
    {
        // Values that a text-built statement would mangle.
        db::Database ref = db::Database::open(reference(), password());
        // The row goes into the reference file before creation, with the quoted text and an empty
        // QString bound as parameters. The copy must therefore carry an apostrophe, a non-ASCII
        // sign, the empty TipoDatos and a NULL Formato unchanged.
        ref.run(QStringLiteral("INSERT INTO DisenioImportacion (Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, "
                               "Longitud, Formato) VALUES ('9', 99, ?1, 1, 2, ?2, '2', NULL)"),
                {QStringLiteral("Nº de O'Higgins"), QString()});
    }
    create();
    db::Database database = open();
    db::Database ref = db::Database::open(reference(), password());
    // ORDER BY rowid compares rows in their stored order, so a copy that reorders the same rows
    // fails.
    const QString select = QStringLiteral(
        "SELECT Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato FROM DisenioImportacion "
        "ORDER BY rowid");
    const QList<QVariantList> expected = rows(ref, select);
    // More than one row is required, so the comparison cannot pass on a nearly empty table.
    EXPECT_GT(expected.size(), 1);
    EXPECT_EQ(rows(database, select), expected);
    // verDB_EXE must hold exactly one row, whose version reads as the text "0".
    EXPECT_EQ(rows(database, QStringLiteral("SELECT version FROM verDB_EXE")), QList<QVariantList>{{QStringLiteral("0")}});
}

TEST_F(SchemaTest, FailedCreationLeavesNoFileAndNeverRemovesAnExistingOne) {
    // A reference that does not exist must throw and must leave no declarations file behind.
    EXPECT_THROW(CreoBaseDeclaraciones(folder.declarations(), password(), folder.root() + QStringLiteral("nada.mdb")),
                 db::DbError);
    EXPECT_FALSE(QFile::exists(folder.declarations()));

    create();
    // A second creation over the existing file must throw and leave the first file whole, still
    // with its fifteen tables.
    EXPECT_THROW(create(), db::DbError);
    EXPECT_EQ(open().tables().size(), 15);
}

TEST_F(SchemaTest, RebuildLeavesPlainIndexesEvenWhereOneWasMissingOrAltered) {
    // At creation the first six cases are unique and the last three plain; after the rebuild only
    // the two primary keys, on Informantes and TblErrores, stay unique.
    struct Case {
        const char* table;
        const char* index;
        QStringList columns;
        bool uniqueAtCreation;
        bool uniqueAfterRebuild;
    };
    const std::vector<Case> cases = {
        {"Titulares", "Titulares_Valor", {"CUIT", "PeriodoInformado", "Edit"}, true, false},
        {"Directores", "Directores_Valor", {"CUIT", "PeriodoInformado", "Edit"}, true, false},
        {"FonInvTitulares", "FonInvTitulares_Valor", {"CUIT", "PeriodoInformado", "NroFondo", "Edit"}, true, false},
        {"Fondo", "Fondo_Buscar", {"CUIT", "PeriodoInformado", "Numero"}, true, false},
        {"Informantes", "Informantes_PrimaryKey", {"CUIT"}, true, true},
        {"TblErrores", "TblErrores_PrimaryKey", {"Linea", "Detalle"}, true, true},
        {"Titulares", "Titulares_Documento", {"CUIT", "PeriodoInformado", "CodigoDocumento", "NumeroDocumento"},
         false, false},
        {"FonInvTitulares", "FonInvTitulares_Documento",
         {"CUIT", "PeriodoInformado", "NroFondo", "CodigoDocumento", "NumeroDocumento"}, false, false},
        {"Cabecera", "Cabecera_Periodo", {"CUIT", "PeriodoInformado"}, false, false},
    };
    // Finds an index by exact name among the table's indexes; an empty optional means it is
    // absent, which the ASSERTs below treat as a failure.
    auto find = [](db::Database& database, const Case& c) {
        for (const db::IndexInfo& index : database.indexes(QString::fromLatin1(c.table)))
            if (index.name == QLatin1String(c.index)) return std::optional<db::IndexInfo>(index);
        return std::optional<db::IndexInfo>();
    };
    create();
    {
        db::Database database = open();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            const auto index = find(database, c);
            ASSERT_TRUE(index.has_value());
            EXPECT_EQ(index->unique, c.uniqueAtCreation);
        }
        // Two indexes are dropped and two others replaced under the same names, one with fewer
        // columns and one unique with its document columns swapped. The rebuild must therefore
        // restore each index by its definition and not just by its name.
        database.execute(QStringLiteral("DROP INDEX Titulares_Valor"));
        database.execute(QStringLiteral("DROP INDEX Cabecera_Periodo"));
        // Altered by hand: same names, other fields.
        database.execute(QStringLiteral("DROP INDEX FonInvTitulares_Valor"));
        database.execute(QStringLiteral("CREATE INDEX FonInvTitulares_Valor ON FonInvTitulares (CUIT)"));
        database.execute(QStringLiteral("DROP INDEX Titulares_Documento"));
        database.execute(
            QStringLiteral("CREATE UNIQUE INDEX Titulares_Documento ON Titulares (CUIT, PeriodoInformado, "
                           "NumeroDocumento, CodigoDocumento)"));
    }
    // The rebuild runs twice on the same file, and the second pass must leave the same names,
    // columns and uniqueness as the first.
    for (int start = 0; start < 2; ++start) {
        ASSERT_NO_THROW(ReconstruyoIndices(folder.declarations(), password()));
        db::Database database = open();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.index) + " start " + std::to_string(start));
            const auto index = find(database, c);
            ASSERT_TRUE(index.has_value());
            EXPECT_EQ(index->unique, c.uniqueAfterRebuild);
            // Columns are compared lowered but in order, so a Titulares_Documento left with
            // NumeroDocumento before CodigoDocumento would fail.
            EXPECT_EQ(lowered(index->columns), lowered(c.columns));
        }
    }
}

TEST_F(SchemaTest, RebuildDropsTheRetiredIndexOnEdit) {
    create();
    {
        db::Database database = open();
        // An extra FonInvTitulares_Fila index on CUIT, PeriodoInformado and Edit is added by hand;
        // each of the two rebuilds must remove it while keeping FonInvTitulares_Valor.
        database.execute(
            QStringLiteral("CREATE INDEX FonInvTitulares_Fila ON FonInvTitulares (CUIT, PeriodoInformado, Edit)"));
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_THROW(ReconstruyoIndices(folder.declarations(), password()));
        db::Database database = open();
        QStringList nombres;
        for (const db::IndexInfo& index : database.indexes(QStringLiteral("FonInvTitulares"))) nombres << index.name;
        EXPECT_FALSE(nombres.contains(QStringLiteral("FonInvTitulares_Fila"))) << nombres.join(' ').toStdString();
        EXPECT_TRUE(nombres.contains(QStringLiteral("FonInvTitulares_Valor")));
    }
}

TEST_F(SchemaTest, RebuildPurgesRowsWithoutPeriodFromTheSevenTablesOnly) {
    struct Case {
        const char* table;
        const char* periodColumn;
        bool purged;
    };
    // periodColumn is spelled as the inserts and counts use it; Dimporta and Temporal have the
    // column too but must keep their rows.
    const std::vector<Case> cases = {
        {"Cabecera", "PeriodoInformado", true},        {"DatosGlobal", "PeriodoInformado", true},
        {"Directores", "Periodoinformado", true},      {"Fondo", "PeriodoInformado", true},
        {"FonInvTitulares", "Periodoinformado", true}, {"Fundaciones", "Periodoinformado", true},
        {"Titulares", "Periodoinformado", true},       {"Dimporta", "Periodoinformado", false},
        {"Temporal", "Periodoinformado", false},
    };
    create();
    {
        db::Database database = open();
        // Each table gets two rows with the same CUIT, one with period 2004 and one with a NULL
        // period.
        for (const Case& c : cases)
            for (const QVariant& periodo : {QVariant(2004.0), QVariant()})
                database.run(QStringLiteral("INSERT INTO %1 (CUIT, %2) VALUES (30500010912, ?1)")
                                 .arg(QLatin1String(c.table), QLatin1String(c.periodColumn)),
                             {periodo});
    }
    ReconstruyoIndices(folder.declarations(), password());
    db::Database database = open();
    // The purge reads an index of the rows without period, not the whole table.
    db::Statement plan = database.prepare(
        QStringLiteral("EXPLAIN QUERY PLAN DELETE FROM FonInvTitulares WHERE PeriodoInformado IS NULL"));
    // Column 3 of an EXPLAIN QUERY PLAN row is its detail text, which must name
    // FonInvTitulares_SinPeriodo.
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value(3).toString().contains(QStringLiteral("FonInvTitulares_SinPeriodo")))
        << plan.value(3).toString().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Purged tables end with 1 row and the others keep 2; in every table the 2004 row remains.
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table))).toInt(),
                  c.purged ? 1 : 2);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 2004")
                                      .arg(QLatin1String(c.table), QLatin1String(c.periodColumn)))
                      .toInt(),
                  1);
    }
}

TEST_F(SchemaTest, AfterTheRebuildRowNumbersMayRepeat) {
    create();
    ReconstruyoIndices(folder.declarations(), password());
    db::Database database = open();
    const QString insert = QStringLiteral("INSERT INTO Titulares (CUIT, Periodoinformado, Edit) VALUES (1, 2004, 1)");
    database.run(insert);
    // Titulares_Valor is unique at creation but plain after the rebuild, so the same CUIT, period
    // and Edit can be inserted twice.
    EXPECT_NO_THROW(database.run(insert));
}

TEST_F(SchemaTest, WorkTablesCreatedLaterComeFromTheSameDescription) {
    create();
    db::Database database = open();
    // db::creoTabla finds the description whatever the case of the name: TMPLISTADO creates
    // tmpListado with its two text columns.
    db::creoTabla(database, QStringLiteral("TMPLISTADO"));
    const QList<db::ColumnInfo> columns = database.columns(QStringLiteral("tmpListado"));
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].type, QStringLiteral("TEXT(3)"));
    EXPECT_EQ(columns[1].type, QStringLiteral("TEXT(255)"));
    // An unknown table name throws std::invalid_argument, not db::DbError.
    EXPECT_THROW(db::creoTabla(database, QStringLiteral("NoExiste")), std::invalid_argument);
}

}  // namespace
