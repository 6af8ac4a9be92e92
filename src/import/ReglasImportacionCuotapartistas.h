#pragma once

#include <QSet>
#include <QStringList>

#include "import/FuenteCampos.h"

struct ReferenciaImportacion;

// The rules of a unit-holder line (fields 1 to 17 of layout kind "2"), in their order: every
// failed rule adds its message. `fondos` are the numbers of the declaration's funds.
constexpr int kCamposCuotapartista = 17;
constexpr int kLongitudCuotapartista = 232;

QStringList ValidoLineaCuotapartista(const Campos& f, const ReferenciaImportacion& referencia,
                                     const QSet<double>& fondos);
