#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

QString UsoExportar();

// "exportar --periodo AAAA [--secuencia SS] --tipo 1|2|3 ARCHIVO": writes the declaration's rows
// of that import kind to ARCHIVO, a workbook (.xlsx) or a CSV file (.csv) by its extension (any
// other is wrong usage); prints the file's path and the rows written.
int Exporto(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
