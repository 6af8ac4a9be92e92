#pragma once

#include "shell/AppContext.h"

// The status-bar text: mode 1 asks the user to wait; any other names the informant and period.
QString TextoEstado(const AppContext& ctx, int modo);
