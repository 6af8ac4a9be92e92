#include "shell/ui/DialogosGuardar.h"

#include <QFileDialog>
#include <QFileInfo>

#include "shell/CarpetaGuardado.h"

namespace {

QString guardarReal(const PedidoGuardar& p) {
    QFileDialog dialogo(p.owner, p.titulo, p.sugerido, p.filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(p.sufijo);
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first()
                                                                                     : QString();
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

QString DialogoGuardarArchivo(QWidget* owner, const QString& titulo, const QString& sugerido, const QString& filtro,
                              const QString& sufijo) {
    // The answer is used exactly as chosen: a name may end in blanks.
    const QString ruta = guardar()(PedidoGuardar{owner, titulo, RutaSugerida(sugerido), filtro, sufijo});
    if (!ruta.isEmpty()) RecuerdoCarpeta(QFileInfo(ruta).absolutePath());
    return ruta;
}

void setDialogoGuardarHook(DialogoGuardarHook hook) {
    guardar() = hook ? std::move(hook) : DialogoGuardarHook(guardarReal);
}

QString DialogoCarpeta(QWidget* owner, const QString& titulo) {
    const QString elegida = carpeta()(owner, titulo);
    if (!elegida.isEmpty()) RecuerdoCarpeta(elegida);
    return elegida;
}

void setDialogoCarpetaHook(DialogoCarpetaHook hook) {
    carpeta() = hook ? std::move(hook) : DialogoCarpetaHook(carpetaReal);
}
