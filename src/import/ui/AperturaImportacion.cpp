#include "import/ui/AperturaImportacion.h"

#include "import/ui/FrmImportacion.h"
#include "import/ui/ListadoErrores.h"
#include "shell/ui/FrmOculto.h"

void AbroImportacion(AppContext& ctx, const QString& tipo, QWidget* parent) {
    bool conErrores = false;
    {
        FrmImportacion pantalla(ctx, tipo, parent);
        conErrores = pantalla.exec() == FrmImportacion::ConErrores;
    }
    if (!conErrores || !MuestroListadoErrores(ctx, tipo, parent)) return;
    FrmOculto oculto([&ctx, tipo, parent] { AbroImportacion(ctx, tipo, parent); }, parent);
    oculto.exec();
}
