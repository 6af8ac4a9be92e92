#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

enum class ColumnType { Double, Long, Text };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Double;
    int size = 0;                   // characters, for Text only
    bool defaultZero = false;       // DEFAULT 0
    bool required = false;          // NOT NULL
    bool rejectsEmptyText = false;  // the empty text is refused, NULL is not
};

enum class IndexRole {
    Key,      // unique for good (the primary keys)
    Rebuilt,  // unique when the file is created, replaced by a plain one at every start
    Speed     // plain, for the screens' queries; ensured at every start
};

struct IndexDef {
    QString name;  // logical name; the engine's name is sqlIndexName(table, name)
    QStringList columns;
    IndexRole role = IndexRole::Speed;
    QString where;  // a partial index holds only the rows that match
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;  // creation order
    std::vector<IndexDef> indexes;
    bool createdWithDatabase = true;   // false for work tables created later on demand
    bool purgedWithoutPeriod = false;  // rows without period are removed at every start
};

// Every table of the declaration database, in creation order.
const std::vector<TableDef>& declarationSchema();

// The description of one table; the name is matched ignoring case. An unknown name is a
// programming error: std::invalid_argument.
const TableDef& tableDef(const QString& name);

// A copy of `table` whose listed text columns get `size` characters.
TableDef withTextSize(TableDef table, const QStringList& columns, int size);

// Index names are database-wide in this engine, so every index carries its table's name.
QString sqlIndexName(const QString& table, const QString& index);

// How an index is written: as the file's creation wants it (Key and Rebuilt unique), or plain as
// the start-up rebuild leaves Rebuilt ones. Speed indexes are always plain and "IF NOT EXISTS".
enum class IndexForm { AsCreated, Plain };

QString columnTypeSql(const ColumnDef& column);
QString createTableSql(const TableDef& table);
QString createIndexSql(const TableDef& table, const IndexDef& index, IndexForm form);

// Creates the table and its creation indexes.
void creoTabla(Database& database, const TableDef& table);
void creoTabla(Database& database, const QString& name);

}  // namespace db
