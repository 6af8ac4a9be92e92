#include "import/ui/AperturaImportacion.h"

#include "import/ui/FrmImportacion.h"
#include "import/ui/ListadoErrores.h"
#include "shell/ui/FrmOculto.h"

void AbroImportacion(AppContext& ctx, const QString& tipo, QWidget* parent) {
    bool vuelve = false;
    {
        FrmImportacion pantalla(ctx, tipo, parent);
        vuelve = pantalla.exec() == FrmImportacion::ConErrores;
    }
    if (!vuelve) return;
    MuestroListadoErrores(ctx, tipo, parent);
    FrmOculto oculto([&ctx, tipo, parent] { AbroImportacion(ctx, tipo, parent); }, parent);
    oculto.exec();
}
