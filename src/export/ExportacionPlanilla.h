#pragma once

#include <QString>
#include <optional>

#include "export/EscritorPlanilla.h"
#include "shell/AppContext.h"

// A declaration's rows of one import kind written back to a workbook or a CSV file: the layout's
// descriptions in its field order (the header the import matches), then one row per stored row
// in entry order (kind "2": every fund's unit holders, the fund in its column). Importing the
// file into another declaration stores the same rows.
namespace exportacion {

// The file's format by its extension, ".xlsx" or ".csv" in any case; nullopt for any other.
std::optional<FormatoPlanilla> FormatoDeRuta(const QString& ruta);
QString MensajeFormato();

// "titulares-2025.xlsx", "cuotapartistas-2025.xlsx", "fundaciones-2025.xlsx".
QString NombrePlanilla(const QString& tipo, const QString& periodo);

struct ResultadoExportacion {
    QString falla;  // empty when the file was written
    qint64 filas = 0;
};

// Writes the open declaration's rows of `tipo` ("1", "2", "3") to `ruta`, through a scratch file
// beside it that takes the name only when complete: a refusal or a failure leaves nothing new,
// and an existing file of that name as it was. A folder, a missing folder and the program's own
// files are refused. Reports each row to the command's progress box; a stop throws
// shell::Detenido and leaves nothing.
ResultadoExportacion ExportoPlanilla(AppContext& ctx, const QString& tipo, const QString& ruta);

}  // namespace exportacion
