#pragma once

#include <QHash>
#include <QString>

namespace db {

class Database;

// The checks a copy of the declaration database passes before it takes the database's name.

// The rows of every table, by table name.
QHash<QString, qint64> RowCounts(Database& database);

// Empty when PRAGMA integrity_check passes; else its first line and, when it says more, how many
// lines more and the file `listing` where all of them are then written.
QString IntegrityFailure(Database& database, const QString& listing);

// Empty when every table created with a declaration database is there with exactly its described
// columns; else the first table that is missing or differs.
QString LayoutDifference(const Database& database);

}  // namespace db
