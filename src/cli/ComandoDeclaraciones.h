#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "declaraciones": one line per declaration header, "AAAA<TAB>SS<TAB>T".
int ListoDeclaraciones(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
