#include "platform/Transferencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "db/MensajeFalla.h"

namespace {

constexpr qint64 kBytesPorLinea = 57;  // 76 characters of Base64
constexpr qint64 kLineasPorBloque = 4096;

QString rutaConvertida(const QString& entrada) {
    const QFileInfo info(entrada);
    QString nombre = info.fileName();
    if (nombre.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive)) nombre.chop(4);
    return info.dir().filePath(nombre + QStringLiteral(".B64"));
}

}  // namespace

int TransferenciaLocal::convierto(const QString& rutaTransferencia, QString& mensaje) {
    QFile entrada(rutaTransferencia);
    errno = 0;  // a cause left by an earlier call is not this file's
    if (!entrada.open(QIODevice::ReadOnly)) {
        mensaje = QStringLiteral("No se puede leer el archivo %1: %2").arg(rutaTransferencia, db::CausaArchivo(entrada, errno));
        return kSinEntrada;
    }
    QSaveFile salida(rutaConvertida(rutaTransferencia));
    errno = 0;
    if (!salida.open(QIODevice::WriteOnly)) {
        mensaje = QStringLiteral("No se puede crear el archivo %1: %2").arg(salida.fileName(), db::CausaArchivo(salida, errno));
        return kSinSalida;
    }
    // The cause of a failed write, kept for the commit that then fails.
    int causaEscritura = 0;
    // Whole lines per block, so a line never straddles two reads.
    for (;;) {
        errno = 0;
        const QByteArray bloque = entrada.read(kBytesPorLinea * kLineasPorBloque);
        if (bloque.isEmpty()) break;
        QByteArray texto;
        texto.reserve(bloque.size() / 3 * 4 + bloque.size() / kBytesPorLinea * 2 + 8);
        for (qint64 desde = 0; desde < bloque.size(); desde += kBytesPorLinea) {
            texto += bloque.mid(desde, kBytesPorLinea).toBase64();
            texto += "\r\n";
        }
        errno = 0;
        if (salida.write(texto) != texto.size()) {
            causaEscritura = errno;
            break;
        }
    }
    if (entrada.error() != QFileDevice::NoError) {
        mensaje = QStringLiteral("No se puede leer el archivo %1: %2").arg(rutaTransferencia, db::CausaArchivo(entrada, errno));
        salida.cancelWriting();
        return kSinEntrada;
    }
    errno = 0;
    if (!salida.commit()) {
        mensaje = QStringLiteral("No se puede crear el archivo %1: %2")
                      .arg(salida.fileName(), db::CausaArchivo(salida, causaEscritura != 0 ? causaEscritura : errno));
        return kSinSalida;
    }
    return 0;
}
