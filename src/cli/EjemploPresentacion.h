#pragma once

#include <QString>

namespace cli {

// The exit statuses, as --help lists them after the commands.
QString SalidasComandos();

// The closing lines of --help: a whole filing from a script, from the declaration to the file
// on the medium.
QString EjemploPresentacion();

}  // namespace cli
