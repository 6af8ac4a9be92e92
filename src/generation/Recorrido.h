#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "db/Statement.h"

namespace db {
class Database;
}

// How the generation reads a declaration's rows of a big table: straight through the table's
// storage rather than through an index, whose walk would read the index's pages as well and
// visit the table's pages out of order.
namespace generation {

struct Seccion;

// The first and last rowid of the declaration's rows in a table, how many they are and, when an
// index is named, whether walking that index visits those rows in storage order.
struct Tramo {
    qint64 desde = 1;
    qint64 hasta = 0;  // below `desde`: no rows
    bool enOrden = true;
    qint64 filas = 0;
};
Tramo BuscoTramo(db::Database& base, const QString& tabla, const QString& indiceOrden, double cuit, double periodo);

// Called once for each list of values that more than one row holds, with the statement on one of
// those rows (the values at their places in the list, from 0).
using AlRepetirse = std::function<void(const db::Statement& st)>;

// The declaration's rows of a table in the order of `columnas` (as an index on them, after CUIT
// and period, gives them): the span and count of BuscoTramo without its order, and each list of
// values held by more than one row, equal as the engine's GROUP BY finds them.
Tramo RecorroPorValores(db::Database& base, const QString& tabla, const QStringList& columnas, double cuit,
                        double periodo, const AlRepetirse& alRepetirse);

// " FROM <tabla> NOT INDEXED WHERE rowid BETWEEN ?3 AND ?4 AND CUIT = ?1 AND PeriodoInformado = ?2":
// the declaration's rows in storage order, for a statement bound with BindoTramo.
QString DesdeTramo(const QString& tabla);
void BindoTramo(db::Statement& st, const Tramo& tramo, double cuit, double periodo);

// `columnas` of the declaration's rows of `tabla` in the order `orden` (an ORDER BY list ending
// in rowid, which `indiceOrden` serves; empty: "rowid"): in storage order when that is the same
// order, else through the index.
db::Statement LeoEnOrden(db::Database& base, const QString& tabla, const QString& indiceOrden, const QString& orden,
                         const QString& columnas, double cuit, double periodo);
// The same over the table's span already found (BuscoTramo with the same index).
db::Statement LeoEnOrden(db::Database& base, const QString& tabla, const Tramo& tramo, const QString& orden,
                         const QString& columnas, double cuit, double periodo);

// The section's columns of the declaration's rows in file order.
db::Statement LeoSeccion(db::Database& base, const Seccion& s, double cuit, double periodo);

}  // namespace generation
