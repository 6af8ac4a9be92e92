/*
 * The save-file and folder dialogs behind two replaceable hooks, by default Qt's file dialog run
 * by EjecutoDialogoArchivos. DialogoGuardarArchivo and DialogoCarpeta start from the folder
 * remembered for a Proposito and remember the one chosen; DialogoCarpetaEn opens where asked and
 * remembers nothing.
 */
#include "shell/ui/DialogosGuardar.h"

#include <QFileDialog>
#include <QFileInfo>

#include "shell/CarpetaGuardado.h"
#include "shell/ui/DialogoEnEspanol.h"

namespace {

QString guardarReal(const PedidoGuardar& p) {
    QFileDialog dialogo(p.owner, p.titulo, p.sugerido, p.filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // An empty sufijo leaves a typed name as it is.
    dialogo.setDefaultSuffix(p.sufijo);
    return EjecutoDialogoArchivos(dialogo);
}

QString carpetaReal(QWidget* owner, const QString& titulo, const QString& inicial) {
    QFileDialog dialogo(owner, titulo, inicial);
    dialogo.setFileMode(QFileDialog::Directory);
    // With Directory mode, ShowDirsOnly hides the files.
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    return EjecutoDialogoArchivos(dialogo);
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
                              const QString& sufijo, Proposito proposito) {
    // The answer is used exactly as chosen: a name may end in blanks.
    const QString ruta = guardar()(PedidoGuardar{owner, titulo, RutaSugerida(sugerido, proposito), filtro, sufijo});
    // Only the file's folder is remembered, and only when something was chosen.
    if (!ruta.isEmpty()) RecuerdoCarpeta(QFileInfo(ruta).absolutePath(), proposito);
    return ruta;
}

void setDialogoGuardarHook(DialogoGuardarHook hook) {
    guardar() = hook ? std::move(hook) : DialogoGuardarHook(guardarReal);
}

QString DialogoCarpeta(QWidget* owner, const QString& titulo, Proposito proposito) {
    const QString elegida = carpeta()(owner, titulo, CarpetaParaGuardar(proposito));
    // The chosen folder itself is remembered for the purpose.
    if (!elegida.isEmpty()) RecuerdoCarpeta(elegida, proposito);
    return elegida;
}

QString DialogoCarpetaEn(QWidget* owner, const QString& titulo, const QString& inicial) {
    return carpeta()(owner, titulo, inicial);
}

void setDialogoCarpetaHook(DialogoCarpetaHook hook) {
    carpeta() = hook ? std::move(hook) : DialogoCarpetaHook(carpetaReal);
}
