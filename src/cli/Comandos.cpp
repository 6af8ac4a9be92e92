#include "cli/Comandos.h"

#include "cli/ComandoDeclaraciones.h"
#include "cli/ComandoGenerar.h"

namespace cli {

// Each command lives in a unit of its own; this table only names them.
const std::vector<Comando>& Comandos() {
    static const std::vector<Comando> comandos{
        {QStringLiteral("declaraciones"), QStringLiteral("declaraciones"), &ListoDeclaraciones},
        {QStringLiteral("generar"),
         QStringLiteral("generar --periodo AAAA [--secuencia SS] --tipo 1|3 --lugar TEXTO --firmante TEXTO "
                        "--caracter TEXTO --dependencia NNN"),
         &GeneroPresentacion},
    };
    return comandos;
}

}  // namespace cli
