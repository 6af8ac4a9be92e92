#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "importar --tipo 1 --periodo AAAA [--secuencia SS] [--agregar] ARCHIVO": imports the file into
// the period's declaration with the saved layout, replacing its rows (adding to them with
// --agregar). A file with errors commits nothing; its error log goes to standard output as
// "Linea<TAB>Detalle" lines in the order of the listing, and the answer is Rechazado.
int Importo(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
