#include "shell/ui/DialogosGuardar.h"

#include <QFileDialog>

namespace {

QString guardarReal(const PedidoGuardar& p) {
    QFileDialog dialogo(p.owner, p.titulo, p.sugerido, p.filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(p.sufijo);
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first()
                                                                                     : QString();
}

QString carpetaReal(QWidget* owner, const QString& titulo) {
    return QFileDialog::getExistingDirectory(owner, titulo, QString(), QFileDialog::ShowDirsOnly);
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
    return guardar()(PedidoGuardar{owner, titulo, sugerido, filtro, sufijo});
}

void setDialogoGuardarHook(DialogoGuardarHook hook) {
    guardar() = hook ? std::move(hook) : DialogoGuardarHook(guardarReal);
}

QString DialogoCarpeta(QWidget* owner, const QString& titulo) { return carpeta()(owner, titulo); }

void setDialogoCarpetaHook(DialogoCarpetaHook hook) {
    carpeta() = hook ? std::move(hook) : DialogoCarpetaHook(carpetaReal);
}
