/*
 * Checks a copy request from the copy screen and, when nothing refuses it, turns it into the
 * `PedidoCopia` that `CopioDeclaracion` carries out. `acepto` checks, in order: the destination
 * year text and its relation to the source period and sequence, whether any stored header already
 * uses the destination year, the four-digit year rule, and the net worth. All refusals except the
 * one for net worth put the focus on the destination year. `TituloCopia` builds the screen caption
 * from the kind.
 */
#include "declarations/ReglasCopia.h"

#include "db/Rutinas.h"

namespace declarations {

namespace {

const QString kError = QStringLiteral("ERROR");
const QString kAnioDestino = QStringLiteral("TxtAnioDestino");
const QString kPatrimonio = QStringLiteral("txtPatNeto");
// A copy always makes an original declaration.
const QString kSecuenciaDestino = QStringLiteral("00");

// Every refusal built here focuses the destination year field.
Rechazo rechazo(const QString& mensaje) { return Rechazo{mensaje, kError, kAnioDestino}; }

}  // namespace

ReglasCopia::ReglasCopia(QDate hoy, double cuit, QList<CabeceraGuardada> guardadas)
    : hoy_(hoy), cuit_(cuit), guardadas_(std::move(guardadas)) {}

AceptacionCopia ReglasCopia::acepto(const SolicitudCopia& s) const {
    AceptacionCopia resultado;
    resultado.rechazo = revisoAnio(s);
    if (resultado.rechazo) return resultado;

    // `revisoAnio` has already ensured a number of at most four digits.
    const int destino = s.anioDestino.trimmed().toInt();
    const QString tipo = s.tipoInforme.trimmed().left(1);
    // A clash with a stored header is reported before a short year such as "203".
    resultado.rechazo = revisoDestinoLibre(destino, tipo);
    if (resultado.rechazo) return resultado;
    // A year confirmed with Enter never left its field: never copy into a year of fewer digits.
    resultado.rechazo = RevisoAnioAlSalir(s.anioDestino.trimmed(), kAnioDestino);
    if (resultado.rechazo) return resultado;

    // An empty or "-" net worth must not start a copy.
    const std::optional<double> patrimonio = LeoPatrimonio(s.patrimonioNeto);
    if (!patrimonio) {
        resultado.rechazo = Rechazo{QStringLiteral("Debe ingresar el Patrimonio Neto de Destino."), kError, kPatrimonio};
        return resultado;
    }
    // The CUIT comes from the constructor, and the kind is the one-character form used by
    // `CopioDeclaracion`.
    resultado.pedido = PedidoCopia{cuit_, s.periodoOrigen.trimmed().toInt(), tipo, destino, *patrimonio};
    return resultado;
}

ResultadoValidacion ReglasCopia::revisoAnio(const SolicitudCopia& s) const {
    const QString anio = s.anioDestino.trimmed();
    if (anio.isEmpty()) return rechazo(QStringLiteral("Debe ingresar el Período de Destino."));
    // What the field cannot hold (letters, a fifth digit) is refused as leaving the field refuses it.
    if (anio.size() > kLargoAnio || !EsNumerico(anio)) return RevisoAnioAlSalir(anio, kAnioDestino);
    const int destino = anio.toInt();
    const int origen = s.periodoOrigen.trimmed().toInt();
    const QString secuenciaOrigen = s.secuenciaOrigen.trimmed().left(2);
    // The year is bounded by the date passed to the constructor.
    if (destino > hoy_.year())
        return rechazo(QStringLiteral("El Período que intenta generar no puede ser mayor al actual."));
    // Because the destination is always "00", a copy within the same year is refused whenever the
    // source sequence is "00" or sorts after it as text, as "01" does in the check two lines down.
    if (destino == origen && secuenciaOrigen == kSecuenciaDestino)
        return rechazo(QStringLiteral("Está queriendo Copiar el mismo Período y Secuencia."));
    if (destino < origen) return rechazo(QStringLiteral("El Período no puede ser anterior al que quiere Copiar."));
    if (destino == origen && kSecuenciaDestino < secuenciaOrigen)
        return rechazo(QStringLiteral("Está queriendo Copiar un Período con una Secuencia anterior."));
    return std::nullopt;
}

// The other-kind clash is checked before the same-kind clash, so a year holding both kinds gets
// the other-kind message.
ResultadoValidacion ReglasCopia::revisoDestinoLibre(int anio, const QString& tipo) const {
    for (const CabeceraGuardada& g : guardadas_)
        if (g.periodo == anio && g.tipoInforme.trimmed() != tipo)
            return rechazo(QStringLiteral("Para este Período ya tiene un Proceso cargado."));
    for (const CabeceraGuardada& g : guardadas_)
        if (g.periodo == anio && g.tipoInforme.trimmed() == tipo)
            return rechazo(QStringLiteral("El Período que intenta generar ya existe."));
    return std::nullopt;
}

// Only kinds "1", "2" and "3" add a suffix; any other kind gets the plain caption.
QString TituloCopia(const QString& tipoInforme) {
    const QString titulo = QStringLiteral("Copiar Declaración Jurada");
    const QString tipo = tipoInforme.trimmed().left(1);
    if (tipo == QLatin1String("1")) return titulo + QStringLiteral(" -- Participaciones Societarias");
    if (tipo == QLatin1String("2")) return titulo + QStringLiteral(" -- Fondo Común de Inversión");
    if (tipo == QLatin1String("3")) return titulo + QStringLiteral(" -- Fundaciones y Asociaciones Civiles");
    return titulo;
}

}  // namespace declarations
