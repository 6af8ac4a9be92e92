#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "generation/Resumen.h"
#include "shell/Rechazo.h"

namespace db {
class Database;
}

// The checks a generation command makes before it opens its screen.
namespace generation {

// The three-line message of a value below zero in the table of the process ("TITULARES",
// "DATOSGLOBAL", "DIRECTORES", "FONINVTITULARES", "FUNDACIONES").
QString MensajeNegativo(const QString& proceso);

// Looks for a value below zero (CondicionNegativo) in the rows of one period of the process's
// table. Answers the three-line message when one is found.
std::optional<QString> VeoNegativo(db::Database& base, const QString& proceso, double cuit, double periodo);

// What a failed check is about: the declaration as a whole, a value below zero in the table of
// `proceso`, or funds and unit holders that do not match.
enum class ClaseProblema { Declaracion, Negativo, Fondos };

struct Problema {
    ClaseProblema clase = ClaseProblema::Declaracion;
    QString proceso;  // for a value below zero
    Rechazo rechazo;
};

// Every check that fails, in the order the command makes them; the command stops at the first.
// "Participaciones Societarias y/ó Fondo Común de Inversión": data loaded, one header in the
// period, nothing negative, every fund with unit holders and every unit holder's fund present.
std::vector<Problema> ProblemasPartSoc(const ResumenPartSoc& r);
// "Fundaciones y Asociaciones Civiles": one header in the period, rows loaded, nothing negative.
std::vector<Problema> ProblemasFundaciones(const ResumenFundaciones& r);

// The first failure of each command over a read summary, or over the declaration.
ResultadoValidacion VerificoPartSoc(const ResumenPartSoc& r);
ResultadoValidacion VerificoFundaciones(const ResumenFundaciones& r);
ResultadoValidacion VerificoPartSoc(db::Database& base, double cuit, double periodo);
ResultadoValidacion VerificoFundaciones(db::Database& base, double cuit, double periodo);

}  // namespace generation
