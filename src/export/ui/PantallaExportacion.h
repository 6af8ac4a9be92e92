#pragma once

#include <QString>

#include "shell/AppContext.h"

class QWidget;
class Vesk7316Menu;

// "Exportar a planilla...": asks where to write the open declaration's rows of the import kind
// `tipo` (the save dialog proposes "titulares-2025.xlsx" and the like; .csv may be chosen), writes
// them and tells the user how it went.
void ExportoPlanillaPantalla(AppContext& ctx, const QString& tipo, QWidget* parent);

// The three menu commands "Exportar a planilla...", beside each kind's import.
void RegistroExportaciones(Vesk7316Menu& principal, AppContext& ctx);
