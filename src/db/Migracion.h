#pragma once

#include <QString>

enum class ResultadoMigracion {
    Actual,      // nothing to convert (including a current file whose Cabecera is empty)
    Convertida,  // an old-generation file was converted: the caller announces it and ends the run
    Interrumpida // the conversion stopped at a failure and left the file as far as it got
};

// Examines the declaration database at `path` and converts it in place when it still has the
// previous generation's layout. Failing to open the file is not handled here and propagates.
ResultadoMigracion VerificoMigracion(const QString& path, const QString& password, const QString& referencePath);
