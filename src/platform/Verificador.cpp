/*
 * Joins the four texts with newlines, hashes their UTF-8 with SHA-256 and keeps six decimal digits
 * of the first eight bytes of the hash.
 */
#include "platform/Verificador.h"

#include <QCryptographicHash>
#include <QStringList>

QString VerificadorLocal::verifico(const QString& cuit, const QString& periodoSecuencia, const QString& sumaTotales,
                                   const QString& hora) {
    const QByteArray entrada = QStringList{cuit, periodoSecuencia, sumaTotales, hora}.join('\n').toUtf8();
    const QByteArray resumen = QCryptographicHash::hash(entrada, QCryptographicHash::Sha256);
    quint64 valor = 0;
    // The first eight bytes are read big-endian into one 64-bit value.
    for (int i = 0; i < 8; ++i) valor = (valor << 8) | static_cast<quint8>(resumen.at(i));
    // The result is zero-padded, so a remainder of 42 gives "000042".
    return QString::number(valor % 1000000).rightJustified(6, QLatin1Char('0'));
}
