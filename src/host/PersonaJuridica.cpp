/*
 * Refuses a CUIT whose first two digits read as a number below 30, using the program's start-up
 * error message.
 */
#include "host/PersonaJuridica.h"

namespace host {

ResultadoValidacion RechazoPersonaFisica(const QString& digitos) {
    if (digitos.left(2).toInt() >= 30) return std::nullopt;
    return Rechazo{QStringLiteral("Este Aplicativo permite solamente el ingreso de Personas Jurídicas."),
                   QStringLiteral("ERROR"), QString(), shell::Icono::Error};
}

}  // namespace host
