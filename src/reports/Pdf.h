#pragma once

#include "reports/Impreso.h"

namespace reports {

// Writes the printout as a PDF file; the file appears complete or not at all.
FallaReporte EscriboPdf(const Impreso& impreso, const QString& ruta);

// A title as a file name to propose: its words and accented letters kept, only the characters
// a file name cannot hold (/ \ : * ? " < > | and control characters) left out.
QString NombreArchivoSugerido(const QString& titulo);

}  // namespace reports
