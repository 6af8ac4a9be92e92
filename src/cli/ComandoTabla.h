#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "tabla NOMBRE --exportar CARPETA": writes NOMBRE.txt into the folder, as the system tables
// viewer exports it; NOMBRE as the viewer lists it (any case).
int ExportoTablaSistema(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
