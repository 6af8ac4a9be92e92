#pragma once

#include <QString>
#include <array>

#include "generation/DatosGeneracion.h"
#include "reports/Impreso.h"
#include "reports/Listado.h"

struct AppContext;

// The declaration form "Formulario 583A", printed by the report engine from "F583A.Rpt".
namespace generation {

using FormulasFormulario = std::array<QString, 20>;

// A whole number without leading zeros, and nothing for 0 (the masks "######" and "##########").
QString MascaraCantidad(qint64 cantidad);

// Slots 0 to 19 of the form for a presentation whose converted file has this name.
FormulasFormulario ArmoFormulas(const AppContext& ctx, const Presentacion& p, const QString& archivoConvertido);

// One job of the form through the engine, to the printer or to a PDF file; the slots are emptied
// and the destination set back to the preview window afterwards. Answers the engine's failure
// (numero 0 when done).
reports::FallaReporte ImprimoFormulario(AppContext& ctx, const FormulasFormulario& formulas,
                                        reports::Destino destino, const QString& archivoPdf = QString());

// The box of a failed job: critical icon, number, " - " and text, title "ATENCION !!!".
void MuestroFallaFormulario(const reports::FallaReporte& falla);

}  // namespace generation
