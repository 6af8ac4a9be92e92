#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "declarar --periodo AAAA --secuencia SS --tipo 1|3 --sca S|N --patrimonio IMPORTE": adds the
// declaration (or the rectifying one that replaces the header it rectifies) through the checks
// of "Acep." on the selection screen, in their order and with their messages; prints the
// header written as "declaraciones" lists it.
int Declaro(AppContext& ctx, const QStringList& argumentos);
QString UsoDeclarar();

}  // namespace cli
