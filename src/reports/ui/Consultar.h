#pragma once

#include "reports/Consultas.h"
#include "shell/AppContext.h"

class QWidget;

// A menu command of "Consultar y listar ": copies the rows of the open declaration into the
// report database and opens the listing window on them. A failure while copying is reported
// and no window opens.
void Consultar(AppContext& ctx, reports::Consulta consulta, QWidget* parent);
