#pragma once

#include <QString>

// What a file dialog is for. Each purpose starts where the last dialog of that purpose ended,
// in this run or an earlier one: the folders are kept in the user's settings.
enum class Proposito {
    Documentos,   // PDFs, templates, exported tables
    Importacion,  // files to import
    Respaldo,     // backups, saved and restored
    Salida,       // destination of the presentation
};

// Where a dialog of this purpose starts: the folder last used for it when it still exists,
// else the documents folder when it exists, else the home folder (never the root of the file
// system, where Enter would save).
QString CarpetaParaGuardar(Proposito proposito = Proposito::Documentos);

// The folder just chosen in a dialog of this purpose, for the next ones of this and later runs.
void RecuerdoCarpeta(const QString& carpeta, Proposito proposito = Proposito::Documentos);

// A suggested file path with the folder the dialog should open: the remembered one when there is
// one, else the suggested folder when it exists, else CarpetaParaGuardar(). The name is kept.
QString RutaSugerida(const QString& sugerido, Proposito proposito = Proposito::Documentos);
