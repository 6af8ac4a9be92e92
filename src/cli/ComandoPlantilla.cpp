/*
 * Handles the "plantilla" command. It reads the required --tipo option and exactly one bare
 * argument for the file, then has GuardoPlantillaCsv write the template against the declaration
 * database; a failure is shown through MensajeError and answers Rechazado.
 */
#include "cli/ComandoPlantilla.h"

#include <QDir>
#include <QTextStream>

#include "cli/ComandoImportar.h"
#include "cli/Comandos.h"
#include "cli/Opciones.h"
#include "import/PlantillaCsv.h"
#include "shell/Mensajes.h"

namespace cli {

int GuardoPlantilla(AppContext& ctx, const QStringList& argumentos) {
    const Opciones opciones(argumentos, {QStringLiteral("--tipo")});
    const QString tipo = TipoImportacionDeOpcion(opciones.obligatorio(QStringLiteral("--tipo")));
    const QString ruta = opciones.unSuelto(QStringLiteral("Indique el archivo de la planilla."));
    // A set value is the failure text. An empty answer means the file was written, and only then
    // is its path printed with native separators.
    if (const auto falla = GuardoPlantillaCsv(ctx.BaseDeclaraciones, tipo, ruta)) {
        MensajeError(*falla);
        return Rechazado;
    }
    QTextStream(stdout) << QStringLiteral("La planilla se guardó en ") << QDir::toNativeSeparators(ruta) << '\n';
    return Hecho;
}

}  // namespace cli
