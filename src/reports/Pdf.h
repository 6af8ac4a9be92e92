#pragma once

#include "reports/Impreso.h"

namespace reports {

// Writes the printout as a PDF file; the file appears complete or not at all.
FallaReporte EscriboPdf(const Impreso& impreso, const QString& ruta);

}  // namespace reports
