#include "shell/ui/DialogosGuardar.h"

#include <QFileDialog>
#include <QFileInfo>

#include "shell/CarpetaGuardado.h"

namespace {

QString guardarReal(const PedidoGuardar& p) {
    return QFileDialog::getSaveFileName(p.owner, p.titulo, p.sugerido, p.filtro);
}

QString carpetaReal(QWidget* owner, const QString& titulo) {
    return QFileDialog::getExistingDirectory(owner, titulo, CarpetaParaGuardar(), QFileDialog::ShowDirsOnly);
}

DialogoGuardarHook& guardar() {
    static DialogoGuardarHook actual = guardarReal;
    return actual;
}

DialogoCarpetaHook& carpeta() {
    static DialogoCarpetaHook actual = carpetaReal;
    return actual;
}

}  // namespace

QString DialogoGuardarArchivo(QWidget* owner, const QString& titulo, const QString& sugerido, const QString& filtro) {
    const QString ruta = guardar()(PedidoGuardar{owner, titulo, RutaSugerida(sugerido), filtro}).trimmed();
    if (!ruta.isEmpty()) RecuerdoCarpeta(QFileInfo(ruta).absolutePath());
    return ruta;
}

void setDialogoGuardarHook(DialogoGuardarHook hook) {
    guardar() = hook ? std::move(hook) : DialogoGuardarHook(guardarReal);
}

QString DialogoCarpeta(QWidget* owner, const QString& titulo) {
    const QString elegida = carpeta()(owner, titulo).trimmed();
    if (!elegida.isEmpty()) RecuerdoCarpeta(elegida);
    return elegida;
}

void setDialogoCarpetaHook(DialogoCarpetaHook hook) {
    carpeta() = hook ? std::move(hook) : DialogoCarpetaHook(carpetaReal);
}
