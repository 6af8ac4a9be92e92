/*
 * Warns the user, once per run, that they are editing a period whose presentation was already
 * generated. AvisoCambioEnGenerada and OlvidoAvisoGenerada share one function-local static flag.
 * PeriodoGenerado reads the open period's headers to decide whether the period counts as
 * generated.
 */
#include "entry/AvisoGenerada.h"

#include <QRegularExpression>

#include "shell/AppContext.h"
#include "shell/Mensajes.h"

namespace {

bool& avisoDado() {
    // This is a function-local static, so it is built on first use and lasts for the rest of the
    // process.
    static bool dado = false;
    return dado;
}

}  // namespace

QString TextoDeclaracionGenerada(const QString& periodo) {
    return QStringLiteral("La presentación del período %1 ya fue generada y no coincide con los datos que "
                          "acaba de modificar.\nSi el cambio corrige lo presentado, debe informarlo en una "
                          "declaración RECTIFICATIVA (la secuencia siguiente) y generarla nuevamente.")
        .arg(periodo);
}

bool PeriodoGenerado(AppContext& ctx) {
    // Detail rows belong to the period, whatever its declaration; a date reads by its leading digits.
    db::Statement st = ctx.BaseDeclaraciones.prepare(
        QStringLiteral("SELECT FechaGeneracion FROM Cabecera WHERE CUIT = ?1 AND PeriodoInformado = ?2"));
    st.bindAll({ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()});
    // Captures the digits at the start of the text, after optional spaces. " 12x" gives 12; "0",
    // an empty text or a text that starts with a letter does not count.
    static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d+)"));
    while (st.next()) {
        const QRegularExpressionMatch m = digitos.match(st.value(0).toString());
        // One header with a non-zero leading number is enough; false comes only after every row
        // fails.
        if (m.hasMatch() && m.captured(1).toDouble() != 0) return true;
    }
    return false;
}

void AvisoCambioEnGenerada(AppContext& ctx) {
    // The flag and the open-declaration check come first, so the query runs only while a notice
    // could still be shown.
    if (avisoDado() || !ctx.hayDeclaracionAbierta() || !PeriodoGenerado(ctx)) return;
    // The flag is set only when the notice is actually given, so an edit to a period that is not
    // generated does not use it up.
    avisoDado() = true;
    MensajeInformacion(TextoDeclaracionGenerada(ctx.PeriodoActivo));
}

void OlvidoAvisoGenerada() { avisoDado() = false; }
