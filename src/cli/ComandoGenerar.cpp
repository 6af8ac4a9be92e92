#include "cli/ComandoGenerar.h"

#include <QTextStream>

#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "generation/EscritorPresentacion.h"
#include "generation/Firmante.h"
#include "generation/Totales.h"
#include "generation/Verificaciones.h"
#include "platform/Verificador.h"
#include "shell/Seams.h"

namespace cli {

namespace {

// The screen limits what can be typed; here a longer text is a usage mistake, never cut.
QString texto(const Opciones& o, const QString& opcion, int largo) {
    const QString valor = o.obligatorio(opcion);
    if (valor.size() > largo)
        throw ErrorUso{QStringLiteral("%1 admite hasta %2 caracteres.").arg(opcion).arg(largo)};
    return valor;
}

QString tipoDeOpcion(const QString& valor) {
    if (valor != QLatin1String("1") && valor != QLatin1String("3"))
        throw ErrorUso{QStringLiteral("--tipo debe ser 1 (Participaciones Societarias) o 3 (Fundaciones).")};
    return valor;
}

double dependenciaDeOpcion(const QString& valor) {
    if (!EsNumerico(valor) || valor.size() > 3)
        throw ErrorUso{QStringLiteral("--dependencia debe ser un código de dependencia de tres dígitos.")};
    return valor.toDouble();
}

std::optional<QString> secuenciaDeOpcion(const std::optional<QString>& valor) {
    if (valor && (valor->size() != 2 || !EsNumerico(*valor)))
        throw ErrorUso{QStringLiteral("La secuencia debe tener dos dígitos.")};
    return valor;
}

bool rechazo(const ResultadoValidacion& r) {
    if (!r) return false;
    shell::Mensaje(r->icono, r->titulo, r->mensaje);
    return true;
}

}  // namespace

QString UsoGenerar() {
    return QStringLiteral("generar --periodo AAAA [--secuencia SS] --tipo 1|3 --lugar TEXTO --firmante TEXTO "
                          "--caracter TEXTO --dependencia NNN");
}

int GeneroPresentacion(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo"),
                                  QStringLiteral("--lugar"), QStringLiteral("--firmante"), QStringLiteral("--caracter"),
                                  QStringLiteral("--dependencia")});
    if (!o.sueltos().isEmpty()) throw ErrorUso{QStringLiteral("Argumento inesperado: %1").arg(o.sueltos().first())};
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = secuenciaDeOpcion(o.valor(QStringLiteral("--secuencia")));
    const QString tipo = tipoDeOpcion(o.obligatorio(QStringLiteral("--tipo")));
    const QString lugar = texto(o, QStringLiteral("--lugar"), 50);
    const QString firmante = texto(o, QStringLiteral("--firmante"), 50);
    const QString caracter = texto(o, QStringLiteral("--caracter"), 30);
    const double dependencia = dependenciaDeOpcion(o.obligatorio(QStringLiteral("--dependencia")));

    if (!AbroDeclaracion(ctx, periodo, secuencia)) return Rechazado;
    ctx.TipoInformeActivo = tipo;
    const double periodoNumero = ctx.PeriodoActivo.toDouble();
    if (rechazo(tipo == QLatin1String("3")
                    ? generation::VerificoFundaciones(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero)
                    : generation::VerificoPartSoc(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero)))
        return Rechazado;

    // As on the screen: the offices are listed only when the declaration of that kind has a header.
    const QStringList dependencias =
        generation::LeoFirmaAnterior(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero, ctx.SecuenciaActiva, tipo)
            ? generation::LeoDependencias(ctx.BaseReferencia)
            : QStringList();
    const int elegida = generation::IndiceDependencia(dependencias, dependencia);
    if (rechazo(generation::VerificoFirmante({lugar, firmante, caracter, elegida}))) return Rechazado;

    generation::DatosGeneracion datos =
        tipo == QLatin1String("3")
            ? generation::TotalesFundaciones(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero)
            : generation::TotalesPartSoc(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero);
    datos.lugar = lugar;
    datos.apellido = firmante;
    datos.caracter = caracter;
    datos.dependencia = dependencias.at(elegida);

    VerificadorLocal verificador;
    const generation::Presentacion p = generation::EscritorPresentacion(ctx, verificador).escribo(datos);
    if (p.falla) {
        generation::MuestroFalla(*p.falla);
        return Rechazado;
    }
    QTextStream(stdout) << p.ruta << '\n' << p.nroVerificador << '\n';
    return Hecho;
}

}  // namespace cli
