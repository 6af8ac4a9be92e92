#pragma once

#include <QStringList>

#include "shell/AppContext.h"

namespace cli {

// "respaldar ARCHIVO": a checked backup of the whole declaration database into a new file;
// prints its path. An existing file is never replaced.
int RespaldoBase(AppContext& ctx, const QStringList& argumentos);

// "restaurar ARCHIVO --si": replaces the declaration database with the backup, once it is known
// sound; refused, with nothing changed, for a file that is not a backup of ours. "--si" stands
// for the window's confirmation: without it the command line is wrong usage. Prints the
// window's closing message.
int RestauroBase(AppContext& ctx, const QStringList& argumentos);

}  // namespace cli
