/*
 * Runs "eliminar". It reads the period, sequence and kind, demands --si, opens that exact header
 * and deletes the declaration through EliminoDeclaracion. The line printed afterwards comes from
 * the header AbroCabeceraExacta returned, not from the options as typed.
 */
#include "cli/ComandoEliminar.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "declarations/Declaraciones.h"

namespace cli {

QString UsoEliminar() { return QStringLiteral("eliminar --periodo AAAA --secuencia SS --tipo 1|3 --si"); }

int Elimino(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo")},
                     {QStringLiteral("--si")});
    o.sinSueltos();
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const QString secuencia = SecuenciaDeOpcion(o.obligatorio(QStringLiteral("--secuencia")));
    const QString tipo = TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")));
    // Checked after the key is parsed but before any database access, so a missing confirmation is
    // a usage error that touches nothing.
    if (!o.tiene(QStringLiteral("--si")))
        throw ErrorUso{QStringLiteral("eliminar borra la declaración y todas las filas de su período: confírmelo con --si.")};

    const std::optional<declarations::CabeceraGuardada> cabecera = AbroCabeceraExacta(ctx, periodo, secuencia, tipo);
    if (!cabecera) return Rechazado;
    declarations::EliminoDeclaracion(ctx.BaseDeclaraciones, ctx.InformanteCuit, *cabecera);
    QTextStream(stdout) << QStringLiteral("Declaración eliminada: ")
                        << LineaDeclaracion(cabecera->periodo, cabecera->secuencia, cabecera->tipoInforme) << '\n';
    return Hecho;
}

}  // namespace cli
