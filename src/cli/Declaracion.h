#pragma once

#include <QString>
#include <optional>

#include "declarations/ReglasCabecera.h"
#include "shell/AppContext.h"

namespace cli {

// Makes the informant's declaration of that period, sequence and kind the open one in the
// context, as choosing its row on the selection screen does (declarations::EligoDeclaracion
// decides which). Answers false after reporting the refusal through the message seam.
bool AbroDeclaracion(AppContext& ctx, const QString& periodo, const std::optional<QString>& secuencia,
                     const std::optional<QString>& tipo = std::nullopt);

// The same, answering the header opened.
std::optional<declarations::CabeceraGuardada> AbroCabeceraPedida(AppContext& ctx, const QString& periodo,
                                                                 const std::optional<QString>& secuencia,
                                                                 const std::optional<QString>& tipo);

// "--periodo AAAA": four digits, else wrong usage.
QString PeriodoDeOpcion(const QString& texto);
// "--a-periodo AAAA" of a copy: the same form; the copy rules judge the year itself.
QString PeriodoDestinoDeOpcion(const QString& texto);

}  // namespace cli
