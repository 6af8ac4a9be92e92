/*
 * Prepares the last import's error log for the report database, then hands the return flag either
 * to a test hook or to the listing window, which may set it through the pointer it is given.
 */
#include "import/ui/ListadoErrores.h"

#include "db/DbError.h"
#include "import/ErroresReporte.h"
#include "reports/ui/FrmListado.h"
#include "shell/Mensajes.h"
#include "shell/ui/Pantallas.h"

namespace {

ListadoErroresHook& hook() {
    // A function-local static, so the hook exists on first use and lasts the whole process; when
    // it is empty the window is used.
    static ListadoErroresHook actual;
    return actual;
}

}  // namespace

bool MuestroListadoErrores(AppContext& ctx, const QString& tipo, QWidget* parent) {
    MuestroEstado(1);
    try {
        PreparoErroresImportacion(ctx);
    } catch (const db::DbError& e) {
        MuestroEstado(2);
        MensajeErrorBase(e.number(), e.description());
        return true;
    }
    MuestroEstado(2);
    bool regreso = false;
    if (hook()) {
        regreso = hook()(tipo);
    } else {
        FrmListado listado(ctx, parent);
        listado.cTpro = QStringLiteral("6");
        listado.TipoImportacion = tipo.toInt();
        listado.setBanderaRegreso(&regreso);
        listado.Inicializo();
    }
    return regreso;
}

void setListadoErroresHook(ListadoErroresHook nuevo) { hook() = std::move(nuevo); }
