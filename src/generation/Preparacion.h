#pragma once

#include "generation/DatosGeneracion.h"
#include "shell/Rechazo.h"

namespace db {
class Database;
}

namespace generation {

// The page cache of a generation run, in KiB: with the rest of the run it stays within a quarter
// of a gigabyte, and it holds the smaller tables between the checks and the writer.
constexpr qint64 kCacheGeneracionKb = 96 * 1024;

// The checks of the kind's command (1 or 3) and, when they pass, the counts and totals its screen
// shows, from one read of the declaration.
struct Preparacion {
    ResultadoValidacion rechazo;
    DatosGeneracion datos;
};
Preparacion PreparoGeneracion(db::Database& base, int tipo, double cuit, double periodo);

}  // namespace generation
