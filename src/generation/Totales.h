#pragma once

#include <QString>
#include <QVariant>

#include "generation/DatosGeneracion.h"
#include "generation/Resumen.h"

namespace db {
class Database;
}

// The counts and totals the generation screens show, and so the writer's input.
namespace generation {

// A count as the mask "#000000" shows it.
QString MuestroCantidad(qint64 cantidad);
// A sum as shown: its plain decimal text ("0" over no rows), cut to its rightmost 15 characters.
QString MuestroTotal(double suma);

// Kind 1: counts of Titulares, Directores, DatosGlobal, Fondo and FonInvTitulares; the shareholding
// totals over Titulares and DatosGlobal together; the unit-holder totals. Signer fields left empty.
DatosGeneracion TotalesPartSoc(const ResumenPartSoc& r);
DatosGeneracion TotalesPartSoc(db::Database& base, double cuit, double periodo);

// Kind 3: the count of Fundaciones rows and the four sums, whole.
DatosGeneracion TotalesFundaciones(const ResumenFundaciones& r);
DatosGeneracion TotalesFundaciones(db::Database& base, double cuit, double periodo);

}  // namespace generation
