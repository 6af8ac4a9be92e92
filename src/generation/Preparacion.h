#pragma once

#include "generation/DatosGeneracion.h"
#include "shell/Rechazo.h"

namespace db {
class Database;
}

namespace generation {

// The page cache of a generation run, in KiB. The run reads each page of the rows once (checks and
// writer share one read), so a larger cache would only hold pages never asked for again.
constexpr qint64 kCacheGeneracionKb = 16 * 1024;

// The checks of the kind's command (1 or 3) and, when they pass, the counts and totals its screen
// shows, from one read of the declaration.
struct Preparacion {
    ResultadoValidacion rechazo;
    DatosGeneracion datos;
};
Preparacion PreparoGeneracion(db::Database& base, int tipo, double cuit, double periodo);

}  // namespace generation
