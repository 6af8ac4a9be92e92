#include "cli/Declaracion.h"

#include "cli/ClaveDeclaracion.h"
#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "declarations/Declaraciones.h"
#include "shell/Seams.h"

namespace cli {

namespace {

QString anioDeOpcion(const QString& texto, const QString& cual) {
    if (texto.size() != 4 || !EsNumerico(texto)) throw ErrorUso{cual + QStringLiteral(" debe tener cuatro dígitos.")};
    return texto;
}

}  // namespace

QString PeriodoDeOpcion(const QString& texto) { return anioDeOpcion(texto, QStringLiteral("El período")); }

QString PeriodoDestinoDeOpcion(const QString& texto) {
    return anioDeOpcion(texto, QStringLiteral("El período de destino"));
}

bool AbroDeclaracion(AppContext& ctx, const QString& periodo, const std::optional<QString>& secuencia) {
    QList<declarations::CabeceraGuardada> delPeriodo;
    for (const auto& c : declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit))
        if (c.periodo == periodo.toDouble() && (!secuencia || c.secuencia == *secuencia)) delPeriodo << c;
    if (delPeriodo.isEmpty()) {
        const QString cual = secuencia ? QStringLiteral("%1, secuencia %2").arg(periodo, *secuencia) : periodo;
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"),
                       QStringLiteral("No existe la declaración del período %1.").arg(cual));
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
