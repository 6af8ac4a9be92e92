#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "comparar": every difference between the declaration and a presentation filed for it, one a
// line ("Tabla<TAB>Documento<TAB>Nombre<TAB>Diferencia"); Hecho when there is none, Rechazado when
// there are or when the file is refused (its message on standard error, nothing printed).
int ComparoPresentacion(AppContext& ctx, const QStringList& argumentos);
QString UsoComparar();

}  // namespace cli
