#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "importar --tipo 1|2|3 --periodo AAAA [--secuencia SS] [--agregar] [--montos PNAE,TA,TAAE]
// [--hoja NOMBRE] ARCHIVO": imports the file (a workbook from the sheet named, or the first
// naming the kind's columns) into the period's declaration with the saved layout, replacing its
// rows (adding to them with --agregar). Foundations (kind 3) take the three editable amounts of
// the import screen in --montos, refused as the screen refuses them; the net worth is the
// declaration's. A file with errors commits nothing; its error log goes to standard output as
// "Linea<TAB>Detalle" lines in the order of the listing, and the answer is Rechazado.
int Importo(AppContext& ctx, const QStringList& argumentos);

// The import kind of "--tipo": "1", "2" or "3"; anything else is wrong usage.
QString TipoImportacionDeOpcion(const QString& texto);

}  // namespace cli
