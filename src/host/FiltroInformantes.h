#pragma once

#include <QList>
#include <QString>

#include "host/Contribuyentes.h"

namespace host {

// The informants whose name holds the text (case and accents aside) or whose CUIT holds its
// digits ("30-5000", "305000"); an empty text keeps them all. The order is kept.
QList<Contribuyente> FiltroInformantes(const QList<Contribuyente>& lista, const QString& texto);

}  // namespace host
