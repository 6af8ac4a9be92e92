/*
 * Connects the export menu commands to the spreadsheet export. Each command asks for a path,
 * exports one import kind for the active period, and reports the outcome in a message box. A stop
 * thrown during the export ends with an information message, a failure text in the result ends
 * with an error message, and success shows the path and the row count.
 */
#include "export/ui/PantallaExportacion.h"

#include <QDir>

#include "export/ExportacionPlanilla.h"
#include "import/Disenio.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Vesk7316Menu.h"

void ExportoPlanillaPantalla(AppContext& ctx, const QString& tipo, QWidget* parent) {
    const QString ruta = DialogoGuardarArchivo(parent, QStringLiteral("Exportar a planilla"),
                                               exportacion::NombrePlanilla(tipo, ctx.PeriodoActivo),
                                               QStringLiteral("Planillas de Excel (*.xlsx);;Archivos CSV (*.csv)"),
                                               QStringLiteral("xlsx"));
    // With an empty path nothing is exported and no message is shown.
    if (ruta.isEmpty()) return;
    exportacion::ResultadoExportacion r;
    try {
        r = exportacion::ExportoPlanilla(ctx, tipo, ruta);
    } catch (const shell::Detenido& d) {
        MensajeInformacion(d.texto);
        return;
    }
    if (!r.falla.isEmpty()) {
        MensajeError(r.falla);
        return;
    }
    MensajeInformacion(QStringLiteral("La planilla se guardó en %1.\nFilas exportadas: %2.")
                           .arg(QDir::toNativeSeparators(ruta))
                           .arg(r.filas));
}

void RegistroExportaciones(Vesk7316Menu& principal, AppContext& ctx) {
    const std::pair<const char*, QString> exportaciones[] = {
        {"mDecJurTituExporta", TiposImportacion::Titulares},
        {"mDecJurFondoExporta", TiposImportacion::Cuotapartistas},
        {"mDecJurProcesosFundExporta", TiposImportacion::Fundaciones}};
    for (const auto& [comando, tipo] : exportaciones)
        principal.registroComando(QLatin1String(comando), [&ctx, &principal, tipo = tipo] {
            ExportoPlanillaPantalla(ctx, tipo, &principal);
        });
}
