#pragma once

#include "shell/AppContext.h"

// What the main window does first: open the declaration and reference databases, register the
// informant and stamp the program version. Answers false when the run must end (the declaration
// database is held by another process); other failures are reported and the run goes on.
bool CargoBasesPrincipales(AppContext& ctx);

void RegistroInformante(AppContext& ctx);

// True when the open declaration database lacks the tables every declaration database has
// (an empty or foreign file): only a restore can help it.
bool BaseDeclaracionesDaniada(const AppContext& ctx);
