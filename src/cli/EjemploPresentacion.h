#pragma once

#include <QString>

namespace cli {

// The closing lines of --help: a whole filing from a script, from the declaration to the file
// on the medium.
QString EjemploPresentacion();

}  // namespace cli
