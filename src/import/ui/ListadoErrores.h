#pragma once

#include <QString>
#include <functional>

#include "shell/AppContext.h"

class QWidget;

// The error listing of the last import: the log is copied into the report database and the
// listing window opens with report code "6". Answers the return flag: true when the user left
// the listing (or it could not be prepared, after saying why), so the import screen comes back.
bool MuestroListadoErrores(AppContext& ctx, const QString& tipo, QWidget* parent);

// Tests see the listing here instead of a window (the report database is prepared all the
// same); the hook answers the return flag. An empty function restores the window.
using ListadoErroresHook = std::function<bool(const QString& tipo)>;
void setListadoErroresHook(ListadoErroresHook hook);
