#pragma once

#include <QString>

#include "shell/Rechazo.h"

namespace host {

// Only legal persons file this declaration: a CUIT whose first two digits are below 30 (20, 23,
// 24, 27) is a natural person's. The refusal is the one the program gives at its start.
ResultadoValidacion RechazoPersonaFisica(const QString& digitos);

}  // namespace host
