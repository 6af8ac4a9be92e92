#pragma once

#include <QString>

enum class ResultadoMigracion {
    Actual,      // nothing to convert: the file has the current layout, or is no declaration database
    Convertida,  // an old-generation file was converted: the caller announces it and ends the run
    Rechazada    // the conversion could not be completed: the file is left as it was
};

// Examines the declaration database at `path` and, when it still has the previous generation's
// layout, converts it: a copy beside it is converted and checked (integrity_check, the current
// layout's tables and columns, a sequence in the first header, the old file's row counts) and
// only then takes the file's name in one rename, so that a run cut short leaves the old file or
// the converted one, never a file half converted. On Rechazada `motivo` gets the cause, in words
// for the user. Failing to open the file is not handled here and propagates.
ResultadoMigracion VerificoMigracion(const QString& path, const QString& password, const QString& referencePath,
                                     QString* motivo = nullptr);

namespace db {
class Database;
}

// Whether the open declaration database has the previous generation's layout, which
// VerificoMigracion converts: asked first on the connection the start-up goes on with, so that
// the file's key is derived once.
bool NecesitaMigracion(db::Database& database);
