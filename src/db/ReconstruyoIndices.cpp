#include "db/ReconstruyoIndices.h"

#include "db/Database.h"
#include "db/Schema.h"

namespace {

const db::TableDef* describedTable(const QString& catalogueName) {
    for (const db::TableDef& table : db::declarationSchema())
        if (table.name.toUpper() == catalogueName.toUpper()) return &table;
    return nullptr;
}

void dropIfPresent(db::Database& database, const db::TableDef& table, const db::IndexDef& index) {
    database.execute(QStringLiteral("DROP INDEX IF EXISTS %1")
                         .arg(db::Database::quoted(db::sqlIndexName(table.name, index.name))));
}

void purgeRowsWithoutPeriod(db::Database& database, const QString& catalogueName) {
    database.execute(
        QStringLiteral("DELETE FROM %1 WHERE PeriodoInformado IS NULL").arg(db::Database::quoted(catalogueName)));
}

bool hasColumns(const db::Database& database, const QString& table, const QStringList& columns) {
    for (const QString& column : columns)
        if (!database.hasColumn(table, column)) return false;
    return true;
}

// The row-number indexes become plain ones; a file that lacks one simply gets it.
void rebuildTable(db::Database& database, const QString& catalogueName, const db::TableDef& table) {
    for (const db::IndexDef& index : table.indexes)
        if (index.role == db::IndexRole::Rebuilt) dropIfPresent(database, table, index);
    if (table.purgedWithoutPeriod) purgeRowsWithoutPeriod(database, catalogueName);
    for (const db::IndexDef& index : table.indexes)
        if (index.role == db::IndexRole::Rebuilt)
            database.execute(db::createIndexSql(table, index, db::IndexForm::Plain));
}

// Lookup indexes are an aid only: a file whose table lacks one of the columns goes without.
void ensureSpeedIndexes(db::Database& database, const QString& catalogueName, const db::TableDef& table) {
    for (const db::IndexDef& index : table.indexes)
        if (index.role == db::IndexRole::Speed && hasColumns(database, catalogueName, index.columns))
            database.execute(db::createIndexSql(table, index, db::IndexForm::Plain));
}

}  // namespace

void ReconstruyoIndices(const QString& path, const QString& password) {
    db::Database database = db::Database::open(path, password);
    db::Transaction transaction(database);
    for (const QString& name : database.tables()) {
        const db::TableDef* table = describedTable(name);
        if (!table) continue;
        rebuildTable(database, name, *table);
        ensureSpeedIndexes(database, name, *table);
    }
    transaction.commit();
}
