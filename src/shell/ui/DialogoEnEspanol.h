#pragma once

#include <QDateTime>
#include <QString>

class QFileDialog;

// A file's date as the file dialogs show it: "14/12/2026 04:09", the year in four digits.
QString FechaDeArchivo(const QDateTime& momento);

// Qt's file dialog writes its dates with the machine's locale ("13 Dec"): this makes it write
// them as every other date of the program, and its size and date columns wide enough for what
// they show. Qt's own dialog, not the desktop's, so that the translation and the dates apply.
void PreparoDialogoArchivos(QFileDialog& dialogo);

// Prepares and runs the dialog: the first path chosen, or empty when cancelled.
QString EjecutoDialogoArchivos(QFileDialog& dialogo);
