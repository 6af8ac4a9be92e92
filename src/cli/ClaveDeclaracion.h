#pragma once

#include <QString>
#include <optional>

#include "declarations/ReglasCabecera.h"
#include "shell/AppContext.h"

namespace cli {

// "--tipo 1|3": the kinds a declaration is created with; anything else is wrong usage.
QString TipoDeclaracionDeOpcion(const QString& texto);

// "--secuencia SS": two digits from 00 to 09, else wrong usage.
QString SecuenciaDeOpcion(const QString& texto);
// The same for an optional "--secuencia".
std::optional<QString> SecuenciaDeOpcion(const std::optional<QString>& valor);

// "--patrimonio IMPORTE" as typed (the rules judge it); longer than the screen's field is wrong usage.
QString PatrimonioDeOpcion(const QString& texto);

// Makes the stored header the open declaration of the context, as choosing its row does.
void AbroEnContexto(AppContext& ctx, const declarations::CabeceraGuardada& cabecera);

// The informant's header of that period, sequence and kind, made the open declaration of the
// context as choosing its row on the selection screen does; nothing (after reporting the
// refusal through the message seam) when there is no such declaration.
std::optional<declarations::CabeceraGuardada> AbroCabeceraExacta(AppContext& ctx, const QString& periodo,
                                                                 const QString& secuencia, const QString& tipo);

// Line of a header as "declaraciones" lists it: "AAAA<TAB>SS<TAB>T".
QString LineaDeclaracion(double periodo, const QString& secuencia, const QString& tipo);

}  // namespace cli
