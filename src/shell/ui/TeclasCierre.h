#pragma once

class QMdiSubWindow;

// The window menu's "Cerrar" of a child window answers Ctrl+F4, as child windows do on the
// desktops the program comes from; the platform's own keys for it (Ctrl+W on X11) stay too.
// The menu shows Ctrl+F4.
void AgregoCtrlF4(QMdiSubWindow* ventana);
