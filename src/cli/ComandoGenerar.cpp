#include "cli/ComandoGenerar.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "db/CachePaginas.h"
#include "db/Rutinas.h"
#include "generation/EscritorPresentacion.h"
#include "generation/Firmante.h"
#include "generation/ReglasSoportes.h"
#include "generation/SalidaPresentacion.h"
#include "generation/Preparacion.h"
#include "generation/RevisionDeclaracion.h"
#include "generation/VerificacionReporte.h"
#include "platform/Transferencia.h"
#include "platform/Verificador.h"
#include "shell/Mensajes.h"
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

double dependenciaDeOpcion(const QString& valor) {
    if (!EsNumerico(valor) || valor.size() > 3)
        throw ErrorUso{QStringLiteral("--dependencia debe ser un código de dependencia de tres dígitos.")};
    return valor.toDouble();
}

// Why the folder cannot take the output; nothing when it can.
std::optional<QString> rechazoDestino(const AppContext& ctx, const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return QStringLiteral("No existe la carpeta de destino %1").arg(carpeta);
    if (generation::EsCarpetaSistema(carpeta, ctx.CarpetaWindows)) return generation::MensajeCarpetaSistema();
    return std::nullopt;
}

// The output step without the printer: the converted file and the form's PDF in the folder.
int entrego(AppContext& ctx, const generation::Presentacion& p, const QString& carpeta) {
    TransferenciaLocal transferencia;
    generation::SalidaPresentacion salida(ctx, p, transferencia);
    salida.sinImpresora();
    salida.ejecuto(carpeta);
    salida.cierro();
    if (salida.copiado().isEmpty() || salida.pdf().isEmpty()) return Rechazado;
    QTextStream(stdout) << salida.copiado() << '\n' << salida.pdf() << '\n';
    return Hecho;
}

bool rechazo(const ResultadoValidacion& r) {
    if (!r) return false;
    shell::Mensaje(r->icono, r->titulo, r->mensaje);
    return true;
}

}  // namespace

QString UsoGenerar() {
    return QStringLiteral("generar --periodo AAAA [--secuencia SS] --tipo 1|3 --lugar TEXTO --firmante TEXTO "
                          "--caracter TEXTO --dependencia NNN [--destino CARPETA]");
}

int GeneroPresentacion(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo"),
                                  QStringLiteral("--lugar"), QStringLiteral("--firmante"), QStringLiteral("--caracter"),
                                  QStringLiteral("--dependencia"), QStringLiteral("--destino")});
    o.sinSueltos();
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(o.valor(QStringLiteral("--secuencia")));
    const QString tipo = TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")));
    const QString lugar = texto(o, QStringLiteral("--lugar"), 50);
    const QString firmante = texto(o, QStringLiteral("--firmante"), 50);
    const QString caracter = texto(o, QStringLiteral("--caracter"), 30);
    const double dependencia = dependenciaDeOpcion(o.obligatorio(QStringLiteral("--dependencia")));
    std::optional<QString> destino = o.valor(QStringLiteral("--destino"));
    if (destino) {
        destino = generation::ConSeparador(QDir(*destino).absolutePath());
        // Refused before anything is written.
        if (const std::optional<QString> r = rechazoDestino(ctx, *destino)) {
            MensajeError(*r);
            return Rechazado;
        }
    }

    if (!AbroDeclaracion(ctx, periodo, secuencia, tipo)) return Rechazado;
    const double periodoNumero = ctx.PeriodoActivo.toDouble();
    const db::CachePaginas cache(ctx.BaseDeclaraciones, generation::kCacheGeneracionKb);

    // As on the screen: the offices are listed only when the declaration of that kind has a header.
    const QStringList dependencias =
        generation::LeoFirmaAnterior(ctx.BaseDeclaraciones, ctx.InformanteCuit, periodoNumero, ctx.SecuenciaActiva, tipo)
            ? generation::LeoDependencias(ctx.BaseReferencia)
            : QStringList();
    const int elegida = generation::IndiceDependencia(dependencias, dependencia);
    if (const ResultadoValidacion r = generation::VerificoFirmante({lugar, firmante, caracter, elegida})) {
        // The declaration's own findings are said first, as before the signer's: one read more,
        // only on the way to a refusal.
        if (!rechazo(generation::RechazoDeRevision(ctx))) rechazo(r);
        return Rechazado;
    }

    generation::DatosGeneracion datos;
    datos.lugar = lugar;
    datos.apellido = firmante;
    datos.caracter = caracter;
    datos.dependencia = dependencias.at(elegida);

    // The rows are checked as they are written: what "verificar" lists is refused here, so the
    // two never disagree, and no presentation is left when it is.
    VerificadorLocal verificador;
    const generation::Presentacion p = generation::EscritorPresentacion(ctx, verificador)
                                           .escriboRevisando(datos, generation::ReferenciasRevision::cargar(ctx.BaseReferencia),
                                                             generation::DeclaracionAbierta(ctx));
    if (rechazo(p.rechazo)) return Rechazado;
    if (p.falla) {
        generation::MuestroFalla(*p.falla);
        return Rechazado;
    }
    QTextStream(stdout) << p.ruta << '\n' << p.nroVerificador << '\n';
    return destino ? entrego(ctx, p, *destino) : Hecho;
}

}  // namespace cli
