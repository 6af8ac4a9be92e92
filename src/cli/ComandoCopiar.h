#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "copiar --periodo AAAA --secuencia SS --tipo 1|3 --a-periodo AAAA [--patrimonio IMPORTE]":
// copies the declaration into an original one of the later year as the copy screen does, with
// its checks and messages; the net worth is the source's unless given. One transaction. Prints
// the new header as "declaraciones" lists it.
int Copio(AppContext& ctx, const QStringList& argumentos);
QString UsoCopiar();

}  // namespace cli
