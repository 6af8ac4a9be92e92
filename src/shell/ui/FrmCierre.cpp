/*
 * Shows a modal notice with the logo and a backup reminder, then closes itself. Each timer tick
 * adds 10 to a counter, and the dialog accepts at 150, which is 15 ticks.
 */
#include "shell/ui/FrmCierre.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shell/Seams.h"
#include "shell/ui/Iconos.h"

FrmCierre::FrmCierre(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCierre"));
    setWindowTitle(QStringLiteral("Cerrando el sistema ..."));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setPixmap(Iconos::icono(QStringLiteral("Logo")).pixmap(48, 48));
    layout->addWidget(logo);
    auto* texto = new QLabel(QStringLiteral("Recuerde realizar periodicamente copia de seguridad de sus datos. Aguarde "
                                            "mientras se cierra el sistema."),
                             this);
    texto->setWordWrap(true);
    texto->setMinimumWidth(320);
    layout->addWidget(texto);
    // The timer is stopped before accept() so that no later tick runs on a finished dialog.
    connect(&timer_, &QTimer::timeout, this, [this] {
        contador_ += 10;
        if (contador_ >= 150) {
            timer_.stop();
            accept();
        }
    });
    timer_.start(shell::Seams::intervaloTicks());
}
