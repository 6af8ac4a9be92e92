#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "verificar": every problem that keeps the declaration from being presented, one a line
// ("Tabla<TAB>Fila<TAB>Nombre<TAB>Detalle"); Hecho when there is none, Rechazado when there are,
// NoVerificado when the check could not be done (no such declaration, the PDF not written).
int VerificoDeclaracion(AppContext& ctx, const QStringList& argumentos);
QString UsoVerificar();

}  // namespace cli
