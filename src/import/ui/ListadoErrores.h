#pragma once

#include <QString>
#include <functional>

#include "shell/AppContext.h"

class QWidget;

// The error listing of the last import (the log TblErrores), shown modally; returns when the
// user leaves it. This is the one place that knows how the listing is shown.
void MuestroListadoErrores(AppContext& ctx, const QString& tipo, QWidget* parent);

// Tests see the listing here instead of a window; an empty function restores the window.
using ListadoErroresHook = std::function<void(const QString& tipo)>;
void setListadoErroresHook(ListadoErroresHook hook);
