/*
 * Asks for a line of text through a replaceable hook; the real answer is a QInputDialog, a test
 * hook answers in its place.
 */
#include "shell/ui/DialogoTexto.h"

#include <QInputDialog>

namespace {

QString textoReal(const PedidoTexto& p) {
    bool aceptado = false;
    const QString texto = QInputDialog::getText(p.owner, p.titulo, p.pregunta, QLineEdit::Normal, QString(), &aceptado);
    // Cancelling gives empty, just as accepting an empty text does.
    return aceptado ? texto : QString();
}

DialogoTextoHook& actual() {
    static DialogoTextoHook hook = textoReal;
    return hook;
}

}  // namespace

QString DialogoTexto(QWidget* owner, const QString& pregunta, const QString& titulo) {
    return actual()(PedidoTexto{owner, titulo, pregunta});
}

void setDialogoTextoHook(DialogoTextoHook hook) { actual() = hook ? std::move(hook) : DialogoTextoHook(textoReal); }
