#pragma once

#include <QString>

// Run at every start: leaves the detail tables' row-number indexes plain (unique ones from
// creation become plain), makes sure the screens' lookup indexes exist and drops retired ones,
// and removes rows without period. An index already as described is kept, so the work stays
// small on a big file. One transaction.
void ReconstruyoIndices(const QString& path, const QString& password);

namespace db {
class Database;
}

// The same on an open connection.
void ReconstruyoIndices(db::Database& database);
