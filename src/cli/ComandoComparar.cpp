/*
 * Runs the compare command. It reads the file argument and the period, sequence and kind options,
 * then opens the declaration. Each difference the comparison reports becomes a tab-separated line
 * in a buffer. The buffer is printed only after the comparison ends without a refusal.
 */
#include "cli/ComandoComparar.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/LineaTabulada.h"
#include "cli/Opciones.h"
#include "generation/Comparacion.h"
#include "shell/Mensajes.h"

namespace cli {

QString UsoComparar() { return QStringLiteral("comparar --periodo AAAA [--secuencia SS] --tipo 1|3 ARCHIVO"); }

int ComparoPresentacion(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo")});
    const QString archivo = o.unSuelto(QStringLiteral("Falta el archivo de la presentación."));
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(o.valor(QStringLiteral("--secuencia")));
    const QString tipo = TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")));

    // Without that declaration the command ends as Rechazado before the file is read.
    if (!AbroDeclaracion(ctx, periodo, secuencia, tipo)) return Rechazado;
    // The lines are printed only once the whole file was accepted: a refusal prints nothing.
    QString texto;
    QTextStream lineas(&texto);
    try {
        generation::ComparoConPresentacion(ctx, archivo, [&](const generation::Diferencia& d) {
            EscriboLineaTabulada(lineas, {d.tabla, d.documento, d.nombre, d.diferencia});
        });
    } catch (const generation::PresentacionRechazada& r) {
        // A refused file shows only its message; the lines gathered so far are dropped.
        MensajeError(r.mensaje);
        return Rechazado;
    }
    lineas.flush();
    QTextStream(stdout) << texto;
    // An empty buffer means no difference, the only case that ends as Hecho.
    return texto.isEmpty() ? Hecho : Rechazado;
}

}  // namespace cli
