#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "generar": checks the declaration as the menu command does, writes its presentation and prints
// the presentation file's path and the verification number, one per line.
int GeneroPresentacion(AppContext& ctx, const QStringList& argumentos);
QString UsoGenerar();

}  // namespace cli
