/*
 * Builds the status-bar text: a wait notice in mode 1, else the formatted CUIT, the name cut to 25
 * characters and the period.
 */
#include "shell/Estado.h"

#include "shell/Arranque.h"

QString TextoEstado(const AppContext& ctx, int modo) {
    if (modo == 1) return QStringLiteral("Aguarde un momento por favor ...");
    return QStringLiteral("INFORMANTE ACTIVO: ") + FormatoCuit(ctx.InformanteCuit) + ' ' + ctx.InformanteNombre.left(25) +
           QStringLiteral(" / PERIODO : ") + ctx.PeriodoActivo;
}
