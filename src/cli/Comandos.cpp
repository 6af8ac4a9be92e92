#include "cli/Comandos.h"

#include "cli/ComandoConsultar.h"
#include "cli/ComandoDeclaraciones.h"
#include "cli/ComandoImportar.h"
#include "cli/ComandoGenerar.h"
#include "cli/ComandoTabla.h"
#include "cli/ComandoVerificar.h"

namespace cli {

// Each command lives in a unit of its own; this table only names them.
const std::vector<Comando>& Comandos() {
    static const std::vector<Comando> comandos{
        {QStringLiteral("declaraciones"), QStringLiteral("declaraciones"), &ListoDeclaraciones},
        {QStringLiteral("consultar"), UsoConsultar(), &Consulto},
        {QStringLiteral("tabla"), QStringLiteral("tabla NOMBRE --exportar CARPETA"), &ExportoTablaSistema},
        {QStringLiteral("generar"), UsoGenerar(), &GeneroPresentacion},
        {QStringLiteral("verificar"), UsoVerificar(), &VerificoDeclaracion},
        {QStringLiteral("importar"), QStringLiteral("importar --tipo 1|2|3 --periodo AAAA [--agregar] [--montos PNAE,TA,TAAE] ARCHIVO"), &Importo},
    };
    return comandos;
}

}  // namespace cli
