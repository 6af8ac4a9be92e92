#include "cli/Declaracion.h"

#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "declarations/Declaraciones.h"
#include "shell/Seams.h"

namespace cli {

QString PeriodoDeOpcion(const QString& texto) {
    if (texto.size() != 4 || !EsNumerico(texto)) throw ErrorUso{QStringLiteral("El período debe tener cuatro dígitos.")};
    return texto;
}

std::optional<QString> SecuenciaDeOpcion(const std::optional<QString>& valor) {
    if (valor && (valor->size() != 2 || !EsNumerico(*valor)))
        throw ErrorUso{QStringLiteral("La secuencia debe tener dos dígitos.")};
    return valor;
}

QString TipoDeclaracionDeOpcion(const QString& valor) {
    if (valor != QLatin1String("1") && valor != QLatin1String("3"))
        throw ErrorUso{QStringLiteral("--tipo debe ser 1 (Participaciones Societarias) o 3 (Fundaciones).")};
    return valor;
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
    const declarations::DeclaracionAbierta abierta = declarations::AbroCabecera(delPeriodo.first());
    ctx.PeriodoActivo = abierta.periodo;
    ctx.SecuenciaActiva = abierta.secuencia;
    ctx.TipoInformeActivo = abierta.tipoInforme;
    ctx.MarcaSociedadActiva = abierta.marcaSociedad;
    ctx.PatrimonioNetoActivo = abierta.patrimonioNeto;
    return true;
}

}  // namespace cli
