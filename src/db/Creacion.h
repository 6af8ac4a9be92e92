#pragma once

#include <QString>

namespace db {
class Database;
}

// Creates the encrypted declaration database at `path` with every table and its layouts copied
// from the reference database. On failure no file is left behind and the error is rethrown.
void CreoBaseDeclaraciones(const QString& path, const QString& password, const QString& referencePath);

// Copies the default import layouts of the reference database, in stored order, and inserts the
// version marker '0'. Runs inside the caller's transaction, if any.
void seedLayouts(db::Database& target, const QString& referencePath, const QString& password);
