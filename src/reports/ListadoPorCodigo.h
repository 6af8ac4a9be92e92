#pragma once

#include <QString>
#include <optional>

#include "reports/Listado.h"
#include "shell/AppContext.h"

namespace reports {

// The listings the listing window opens, by report code: "1", "2", "3", "10" (consultations),
// "6" (import errors), "11" (the declaration check) and "12" (the comparison with a presentation).
struct DefinicionListado {
    QString plantilla;  // file name among the delivered files
    QString titulo;     // report window title
};
std::optional<DefinicionListado> ListadoDeCodigo(const QString& codigo);

// The listing window's caption, which the box before it names too: a consultation shows the
// period's detail; the import errors, the check and the comparison say what they are.
QString TituloListado(const QString& codigo);

// Import kind 1, 2 or 3 as the error listing names it.
QString TituloErroresImportacion(int tipoImportacion);

// The scratch database every listing reads: "tmp7316.mdb" in the program's data folder.
QString RutaBaseReportes(const QString& appFolder);

// Points the engine at the code's template and the scratch database, with the password.
void PreparoMotor(Listado& listado, const AppContext& ctx, const QString& codigo);

// Runs the listing of the code: destination, title and formula slots of the code, print, then
// slots 0 and 1 emptied whatever happened. Answers the engine's result (0 when done).
int GeneroListado(Listado& listado, const AppContext& ctx, const QString& codigo, Destino destino,
                  int tipoImportacion = 1);

}  // namespace reports
