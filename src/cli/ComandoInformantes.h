#pragma once

#include <QString>
#include <QStringList>

struct Ubicaciones;

// The host's list of informants, as the launcher keeps it. These commands name no informant
// before them: "rg7316-cli informantes", "rg7316-cli informante agregar CUIT ...".
namespace cli {

// "informantes": one line per informant, CUIT<TAB>Nombre<TAB>Domicilio, in the launcher's order.
int ListoInformantes(const Ubicaciones& ubicaciones, const QStringList& argumentos);

// "informante agregar CUIT --nombre N --calle C --localidad L [--numero X] [--codpost X]
// [--provincia X]", "informante modificar CUIT" with the same options (at least one, the others
// keep their value) and "informante quitar CUIT --si". Each prints the informant's line ("quitar"
// after "Informante quitado: "); a refusal is the launcher's message.
int Informante(const Ubicaciones& ubicaciones, const QStringList& argumentos);

// Their lines for --help.
QStringList UsosInformantes();

}  // namespace cli
