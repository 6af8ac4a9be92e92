/*
 * Makes an invisible one-pixel dialog that closes itself as soon as it is shown and then runs the
 * reopening callback.
 */
#include "shell/ui/FrmOculto.h"

#include <QTimer>

FrmOculto::FrmOculto(std::function<void()> reabrir, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), reabrir_(std::move(reabrir)) {
    setObjectName(QStringLiteral("FrmOculto"));
    setWindowOpacity(0.0);
    resize(1, 1);
}

void FrmOculto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero-delay timer lets the show finish first, so the dialog closes before the callback
    // runs.
    QTimer::singleShot(0, this, [this] {
        accept();
        if (reabrir_) reabrir_();
    });
}
