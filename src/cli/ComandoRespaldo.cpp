/*
 * Runs "respaldar" and "restaurar". Each takes one bare file argument, made absolute, and turns
 * the shell's answer into an exit status: an empty string means success, any other string is the
 * failure text. Restoring checks its confirmation switch before touching anything, and it closes
 * the declaration database first.
 */
#include "cli/ComandoRespaldo.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/Comandos.h"
#include "cli/Opciones.h"
#include "shell/Mensajes.h"
#include "shell/Respaldo.h"

namespace cli {

namespace {

QString archivoDe(const Opciones& o) {
    return QFileInfo(o.unSuelto(QStringLiteral("Indique un archivo."))).absoluteFilePath();
}

// Shared by both commands. Empty text answers Hecho; any other text is printed as an error and
// answers Rechazado.
int informo(const QString& falla) {
    if (!falla.isEmpty()) {
        MensajeError(falla);
        return Rechazado;
    }
    return Hecho;
}

}  // namespace

int RespaldoBase(AppContext& ctx, const QStringList& argumentos) {
    const QString destino = archivoDe(Opciones(argumentos, {}));
    const int salida = informo(RespaldoBaseDeclaraciones(ctx, destino, false));
    // The absolute path is printed only on success, so a script can capture where the backup went.
    if (salida == Hecho) QTextStream(stdout) << destino << '\n';
    return salida;
}

int RestauroBase(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {}, {QStringLiteral("--si")});
    const QString copia = archivoDe(o);
    // The file argument is read first, so a missing file is reported before a missing --si.
    if (!o.tiene(QStringLiteral("--si")))
        throw ErrorUso{QStringLiteral("restaurar reemplaza todas las declaraciones por las de la copia: confírmelo con --si.")};
    // The declaration database is closed before the restore runs, and it stays closed even when
    // the restore then fails.
    ctx.BaseDeclaraciones.close();
    const int salida = informo(RestauroBaseDeclaraciones(ctx, copia));
    if (salida == Hecho) QTextStream(stdout) << TextoRestaurada(copia) << '\n';
    return salida;
}

}  // namespace cli
