#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// Every row of every table of the database file (opened with the program's password), as text
// with each value's storage type: two files with the same dump hold the same data, byte for byte.
QMap<QString, QString> VolcadoTablas(const QString& ruta);

// Each row of the query, its values as text joined by "|".
QStringList FilasDeConsulta(db::Database& base, const QString& sql);
