#pragma once

#include <QString>

// Where the save and folder dialogs start: the folder the user last saved into during this run,
// else the documents folder when it exists, else the home folder (never the root of the file
// system, where Enter would save).
QString CarpetaParaGuardar();

// The folder just chosen in a save or folder dialog, for the next dialog of the run.
void RecuerdoCarpeta(const QString& carpeta);

// A suggested file path with the folder the dialog should open: the remembered one when there is
// one, else the suggested folder when it exists, else CarpetaParaGuardar(). The name is kept.
QString RutaSugerida(const QString& sugerido);
