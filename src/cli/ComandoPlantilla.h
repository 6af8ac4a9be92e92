#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "plantilla --tipo 1|2|3 ARCHIVO": writes the empty CSV template of the import kind (its header
// row) at ARCHIVO, as the import screen's "Plantilla CSV" does.
int GuardoPlantilla(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
