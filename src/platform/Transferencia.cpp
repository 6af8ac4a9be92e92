#include "platform/Transferencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!entrada.open(QIODevice::ReadOnly)) {
        mensaje = QStringLiteral("No se puede leer el archivo %1: %2").arg(rutaTransferencia, entrada.errorString());
        return kSinEntrada;
    }
    QSaveFile salida(rutaConvertida(rutaTransferencia));
    if (!salida.open(QIODevice::WriteOnly)) {
        mensaje = QStringLiteral("No se puede crear el archivo %1: %2").arg(salida.fileName(), salida.errorString());
        return kSinSalida;
    }
    // Whole lines per block, so a line never straddles two reads.
    for (;;) {
        const QByteArray bloque = entrada.read(kBytesPorLinea * kLineasPorBloque);
        if (bloque.isEmpty()) break;
        QByteArray texto;
        texto.reserve(bloque.size() / 3 * 4 + bloque.size() / kBytesPorLinea * 2 + 8);
        for (qint64 desde = 0; desde < bloque.size(); desde += kBytesPorLinea) {
            texto += bloque.mid(desde, kBytesPorLinea).toBase64();
            texto += "\r\n";
        }
        if (salida.write(texto) != texto.size()) break;
    }
    if (entrada.error() != QFileDevice::NoError) {
        mensaje = QStringLiteral("No se puede leer el archivo %1: %2").arg(rutaTransferencia, entrada.errorString());
        salida.cancelWriting();
        return kSinEntrada;
    }
    if (!salida.commit()) {
        mensaje = QStringLiteral("No se puede crear el archivo %1: %2").arg(salida.fileName(), salida.errorString());
        return kSinSalida;
    }
    return 0;
}
