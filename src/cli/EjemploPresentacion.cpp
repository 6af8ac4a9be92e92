/*
 * Returns two fixed blocks of text that main() appends to the end of --help: the exit statuses,
 * and a sample run of commands for one whole filing. Both begin with a newline so they stand apart
 * from the text before them.
 */
#include "cli/EjemploPresentacion.h"

namespace cli {

QString SalidasComandos() {
    // These numbers must stay matched to the Salida enum: 0 Hecho, 1 Rechazado, 2 UsoIncorrecto, 3
    // NoVerificado.
    return QStringLiteral(
        "\nSalida: 0 hecho, 1 rechazado (el motivo en la salida de errores), 2 uso incorrecto.\n"
        "  verificar: 0 sin observaciones, 1 con observaciones (una por línea), 2 uso incorrecto,\n"
        "  3 no se pudo verificar (no existe la declaración, error de la base de datos o del PDF).\n");
}

QString EjemploPresentacion() {
    return QStringLiteral(
        "\nEjemplo: una presentación completa\n"
        "  rg7316-cli 30-50001091-2 declarar --periodo 2024 --secuencia 00 --tipo 1 --sca N --patrimonio 1500000\n"
        "  rg7316-cli 30-50001091-2 importar --tipo 1 --periodo 2024 titulares.txt\n"
        "  rg7316-cli 30-50001091-2 generar --periodo 2024 --tipo 1 --lugar \"Buenos Aires\" --firmante \"PEREZ JUAN\" "
        "--caracter PRESIDENTE --dependencia 101 --destino /media/usb\n"
        "  rg7316-cli 30-50001091-2 respaldar RG7316-30500010912-20250315-1800.r7316\n");
}

}  // namespace cli
