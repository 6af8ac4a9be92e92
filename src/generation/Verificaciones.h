#pragma once

#include <QString>
#include <optional>

#include "shell/Rechazo.h"

namespace db {
class Database;
}

// The checks a generation command makes before it opens its screen.
namespace generation {

// Looks for a value below zero in the rows of one period of the table the process names
// ("TITULARES", "DATOSGLOBAL", "DIRECTORES", "FONINVTITULARES", "FUNDACIONES"): every column the
// schema does not declare as text, but PatrimonioNeto and PNActividadExenta. Answers the
// three-line message when one is found.
std::optional<QString> VeoNegativo(db::Database& base, const QString& proceso, double cuit, double periodo);

// "Participaciones Societarias y/ó Fondo Común de Inversión": data loaded, one header in the
// period, nothing negative, every fund with unit holders and every unit holder's fund present.
ResultadoValidacion VerificoPartSoc(db::Database& base, double cuit, double periodo);

// "Fundaciones y Asociaciones Civiles": one header in the period, rows loaded, nothing negative.
ResultadoValidacion VerificoFundaciones(db::Database& base, double cuit, double periodo);

}  // namespace generation
