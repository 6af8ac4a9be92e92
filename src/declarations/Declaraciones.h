#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "declarations/ReglasCabecera.h"
#include "declarations/ReglasCopia.h"

namespace db {
class Database;
}

// Reading and writing declaration headers, deleting and copying declarations.
namespace declarations {

// The informant's headers in the order of the selection grid (period, kind, sequence).
QList<CabeceraGuardada> LeoCabeceras(db::Database& base, double cuit);

// Whether the informant has any declaration header ("Detalle" depends on it).
bool TieneCabeceras(db::Database& base, double cuit);

// Inserts the header, or overwrites the row the rules chose; the signer columns of an
// overwritten row are kept. The name is stored with its first 25 characters.
void GraboCabecera(db::Database& base, double cuit, const QString& nombreInformante,
                   const EscrituraCabecera& escritura);

// Deletes the header row and, by its kind, every detail row of its period; one transaction.
void EliminoDeclaracion(db::Database& base, double cuit, const CabeceraGuardada& cabecera);

// Called with the number of each statement of a copy just before it runs (from 0); whatever
// it throws aborts the copy. Tests use it to make a copy fail halfway.
using AntesDeSentencia = std::function<void(int numero)>;

// Copies the header and the detail rows of the kind into the destination period through the
// scratch table `Temporal`; one transaction, `Temporal` empty afterwards even on failure.
void CopioDeclaracion(db::Database& base, const PedidoCopia& pedido, const AntesDeSentencia& antes = {});

struct ClaveDeclaracion {
    double periodo = 0;
    QString tipoInforme;
    QString secuencia;
};

// The grid row to make current after the grid is re-read: the declaration just added or copied,
// or, when it is gone (deleted), the row that took its place, else the last one; -1 when empty.
int FilaActual(const QList<CabeceraGuardada>& filas, const ClaveDeclaracion& buscada);

}  // namespace declarations
