/*
 * Finds the close action of a child window's system menu and puts Ctrl+F4 first among its
 * shortcuts. Windows without a system menu are left alone.
 */
#include "shell/ui/TeclasCierre.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

void AgregoCtrlF4(QMdiSubWindow* ventana) {
    if (!ventana->systemMenu()) return;
    const QList<QKeySequence> plataforma = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QAction* accion : ventana->systemMenu()->actions()) {
        const QList<QKeySequence> teclas = accion->shortcuts();
        // Qt gives the close action the platform's close keys, and no other action any of them.
        const bool cierra = std::any_of(teclas.begin(), teclas.end(),
                                        [&](const QKeySequence& t) { return plataforma.contains(t); });
        if (!cierra) continue;
        // Ctrl+F4 goes first because a menu shows an action's first shortcut. The old keys follow,
        // with any earlier Ctrl+F4 dropped so it is not listed twice.
        QList<QKeySequence> nuevas = {ctrlF4};
        for (const QKeySequence& t : teclas)
            if (t != ctrlF4) nuevas << t;
        accion->setShortcuts(nuevas);
    }
}
