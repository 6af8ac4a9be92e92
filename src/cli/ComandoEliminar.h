#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "eliminar --periodo AAAA --secuencia SS --tipo 1|3 --si": deletes the declaration with the
// detail rows of its period, as "Elim" on the selection screen does once confirmed; one
// transaction. "--si" stands for that confirmation: without it nothing is deleted and the
// command line is wrong usage. Prints "Declaración eliminada: " and the header as
// "declaraciones" listed it.
int Elimino(AppContext& ctx, const QStringList& argumentos);
QString UsoEliminar();

}  // namespace cli
