#pragma once

#include <QDate>
#include <QString>

#include "shell/Rechazo.h"

// The start date, term in months and cease date of a foundation authority's mandate, and the
// rules that compute one of them from the other two when a field is left. Dates are texts as
// the date control gives them ("DD/MM/YYYY", or empty).
struct FechasMandato {
    QString inicio;
    QString termino;
    QString cese;

    bool operator==(const FechasMandato& o) const {
        return inicio == o.inicio && termino == o.termino && cese == o.cese;
    }
};

// The date of a "DD/MM/YYYY" text (with this separator); a null date when empty, incomplete or
// impossible.
QDate LeoFecha(const QString& texto, const QString& separador = QStringLiteral("/"));
QString EscriboFecha(const QDate& fecha);
// The number DDMMYYYY a date text is stored as ("5/3/2020" and "05/03/2020" give 5032020); 0 when
// empty or not a date, so that no other number is ever stored.
double FechaComoNumero(const QString& texto);
// The earliest date a date field takes, and what it says of an earlier one.
QDate FechaMinima();
inline const QString kMensajeFechaMinima = QStringLiteral("La fecha ingresada no alcanza el mínimo permitido");
// A real date before the minimum is refused with that message, the focus on `foco`.
ResultadoValidacion ReglaFechaMinima(const QDate& fecha, const QString& foco);

// A date field of an entry screen on "Aceptar": empty (or "0") is refused with `faltante`, any
// other text that is no real date (incomplete, 31/02/2004) as "La <nombre> ingresada no es
// válida.", and a date before the minimum as the date control refuses it; the focus on `foco`.
struct CampoFecha {
    QString nombre;    // as the screen's messages name it: "Fecha de Mandato"
    QString foco;
    QString faltante;  // empty when the field may be left empty
};
ResultadoValidacion ReglaFechaIngresada(const QString& texto, const CampoFecha& campo);

// A date counts as complete when its last four characters (the year) are digits.
bool FechaCompleta(const QString& texto);

// Start plus the term in years of 365 days, the years rounded to five decimals and the
// fraction of a day dropped: 01/01/2005 and 12 months give 01/01/2006.
QDate CeseDesdeTermino(const QDate& inicio, double meses);
// The months between two dates, counting years of 365 days (not rounded).
double MesesEntre(const QDate& inicio, const QDate& cese);
// The whole number of months the term must equal for these dates.
int TerminoEsperado(const QDate& inicio, const QDate& cese);

// Leaving the term: empty, it empties the cease date; otherwise it becomes its numeric value
// and, with a start date and no cease date, a term above 0 gives the cease date.
FechasMandato AlSalirDelTermino(FechasMandato f);
// Leaving the start date with its year complete: a term above 0 recomputes a cease date
// already shown.
FechasMandato AlSalirDelInicio(FechasMandato f);

struct SalidaDelCese {
    FechasMandato fechas;
    ResultadoValidacion rechazo;  // the cease date is before the start: the focus returns to it
};
// Leaving a complete cease date with a start date and no term: the term becomes the months
// between them, or the cease date is refused when it does not come after the start.
SalidaDelCese AlSalirDelCese(FechasMandato f);
