/*
 * Builds the transfer file and finds the files that appear beside it. The header counts the
 * presentation's records from the counts in Presentacion. EscriboTransferencia streams the
 * presentation after that header line through a safe write. BuscoArchivo and Convertidos match
 * folder entries by name, ignoring case.
 */
#include "generation/ArchivoTransferencia.h"

#include <QDir>
#include <QRegularExpression>

#include "db/TextoWindows1252.h"
#include "generation/ArchivoSeguro.h"

namespace generation {

namespace {

QStringList archivosDe(const QString& carpeta) {
    // Sorted by name, so Convertidos lists its matches in that order and BuscoArchivo returns the
    // first match.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

QString NombreTransferencia(const QString& nroVerificador) {
    return nroVerificador + QStringLiteral("F0583.") + QStringLiteral("TXT");
}

qint64 RegistrosPresentacion(const Presentacion& p) {
    // Kind 3 counts its foundations plus three fixed records. Any other kind counts its detail
    // records plus two: 10 titulares and 5 fondos with nothing else give 17.
    if (p.tipoGenerado == 3) return p.cantFundaciones + 3;
    return p.cantTitulares + p.cantDatosGlobales + p.cantDirectores + p.cantFondos + p.cantCuotapartistas + 2;
}

QString CabeceraTransferencia(qint64 registros) {
    // rightJustified pads but never cuts: 42 gives 000042, and 1234567 keeps all seven digits.
    return QStringLiteral("HEAD10 01 01 ") + QString::number(registros).rightJustified(6, QLatin1Char('0'));
}

void EscriboTransferencia(const QString& presentacion, const QString& transferencia, qint64 registros) {
    EscrituraSegura archivo(transferencia);
    archivo.escribo(BytesWindows1252(CabeceraTransferencia(registros)) + "\r\n");
    // The presentation's lines already end in CR LF; only a last line without its end gets one.
    QByteArray ultimos;
    LeoPorBloques(presentacion, [&](const QByteArray& bloque) {
        archivo.escribo(bloque);
        // The last two bytes are kept across blocks, joined with earlier ones when a block is
        // shorter than two. The check after the loop therefore sees the file's real end even when
        // the last block holds a single byte.
        ultimos = bloque.size() >= 2 ? bloque.right(2) : (ultimos + bloque).right(2);
    }, QStringLiteral("Preparando la transferencia"));
    // An empty presentation gets no line end, and a last line ending in LF alone is left
    // unchanged.
    if (!ultimos.isEmpty() && !ultimos.endsWith('\n')) archivo.escribo("\r\n");
    archivo.confirmo();
}

QString BuscoArchivo(const QString& carpeta, const QString& nombre) {
    for (const QString& archivo : archivosDe(carpeta))
        if (archivo.compare(nombre, Qt::CaseInsensitive) == 0) return QDir(carpeta).filePath(archivo);
    return {};
}

QStringList Convertidos(const QString& carpeta, const QString& transferencia) {
    const QRegularExpression patron(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(transferencia.chopped(4)) + QStringLiteral(".*\\.B64")),
        QRegularExpression::CaseInsensitiveOption);
    QStringList encontrados;
    for (const QString& archivo : archivosDe(carpeta))
        if (patron.match(archivo).hasMatch()) encontrados << archivo;
    return encontrados;
}

}  // namespace generation
