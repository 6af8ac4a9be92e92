/*
 * Picks the one saved declaration header a command asks for, by period and, when given, sequence
 * and kind. Each header of the period is opened with AbroCabecera, so sequence and kind compare as
 * read rather than as stored. No match, or more than one, gives a rejection naming the request.
 */
#include "declarations/AperturaDeclaracion.h"

#include "declarations/Declaraciones.h"

namespace declarations {

namespace {

QString descripcion(const PedidoDeclaracion& p) {
    // For period 202301 and sequence "01" this reads "del período 202301, secuencia 01".
    QString texto = QStringLiteral("del período %1").arg(p.periodo);
    if (p.secuencia) texto += QStringLiteral(", secuencia %1").arg(*p.secuencia);
    if (p.tipo) texto += QStringLiteral(", tipo %1").arg(*p.tipo);
    return texto;
}

bool coincide(const CabeceraGuardada& c, const PedidoDeclaracion& p) {
    // The period is checked first, so AbroCabecera runs only for headers of that period.
    if (c.periodo != p.periodo) return false;
    const DeclaracionAbierta abierta = AbroCabecera(c);
    return (!p.secuencia || abierta.secuencia == *p.secuencia) && (!p.tipo || abierta.tipoInforme == *p.tipo);
}

}  // namespace

DeclaracionElegida EligoDeclaracion(const QList<CabeceraGuardada>& guardadas, const PedidoDeclaracion& pedido) {
    QList<CabeceraGuardada> elegidas;
    for (const CabeceraGuardada& c : guardadas)
        if (coincide(c, pedido)) elegidas << c;
    DeclaracionElegida r;
    if (elegidas.isEmpty())
        r.rechazo = QStringLiteral("No existe la declaración %1.").arg(descripcion(pedido));
    else if (elegidas.size() > 1)
        r.rechazo = QStringLiteral("Hay más de una declaración %1: indique la secuencia.").arg(descripcion(pedido));
    else
        r.cabecera = elegidas.first();
    return r;
}

DeclaracionElegida EligoDeclaracion(db::Database& base, double cuit, const PedidoDeclaracion& pedido) {
    return EligoDeclaracion(LeoCabeceras(base, cuit), pedido);
}

QString TipoDeclaracionDeImportacion(const QString& tipoImportacion) {
    // Trimmed first, so " 3 " counts as 3; anything else, empty included, gives 1.
    return tipoImportacion.trimmed() == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("1");
}

}  // namespace declarations
