#include "cli/Declaracion.h"

#include "cli/ClaveDeclaracion.h"
#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "declarations/Declaraciones.h"
#include "shell/Seams.h"

namespace cli {

QString PeriodoDeOpcion(const QString& texto) {
    if (texto.size() != 4 || !EsNumerico(texto)) throw ErrorUso{QStringLiteral("El período debe tener cuatro dígitos.")};
    return texto;
}

bool AbroDeclaracion(AppContext& ctx, const QString& periodo, const std::optional<QString>& secuencia) {
    QList<declarations::CabeceraGuardada> delPeriodo;
    for (const auto& c : declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit))
        if (c.periodo == periodo.toDouble() && (!secuencia || c.secuencia == *secuencia)) delPeriodo << c;
    if (delPeriodo.isEmpty()) {
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"),
                       QStringLiteral("No existe la declaración del período %1.").arg(periodo));
        return false;
    }
    if (delPeriodo.size() > 1) {
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"),
                       QStringLiteral("El período %1 tiene más de una declaración: indique la secuencia.").arg(periodo));
        return false;
    }
    AbroEnContexto(ctx, delPeriodo.first());
    return true;
}

}  // namespace cli
