/*
 * Runs "copiar". It parses the source key, the destination year and an optional net worth, then
 * opens the exact source header. The copy rules then decide on the request, using today's date
 * from the clock seam and the informant's saved headers. Only an accepted request is carried out,
 * through the PedidoCopia the rules return. The new header is then printed with sequence "00".
 */
#include "cli/ComandoCopiar.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "declarations/Declaraciones.h"
#include "shell/Seams.h"

namespace cli {

QString UsoCopiar() {
    return QStringLiteral("copiar --periodo AAAA --secuencia SS --tipo 1|3 --a-periodo AAAA [--patrimonio IMPORTE]");
}

int Copio(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo"),
                                  QStringLiteral("--a-periodo"), QStringLiteral("--patrimonio")});
    o.sinSueltos();
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const QString secuencia = SecuenciaDeOpcion(o.obligatorio(QStringLiteral("--secuencia")));
    const QString tipo = TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")));
    // A destination year of four digits goes to the rules, which judge it as the screen does.
    const QString destino = PeriodoDestinoDeOpcion(o.obligatorio(QStringLiteral("--a-periodo")));
    const std::optional<QString> patrimonio = o.valor(QStringLiteral("--patrimonio"));
    // Called only to check the amount's form. Its result is discarded, so the text as typed is
    // what goes into the request.
    if (patrimonio) PatrimonioDeOpcion(*patrimonio);

    if (!AbroCabeceraExacta(ctx, periodo, secuencia, tipo)) return Rechazado;
    // The copy screen starts with the net worth of the declaration copied.
    const declarations::SolicitudCopia solicitud{ctx.PeriodoActivo, ctx.SecuenciaActiva, ctx.TipoInformeActivo, destino,
                                                 patrimonio.value_or(ctx.PatrimonioNetoActivo)};
    // A refusal carries the message box to show, and nothing is copied. Otherwise pedido holds the
    // copy to make and is dereferenced only after rechazo is ruled out.
    const declarations::AceptacionCopia resultado =
        declarations::ReglasCopia(shell::Seams::reloj().hoy(), ctx.InformanteCuit,
                                  declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit))
            .acepto(solicitud);
    if (resultado.rechazo) {
        shell::Mensaje(resultado.rechazo->icono, resultado.rechazo->titulo, resultado.rechazo->mensaje);
        return Rechazado;
    }
    const declarations::PedidoCopia& pedido = *resultado.pedido;
    declarations::CopioDeclaracion(ctx.BaseDeclaraciones, pedido);
    // Printed from the pedido's destination period and kind, never from the source key.
    QTextStream(stdout) << LineaDeclaracion(pedido.periodoDestino, QStringLiteral("00"), pedido.tipoInforme) << '\n';
    return Hecho;
}

}  // namespace cli
