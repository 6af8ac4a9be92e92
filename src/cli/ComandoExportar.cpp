/*
 * Runs "exportar". It checks the import kind, period, optional sequence and target path, then
 * opens the declaration whose kind matches that import kind and writes its rows through
 * ExportoPlanilla. A failure text from the export is shown and refused. Otherwise the absolute
 * path and the row count are printed on two lines.
 */
#include "cli/ComandoExportar.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/ComandoImportar.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "declarations/AperturaDeclaracion.h"
#include "export/ExportacionPlanilla.h"
#include "shell/Mensajes.h"

namespace cli {

QString UsoExportar() {
    return QStringLiteral("exportar --periodo AAAA [--secuencia SS] --tipo 1|2|3 ARCHIVO.xlsx|ARCHIVO.csv");
}

int Exporto(AppContext& ctx, const QStringList& argumentos) {
    const Opciones opciones(argumentos,
                            {QStringLiteral("--tipo"), QStringLiteral("--periodo"), QStringLiteral("--secuencia")});
    const QString tipo = TipoImportacionDeOpcion(opciones.obligatorio(QStringLiteral("--tipo")));
    const QString periodo = PeriodoDeOpcion(opciones.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(opciones.valor(QStringLiteral("--secuencia")));
    const QString archivo =
        QFileInfo(opciones.unSuelto(QStringLiteral("Indique el archivo a escribir (.xlsx o .csv)."))).absoluteFilePath();
    // The format is judged from the path alone. An unsupported one is refused before the
    // declaration is opened or the export runs.
    if (!exportacion::FormatoDeRuta(archivo)) throw ErrorUso{exportacion::MensajeFormato()};
    if (!AbroDeclaracion(ctx, periodo, secuencia, declarations::TipoDeclaracionDeImportacion(tipo))) return Rechazado;

    const exportacion::ResultadoExportacion r = exportacion::ExportoPlanilla(ctx, tipo, archivo);
    if (!r.falla.isEmpty()) {
        MensajeError(r.falla);
        return Rechazado;
    }
    QTextStream(stdout) << archivo << '\n' << "Filas exportadas: " << r.filas << '\n';
    return Hecho;
}

}  // namespace cli
