#pragma once

#include <QString>
#include <optional>

#include "shell/AppContext.h"

namespace cli {

// Makes the informant's declaration of that period the open one in the context, as choosing its
// row on the selection screen does. Without a sequence the period must hold exactly one header.
// Answers false after reporting the refusal through the message seam.
bool AbroDeclaracion(AppContext& ctx, const QString& periodo, const std::optional<QString>& secuencia);

// "--periodo AAAA": four digits, else wrong usage.
QString PeriodoDeOpcion(const QString& texto);
// "--a-periodo AAAA" of a copy: the same form; the copy rules judge the year itself.
QString PeriodoDestinoDeOpcion(const QString& texto);

}  // namespace cli
