#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "consultar --periodo AAAA [--secuencia SS] --datos titulares|representantes|fondos|fundaciones
// --pdf ARCHIVO": the consultation's report of that declaration written as PDF.
int Consulto(AppContext& ctx, const QStringList& argumentos);
QString UsoConsultar();

}  // namespace cli
