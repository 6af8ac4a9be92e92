/*
 * Holds the registry that main() searches. One group is the commands that run after a CUIT and the
 * start-up; the other is the two informant-list commands that run without either. Each entry pairs
 * the name typed on the command line with its function pointer, and the first group also carries a
 * help line. main() compares names exactly.
 */
#include "cli/Comandos.h"

#include "cli/ComandoComparar.h"
#include "cli/ComandoConsultar.h"
#include "cli/ComandoCopiar.h"
#include "cli/ComandoDeclaraciones.h"
#include "cli/ComandoDeclarar.h"
#include "cli/ComandoEliminar.h"
#include "cli/ComandoExportar.h"
#include "cli/ComandoRespaldo.h"
#include "cli/ComandoImportar.h"
#include "cli/ComandoInformantes.h"
#include "cli/ComandoPlantilla.h"
#include "cli/ComandoGenerar.h"
#include "cli/ComandoTabla.h"
#include "cli/ComandoVerificar.h"

namespace cli {

// Each command lives in a unit of its own; this table only names them.
const std::vector<Comando>& Comandos() {
    // Built once, on the first call, as a function-local static, so the Uso functions are
    // evaluated only then. The order here is the --help order. Only verificar overrides
    // sinEjecutar, so a failed start-up there answers NoVerificado (3) rather than Rechazado (1).
    static const std::vector<Comando> comandos{
        {QStringLiteral("declaraciones"), QStringLiteral("declaraciones"), &ListoDeclaraciones},
        {QStringLiteral("declarar"), UsoDeclarar(), &Declaro},
        {QStringLiteral("copiar"), UsoCopiar(), &Copio},
        {QStringLiteral("eliminar"), UsoEliminar(), &Elimino},
        {QStringLiteral("respaldar"), QStringLiteral("respaldar ARCHIVO"), &RespaldoBase},
        {QStringLiteral("restaurar"), QStringLiteral("restaurar ARCHIVO --si"), &RestauroBase},
        {QStringLiteral("consultar"), UsoConsultar(), &Consulto},
        {QStringLiteral("tabla"), QStringLiteral("tabla NOMBRE --exportar CARPETA"), &ExportoTablaSistema},
        {QStringLiteral("generar"), UsoGenerar(), &GeneroPresentacion},
        {QStringLiteral("verificar"), UsoVerificar(), &VerificoDeclaracion, NoVerificado},
        {QStringLiteral("comparar"), UsoComparar(), &ComparoPresentacion},
        {QStringLiteral("importar"), QStringLiteral("importar --tipo 1|2|3 --periodo AAAA [--secuencia SS] [--agregar] [--montos PNAE,TA,TAAE] [--hoja NOMBRE] ARCHIVO"), &Importo},
        {QStringLiteral("exportar"), UsoExportar(), &Exporto},
        {QStringLiteral("plantilla"), QStringLiteral("plantilla --tipo 1|2|3 ARCHIVO"), &GuardoPlantilla},
    };
    return comandos;
}

// Linear, case-sensitive search. An unknown name, or the empty string main() passes when there are
// no arguments, answers nullptr, and main() then expects a CUIT first.
const ComandoSinCuit* BuscoComandoSinCuit(const QString& nombre) {
    static const ComandoSinCuit comandos[] = {{QStringLiteral("informantes"), &ListoInformantes},
                                              {QStringLiteral("informante"), &Informante}};
    for (const ComandoSinCuit& c : comandos)
        if (c.nombre == nombre) return &c;
    return nullptr;
}

QString AyudaSinCuit() {
    // Begins with a newline to stand apart from the command list in --help. Each usage line from
    // UsosInformantes gets two spaces and the program's name in front.
    QString texto = QStringLiteral("\nLa lista de informantes (sin CUIT antes del comando; CUIT como NN-NNNNNNNN-N):\n");
    for (const QString& uso : UsosInformantes()) texto += QStringLiteral("  rg7316-cli ") + uso + QLatin1Char('\n');
    return texto;
}

}  // namespace cli
