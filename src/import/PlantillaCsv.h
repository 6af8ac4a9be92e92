#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
}

// Writes the empty template of an import kind ("1", "2", "3") at `ruta`: the header row of its
// columns, Windows-1252, CR LF, as a spreadsheet in a Spanish locale saves a CSV file. Written
// whole or not at all. Answers the failure's message.
std::optional<QString> GuardoPlantillaCsv(db::Database& declaraciones, const QString& tipo, const QString& ruta);

// The template's name proposed for a kind.
QString NombrePlantillaCsv(const QString& tipo);
