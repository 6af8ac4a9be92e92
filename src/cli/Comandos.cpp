#include "cli/Comandos.h"

#include "cli/ComandoDeclaraciones.h"

namespace cli {

// Each command lives in a unit of its own; this table only names them.
const std::vector<Comando>& Comandos() {
    static const std::vector<Comando> comandos{
        {QStringLiteral("declaraciones"), QStringLiteral("declaraciones"), &ListoDeclaraciones},
    };
    return comandos;
}

}  // namespace cli
