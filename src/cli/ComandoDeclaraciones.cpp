/*
 * Runs "declaraciones": refuses any argument, then prints one tab-separated line per header of the
 * informant, in LeoCabeceras order. With none, it prints nothing yet answers Hecho.
 */
#include "cli/ComandoDeclaraciones.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Opciones.h"
#include "declarations/Declaraciones.h"

namespace cli {

int ListoDeclaraciones(AppContext& ctx, const QStringList& argumentos) {
    Opciones(argumentos, {}).sinSueltos();
    QTextStream salida(stdout);
    for (const auto& c : declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit))
        salida << LineaDeclaracion(c.periodo, c.secuencia, c.tipoInforme) << '\n';
    return Hecho;
}

}  // namespace cli
