#include "platform/Transferencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "db/MensajeFalla.h"

namespace {

constexpr qint64 kBytesPorLinea = 57;  // 76 characters of Base64
constexpr qint64 kLineasPorBloque = 4096;

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The Base64 of `n` bytes (n <= kBytesPorLinea) and its line end, written at `destino`; answers
// where it ended. Two byte arrays a line cost a twentieth of a million-row generation.
char* lineaBase64(const unsigned char* p, qint64 n, char* destino) {
    for (; n >= 3; p += 3, n -= 3) {
        const quint32 v = (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
        *destino++ = kAlfabeto[v >> 18];
        *destino++ = kAlfabeto[(v >> 12) & 63];
        *destino++ = kAlfabeto[(v >> 6) & 63];
        *destino++ = kAlfabeto[v & 63];
    }
    if (n > 0) {
        const quint32 v = (quint32(p[0]) << 16) | (n == 2 ? quint32(p[1]) << 8 : 0);
        *destino++ = kAlfabeto[v >> 18];
        *destino++ = kAlfabeto[(v >> 12) & 63];
        *destino++ = n == 2 ? kAlfabeto[(v >> 6) & 63] : '=';
        *destino++ = '=';
    }
    *destino++ = '\r';
    *destino++ = '\n';
    return destino;
}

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
        const qint64 lineas = (bloque.size() + kBytesPorLinea - 1) / kBytesPorLinea;
        QByteArray texto(lineas * (kBytesPorLinea / 3 * 4 + 2), Qt::Uninitialized);
        const auto* datos = reinterpret_cast<const unsigned char*>(bloque.constData());
        char* fin = texto.data();
        for (qint64 desde = 0; desde < bloque.size(); desde += kBytesPorLinea)
            fin = lineaBase64(datos + desde, std::min(kBytesPorLinea, bloque.size() - desde), fin);
        texto.truncate(fin - texto.constData());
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
