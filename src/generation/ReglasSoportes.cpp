/*
 * Works out what the output screen does when a drive is chosen, which drive root holds a folder,
 * whether a folder is the system folder, and creates a folder under the destination. Folders are
 * compared only after canonica resolves them, so a trailing separator, ".." or a link gives the
 * same answer. CreoCarpeta answers Nada, Creada with the new path, or Rechazada with the message
 * to show.
 */
#include "generation/ReglasSoportes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/MensajeFalla.h"
#include "platform/Archivos.h"

namespace generation {

namespace {

// canonicalPath is empty for a folder that does not exist; the cleaned absolute path is used then,
// so such a folder still compares.
QString canonica(const QString& carpeta) {
    const QDir dir(carpeta);
    const QString real = dir.canonicalPath();
    return real.isEmpty() ? QDir::cleanPath(dir.absolutePath()) : real;
}

// A name that would reach outside the destination folder.
bool nombreInvalido(const QString& nombre) {
    return nombre == QLatin1String(".") || nombre == QLatin1String("..") || nombre.contains(QLatin1Char('/')) ||
           nombre.contains(QChar(0));
}

}  // namespace

// Fixed, network and unknown drives take the default choice: the drive is shown, the destination
// is kept, and both "Crear carpeta" and "..." stay enabled.
EleccionUnidad EligoUnidad(TipoUnidad tipo) {
    switch (tipo) {
    case TipoUnidad::Removible:
        return {true, false, false, true, {}};
    case TipoUnidad::CdRom:
        return {true, true, false, false, {}};
    case TipoUnidad::RamDisk:
        return {false, false, true, true, QStringLiteral("Unidad de disco inválida")};
    case TipoUnidad::Fija:
    case TipoUnidad::Red:
    case TipoUnidad::Desconocida:
        break;
    }
    return {};
}

QString MensajeErrorUnidad(const ErrorUnidad& error) {
    if (error.noLista) return QStringLiteral("No se puede leer la unidad seleccionada.");
    return error.descripcion + QStringLiteral(" (") + QString::number(error.numero) + QLatin1Char(')');
}

// Both paths end in the separator, so a root "/media/us" never matches "/media/usb/x". With roots
// "/" and "/media/usb", the folder "/media/usb/x" starts with both; the longer one wins and is
// answered as the caller wrote it.
QString UnidadDe(const QStringList& raices, const QString& carpeta) {
    const QString buscada = ConSeparador(canonica(carpeta));
    QString mejor;
    qsizetype largo = -1;
    for (const QString& raiz : raices) {
        const QString r = ConSeparador(canonica(raiz));
        if (buscada.startsWith(r) && r.size() > largo) {
            mejor = raiz;
            largo = r.size();
        }
    }
    return mejor;
}

QString ConSeparador(const QString& carpeta) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

bool EsCarpetaSistema(const QString& carpeta, const QString& sistema) {
    return canonica(carpeta) == canonica(sistema);
}

QString MensajeCarpetaSistema() {
    return QStringLiteral("No se puede generar la presentación en la carpeta indicada.\r\n"
                          "Debe ser diferente que la de Windows.");
}

ResultadoCarpeta CreoCarpeta(const QString& destino, const QString& nombre) {
    using Estado = ResultadoCarpeta::Estado;
    // An empty name or one of 255 characters or more answers Nada, with no message.
    if (nombre.isEmpty() || nombre.size() >= 255) return {};
    if (nombreInvalido(nombre))
        return {Estado::Rechazada, {}, QStringLiteral("El nombre de la carpeta no es válido: ") + nombre};
    const QString ruta = ConSeparador(destino) + nombre;
    if (QFileInfo(ruta).isDir()) return {Estado::Rechazada, {}, QStringLiteral("Ya existe la carpeta ") + ruta};
    // A nonzero number from MakeFolder is a system error; its text is followed by the number in
    // parentheses.
    if (const int numero = platform::MakeFolder(ruta); numero != 0) {
        return {Estado::Rechazada, {},
                db::ComoMensaje(db::CausaSistema(numero)) + QStringLiteral("(") + QString::number(numero) + QLatin1Char(')')};
    }
    return {Estado::Creada, ConSeparador(ruta), {}};
}

}  // namespace generation
