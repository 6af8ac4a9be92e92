#pragma once

#include <QString>

class QFileDialog;

// Qt's file dialog writes its dates with the machine's locale ("13 Dec"): this makes it write
// them with the program's Spanish one, as every other date of the program. Qt's own dialog,
// not the desktop's, so that the translation and the dates apply.
void PreparoDialogoArchivos(QFileDialog& dialogo);

// Prepares and runs the dialog: the first path chosen, or empty when cancelled.
QString EjecutoDialogoArchivos(QFileDialog& dialogo);
