#pragma once

#include <QMargins>
#include <QRect>

class QApplication;
class QWidget;

// Where a window whose frame asks for `marco` opens on a screen whose free part (without task
// bars) is `area`: no bigger than the area, moved the least it takes to lie wholly inside it.
QRect MarcoDentroDe(const QRect& marco, const QRect& area);

// The frame the window manager puts around a top-level window: the real one once the window is
// on screen, an estimate before (a title bar and thin borders), nothing for a frameless one.
QMargins MargenesMarco(const QWidget* ventana);

// Fits a top-level window, frame included, into its screen's available geometry: smaller when it
// asked for more (its layout gives way down to its minimum size) and moved inside. A maximised,
// full-screen or minimised window is the window manager's.
void ColocoEnPantalla(QWidget* ventana);

// Every top-level window of the application goes through ColocoEnPantalla each time it is shown,
// whoever made it (screens, message boxes, file dialogs, the help).
void InstaloColocacion(QApplication& aplicacion);
