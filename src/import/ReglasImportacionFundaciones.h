#pragma once

#include <QDate>
#include <QStringList>

#include "import/FuenteCampos.h"

struct ReferenciaImportacion;

// The rules of a foundation line (fields 1 to 9 of layout kind "3"), in their order: every
// failed rule adds its message. Dates are DDMMYYYY; an end date of 00000000 means the office has
// not ended.
constexpr int kCamposFundacion = 9;
constexpr int kLongitudFundacion = 129;

struct ContextoFundacion {
    double informanteCuit = 0;
    double periodo = 0;
    QDate hoy;
};

QStringList ValidoLineaFundacion(const Campos& f, const ReferenciaImportacion& referencia,
                                 const ContextoFundacion& contexto);

// A DDMMYYYY text as a date; a null date when it is not a calendar date.
QDate FechaImportada(QStringView texto);
