#pragma once

#include <QString>

#include "shell/AppContext.h"

class QWidget;

// Opens the import screen of a kind modally. When a run ends with errors the screen closes,
// the error listing is shown, and on leaving it the screen comes back, set up from the start,
// through the hidden reopening window.
void AbroImportacion(AppContext& ctx, const QString& tipo, QWidget* parent);
