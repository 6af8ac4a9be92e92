#pragma once

#include <QString>
#include <functional>

#include "shell/CarpetaGuardado.h"

class QWidget;

// The save-file and folder-choice dialogs, with hooks so that tests answer them instead of a
// person. Both return the chosen path exactly as chosen, or empty when cancelled.

struct PedidoGuardar {
    QWidget* owner = nullptr;
    QString titulo;
    QString sugerido;  // proposed file path
    QString filtro;    // Qt name filter, "description (patterns)"
    QString sufijo;    // added by the dialog to a name typed without one, before it asks to replace
};
// Opens in the folder last used for `proposito` (see RutaSugerida) and remembers the one chosen.
QString DialogoGuardarArchivo(QWidget* owner, const QString& titulo, const QString& sugerido, const QString& filtro,
                              const QString& sufijo = QString(), Proposito proposito = Proposito::Documentos);
using DialogoGuardarHook = std::function<QString(const PedidoGuardar&)>;
void setDialogoGuardarHook(DialogoGuardarHook hook);  // empty: the real dialog

// Folders of the file system only.
QString DialogoCarpeta(QWidget* owner, const QString& titulo, Proposito proposito = Proposito::Documentos);
// The same, open at `inicial`; the caller remembers the folder once it served.
QString DialogoCarpetaEn(QWidget* owner, const QString& titulo, const QString& inicial);
using DialogoCarpetaHook = std::function<QString(QWidget* owner, const QString& titulo, const QString& inicial)>;
void setDialogoCarpetaHook(DialogoCarpetaHook hook);  // empty: the real dialog
