#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "shell/CarpetaGuardado.h"

class QWidget;

// What the file-open dialog is asked to show.
struct PedidoArchivo {
    QWidget* owner = nullptr;
    QString titulo;
    QString carpeta;
    QStringList filtros;  // Qt name filters, "description (patterns)"
};

// Asks for an existing file. `filter` lists description and pattern pairs separated by "|"
// ("Textos|*.txt;*.prn|Todos|*.*"). Returns the chosen path trimmed, or empty when cancelled.
QString DialogoAbrirArchivo(QWidget* owner, const QString& filter, const QString& title, const QString& folder);
// The same, starting in the folder last used for `proposito` and remembering the chosen file's folder.
QString DialogoAbrirArchivo(QWidget* owner, const QString& filter, const QString& title, Proposito proposito);

// The "|" pairs as Qt name filters. Patterns separated by ";" are listed with blanks, each also
// in upper and lower case (files coming from other systems are often named in capitals), and
// "*.*" means every file. A description that already ends with its patterns in parentheses
// gets the real ones instead.
QStringList filtrosDeNombre(const QString& filter);

// Tests answer the dialog here instead of a person; an empty function restores the real dialog.
using DialogoAbrirArchivoHook = std::function<QString(const PedidoArchivo&)>;
void setDialogoAbrirArchivoHook(DialogoAbrirArchivoHook hook);
