/*
 * Turns --periodo texts into checked years and opens a chosen declaration in the context.
 * EligoDeclaracion decides which saved header answers the period, sequence and kind. On success
 * AbroEnContexto makes that header the current one; on a refusal its text goes through the message
 * seam with the title ERROR. AbroDeclaracion is the same call, answering only whether it worked.
 */
#include "cli/Declaracion.h"

#include "cli/ClaveDeclaracion.h"
#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "declarations/AperturaDeclaracion.h"
#include "shell/Seams.h"

namespace cli {

namespace {

QString anioDeOpcion(const QString& texto, const QString& cual) {
    // Exactly four characters, each accepted by EsNumerico: "2024" passes, while "24" or "202a" is
    // wrong usage. The text is returned as given, and cual starts the message.
    if (texto.size() != 4 || !EsNumerico(texto)) throw ErrorUso{cual + QStringLiteral(" debe tener cuatro dígitos.")};
    return texto;
}

}  // namespace

QString PeriodoDeOpcion(const QString& texto) { return anioDeOpcion(texto, QStringLiteral("El período")); }

QString PeriodoDestinoDeOpcion(const QString& texto) {
    return anioDeOpcion(texto, QStringLiteral("El período de destino"));
}

std::optional<declarations::CabeceraGuardada> AbroCabeceraPedida(AppContext& ctx, const QString& periodo,
                                                                 const std::optional<QString>& secuencia,
                                                                 const std::optional<QString>& tipo) {
    const declarations::DeclaracionElegida elegida = declarations::EligoDeclaracion(
        ctx.BaseDeclaraciones, ctx.InformanteCuit, {periodo.toInt(), secuencia, tipo});
    if (!elegida.cabecera) {
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), elegida.rechazo);
        return std::nullopt;
    }
    AbroEnContexto(ctx, *elegida.cabecera);
    return elegida.cabecera;
}

bool AbroDeclaracion(AppContext& ctx, const QString& periodo, const std::optional<QString>& secuencia,
                     const std::optional<QString>& tipo) {
    return AbroCabeceraPedida(ctx, periodo, secuencia, tipo).has_value();
}

}  // namespace cli
