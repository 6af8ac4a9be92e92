#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

// Bulk rows for benchmarks, each kind in one transaction: people with a DNI numbered
// `primerDocumento` + n (n from 1), living in the Capital Federal.

// Share holders "TITULAR n" (or as `nombre` names them), natural persons with 10 shares, Edit n.
void LlenoTitulares(db::Database& base, double cuit, double periodo, int filas, double primerDocumento,
                    const std::function<QString(int)>& nombre = {});

// Unit holders "CUOTAPARTISTA n" of the fund `fondo(n)`, 10 units each, Edit n.
void LlenoCuotapartistas(db::Database& base, double cuit, double periodo, int filas, double primerDocumento,
                         const std::function<double(int)>& fondo);
