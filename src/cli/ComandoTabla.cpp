/*
 * Exports one system table of the reference database the way the table viewer does. The requested
 * name is matched, ignoring case, against reports::ListoTablas; the listed spelling is what
 * VistaDeTabla, LeoTabla and ExportoTabla receive, and what names the file. Every refusal (unknown
 * table, missing folder, failed export) goes through the message seam with the title ERROR and
 * answers Rechazado.
 */
#include "cli/ComandoTabla.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/Comandos.h"
#include "cli/Opciones.h"
#include "reports/TablasSistema.h"
#include "shell/Seams.h"

namespace cli {

namespace {

void rechazo(const QString& texto) { shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), texto); }

}  // namespace

int ExportoTablaSistema(AppContext& ctx, const QStringList& argumentos) {
    const Opciones opciones(argumentos, {QStringLiteral("--exportar")});
    const QString pedido = opciones.unSuelto(QStringLiteral("Indique el nombre de una tabla."));
    const QString carpeta = opciones.obligatorio(QStringLiteral("--exportar"));

    db::Database& referencia = ctx.BaseReferencia;
    QString nombre;
    // The loop does not stop at a match, so if two listed names differ only in case, the later one
    // wins. A request "abc" picks a listed "ABC".
    for (const QString& listada : reports::ListoTablas(referencia))
        if (listada.compare(pedido, Qt::CaseInsensitive) == 0) nombre = listada;
    // An unmatched name never reaches VistaDeTabla and falls into the same refusal, which lists
    // every table.
    const auto vista = nombre.isEmpty() ? std::nullopt : reports::VistaDeTabla(referencia, nombre);
    if (!vista) {
        rechazo(QStringLiteral("La tabla %1 no es una tabla del sistema. Tablas: %2.")
                    .arg(pedido, reports::ListoTablas(referencia).join(QStringLiteral(", "))));
        return Rechazado;
    }
    // The folder is checked only after the table, so an unknown table is reported even when the
    // folder is missing too.
    if (!QFileInfo(carpeta).isDir()) {
        rechazo(QStringLiteral("No existe la carpeta %1.").arg(carpeta));
        return Rechazado;
    }
    if (const reports::FallaReporte falla = reports::ExportoTabla(reports::LeoTabla(referencia, *vista), carpeta, nombre)) {
        rechazo(falla.texto);
        return Rechazado;
    }
    QTextStream(stdout) << QStringLiteral("La exportación de la tabla ") << nombre
                        << QStringLiteral(" se ha realizado con éxito.") << '\n';
    return Hecho;
}

}  // namespace cli
