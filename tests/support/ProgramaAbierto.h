#pragma once

#include "shell/AppContext.h"
#include "support/Fixtures.h"

// Starts the program over `folder` as the demo informant and loads the main databases, as
// the screen tests and benchmarks need it; false when either step fails.
bool AbroPrograma(AppContext& ctx, const ProgramFolder& folder);
