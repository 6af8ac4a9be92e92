/*
 * Checks the option values of a declaration (kind, sequence, net worth): each is returned
 * unchanged, or refused by throwing ErrorUso. It also opens a stored header into the AppContext
 * fields that choosing its row would set, and formats the line that lists a header.
 */
#include "cli/ClaveDeclaracion.h"

#include "cli/Opciones.h"
#include "db/Rutinas.h"
#include "cli/Declaracion.h"
#include "shell/Seams.h"

namespace cli {

QString TipoDeclaracionDeOpcion(const QString& texto) {
    // Only the exact texts "1" and "3" pass; "01" or " 1" are refused.
    if (texto != QLatin1String("1") && texto != QLatin1String("3"))
        throw ErrorUso{QStringLiteral("--tipo debe ser 1 (Participaciones Societarias) o 3 (Fundaciones).")};
    return texto;
}

QString SecuenciaDeOpcion(const QString& texto) {
    // The selection screen offers 00 (original) to 09; a header of another sequence is never opened.
    if (texto.size() != 2 || !EsNumerico(texto) || texto.at(0) != QLatin1Char('0'))
        throw ErrorUso{QStringLiteral("La secuencia debe tener dos dígitos, de 00 a 09.")};
    return texto;
}

std::optional<QString> SecuenciaDeOpcion(const std::optional<QString>& valor) {
    // The check only throws; its result is dropped. An absent value passes untouched.
    if (valor) SecuenciaDeOpcion(*valor);
    return valor;
}

namespace {

// The net worth fields of the screens hold at most this many characters.
constexpr int kLargoPatrimonio = 12;

}  // namespace

QString PatrimonioDeOpcion(const QString& texto) {
    // Only the length is checked here: 12 characters pass, 13 are refused.
    if (texto.size() > kLargoPatrimonio)
        throw ErrorUso{QStringLiteral("--patrimonio admite hasta %1 caracteres.").arg(kLargoPatrimonio)};
    return texto;
}

// Copies the five fields of the opened declaration into the context's active fields.
void AbroEnContexto(AppContext& ctx, const declarations::CabeceraGuardada& cabecera) {
    const declarations::DeclaracionAbierta abierta = declarations::AbroCabecera(cabecera);
    ctx.PeriodoActivo = abierta.periodo;
    ctx.SecuenciaActiva = abierta.secuencia;
    ctx.TipoInformeActivo = abierta.tipoInforme;
    ctx.MarcaSociedadActiva = abierta.marcaSociedad;
    ctx.PatrimonioNetoActivo = abierta.patrimonioNeto;
}

std::optional<declarations::CabeceraGuardada> AbroCabeceraExacta(AppContext& ctx, const QString& periodo,
                                                                 const QString& secuencia, const QString& tipo) {
    return AbroCabeceraPedida(ctx, periodo, secuencia, tipo);
}

QString LineaDeclaracion(double periodo, const QString& secuencia, const QString& tipo) {
    // The period is cut to a whole number, so 2023.0, "00" and "1" give "2023\t00\t1".
    return QString::number(static_cast<qint64>(periodo)) + QLatin1Char('\t') + secuencia + QLatin1Char('\t') + tipo;
}

}  // namespace cli
