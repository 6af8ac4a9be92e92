/*
 * Asks the person to pick one item through a replaceable hook. The real answer builds the dialog
 * with CreoDialogoEleccion, runs it modally, reads the current item of the list named
 * "lstOpciones" and deletes the dialog; a test hook answers in its place.
 */
#include "shell/ui/DialogoEleccion.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString eleccionReal(const PedidoEleccion& p) {
    QDialog* dialogo = CreoDialogoEleccion(p);
    const bool aceptado = dialogo->exec() == QDialog::Accepted;
    // Found by the object name CreoDialogoEleccion gives it; renaming either side breaks the
    // lookup.
    const auto* lista = dialogo->findChild<QListWidget*>(QStringLiteral("lstOpciones"));
    // Empty when cancelled or when no item is current.
    const QString elegida = aceptado && lista->currentItem() ? lista->currentItem()->text() : QString();
    // Deleted at once rather than left to its owner, which would keep it until the owner goes.
    delete dialogo;
    return elegida;
}

DialogoEleccionHook& actual() {
    static DialogoEleccionHook hook = eleccionReal;
    return hook;
}

}  // namespace

QDialog* CreoDialogoEleccion(const PedidoEleccion& p) {
    auto* dialogo = new QDialog(p.owner);
    dialogo->setObjectName(QStringLiteral("DialogoEleccion"));
    dialogo->setWindowTitle(p.titulo);
    auto* lista = new QListWidget;
    lista->setObjectName(QStringLiteral("lstOpciones"));
    lista->addItems(p.opciones);
    // The offered row is clamped into the list: elegida 5 with three options selects row 2, a
    // negative one row 0.
    lista->setCurrentRow(std::clamp(p.elegida, 0, static_cast<int>(p.opciones.size()) - 1));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(botones, &QDialogButtonBox::accepted, dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    // Activating an item (double-click or Enter) accepts at once.
    QObject::connect(lista, &QListWidget::itemActivated, dialogo, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialogo);
    // Widgets in the dialog's layout become its children, so deleting the dialog frees them too.
    layout->addWidget(new QLabel(p.pregunta));
    layout->addWidget(lista);
    layout->addWidget(botones);
    // The list takes the focus so the arrows move through the options at once.
    lista->setFocus();
    return dialogo;
}

QString DialogoEleccion(const PedidoEleccion& pedido) { return actual()(pedido); }

void setDialogoEleccionHook(DialogoEleccionHook hook) {
    actual() = hook ? std::move(hook) : DialogoEleccionHook(eleccionReal);
}
