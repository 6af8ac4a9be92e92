/*
 * Runs the import screen inside EjecutoProtegido. After a run with errors, if
 * MuestroListadoErrores returns true, the screen is opened again through a hidden window.
 */
#include "import/ui/AperturaImportacion.h"

#include "import/ui/FrmImportacion.h"
#include "import/ui/ListadoErrores.h"
#include "shell/ComandoProtegido.h"
#include "shell/ui/FrmOculto.h"

void AbroImportacion(AppContext& ctx, const QString& tipo, QWidget* parent) {
    bool conErrores = false;
    // The screen reads the layout and the declaration's rows as it opens.
    EjecutoProtegido([&] {
        FrmImportacion pantalla(ctx, tipo, parent);
        conErrores = pantalla.exec() == FrmImportacion::ConErrores;
    });
    if (!conErrores || !MuestroListadoErrores(ctx, tipo, parent)) return;
    // The reopening calls AbroImportacion again, so the screen starts afresh. `tipo` is captured
    // by value.
    FrmOculto oculto([&ctx, tipo, parent] { AbroImportacion(ctx, tipo, parent); }, parent);
    oculto.exec();
}
