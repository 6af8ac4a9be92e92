#include "cli/ComandoRespaldo.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/Comandos.h"
#include "cli/Opciones.h"
#include "shell/Mensajes.h"
#include "shell/Respaldo.h"

namespace cli {

namespace {

QString archivoDeArgumentos(const QStringList& argumentos) {
    const Opciones o(argumentos, {});
    if (o.sueltos().size() != 1) throw ErrorUso{QStringLiteral("Indique un archivo.")};
    return QFileInfo(o.sueltos().first()).absoluteFilePath();
}

int informo(const QString& falla) {
    if (!falla.isEmpty()) {
        MensajeError(falla);
        return Rechazado;
    }
    return Hecho;
}

}  // namespace

int RespaldoBase(AppContext& ctx, const QStringList& argumentos) {
    const QString destino = archivoDeArgumentos(argumentos);
    const int salida = informo(RespaldoBaseDeclaraciones(ctx, destino, false));
    if (salida == Hecho) QTextStream(stdout) << destino << '\n';
    return salida;
}

int RestauroBase(AppContext& ctx, const QStringList& argumentos) {
    const QString copia = archivoDeArgumentos(argumentos);
    ctx.BaseDeclaraciones.close();
    return informo(RestauroBaseDeclaraciones(ctx, copia));
}

}  // namespace cli
