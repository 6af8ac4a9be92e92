#include "db/ReconstruyoIndices.h"

#include <optional>

#include "db/Database.h"
#include "db/Schema.h"

namespace {

const db::TableDef* describedTable(const QString& catalogueName) {
    for (const db::TableDef& table : db::declarationSchema())
        if (table.name.toUpper() == catalogueName.toUpper()) return &table;
    return nullptr;
}

bool hasColumns(const db::Database& database, const QString& table, const QStringList& columns) {
    for (const QString& column : columns)
        if (!database.hasColumn(table, column)) return false;
    return true;
}

// What the file holds for an index: its columns, whether unique, whether partial.
struct StoredIndex {
    QStringList columns;
    bool unique = false;
    bool partial = false;
};

std::optional<StoredIndex> storedIndex(db::Database& database, const QString& table, const QString& name) {
    db::Statement list =
        database.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(db::Database::quoted(table)));
    while (list.next()) {
        if (list.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) != 0) continue;
        StoredIndex stored;
        stored.unique = list.value(QStringLiteral("unique")).toInt() != 0;
        stored.partial = list.value(QStringLiteral("partial")).toInt() != 0;
        db::Statement info = database.prepare(QStringLiteral("PRAGMA index_info(%1)").arg(db::Database::quoted(name)));
        while (info.next()) stored.columns << info.value(QStringLiteral("name")).toString();
        return stored;
    }
    return std::nullopt;
}

bool sameColumns(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0) return false;
    return true;
}

// Rebuilt and lookup indexes end up plain with their columns; one already so is left alone, so a
// start on a big file costs no index build.
void ensurePlainIndex(db::Database& database, const QString& catalogueName, const db::TableDef& table,
                      const db::IndexDef& index) {
    const QString name = db::sqlIndexName(table.name, index.name);
    const std::optional<StoredIndex> stored = storedIndex(database, catalogueName, name);
    if (stored && !stored->unique && stored->partial == !index.where.isEmpty() &&
        sameColumns(stored->columns, index.columns))
        return;
    if (stored) database.execute(QStringLiteral("DROP INDEX %1").arg(db::Database::quoted(name)));
    database.execute(db::createIndexSql(table, index, db::IndexForm::Plain));
}

// Lookup indexes an earlier version created that no query reads any more; each still cost a
// write per row to its table.
const QStringList kRetiredIndexes{QStringLiteral("FonInvTitulares_Fila")};

void dropRetiredIndexes(db::Database& database) {
    for (const QString& name : kRetiredIndexes)
        database.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(db::Database::quoted(name)));
}

void purgeRowsWithoutPeriod(db::Database& database, const QString& catalogueName) {
    database.execute(
        QStringLiteral("DELETE FROM %1 WHERE PeriodoInformado IS NULL").arg(db::Database::quoted(catalogueName)));
}

void rebuildTable(db::Database& database, const QString& catalogueName, const db::TableDef& table) {
    for (const db::IndexDef& index : table.indexes) {
        if (index.role == db::IndexRole::Rebuilt) ensurePlainIndex(database, catalogueName, table, index);
        // Lookup indexes are an aid only: a file whose table lacks one of the columns goes without.
        if (index.role == db::IndexRole::Speed && hasColumns(database, catalogueName, index.columns))
            ensurePlainIndex(database, catalogueName, table, index);
    }
    if (table.purgedWithoutPeriod) purgeRowsWithoutPeriod(database, catalogueName);
}

}  // namespace

void ReconstruyoIndices(const QString& path, const QString& password) {
    db::Database database = db::Database::open(path, password);
    ReconstruyoIndices(database);
}

void ReconstruyoIndices(db::Database& database) {
    db::Transaction transaction(database);
    dropRetiredIndexes(database);
    for (const QString& name : database.tables()) {
        const db::TableDef* table = describedTable(name);
        if (table) rebuildTable(database, name, *table);
    }
    transaction.commit();
}
