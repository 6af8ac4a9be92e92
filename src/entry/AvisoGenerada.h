#pragma once

#include <QString>

struct AppContext;

// The notice given, once per run, when a row of a declaration whose presentation was already
// generated is added, changed or deleted: the presentation no longer matches the data, and a
// change to what was filed goes in a rectifying declaration.
QString TextoDeclaracionGenerada(const QString& periodo);

// True when a header of the open period has a generation date.
bool PeriodoGenerado(AppContext& ctx);

// Shows the notice (information box, it does not stop anything) the first time of the run that
// the open period turns out to be generated; later calls say nothing.
void AvisoCambioEnGenerada(AppContext& ctx);

// A new run as far as the notice goes (tests run many in one process).
void OlvidoAvisoGenerada();
