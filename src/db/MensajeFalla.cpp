/*
 * Turns failure numbers into short Spanish causes, in lower case so they can follow a context such
 * as a file name and a colon. CausaSistema maps the system's error numbers, and CausaArchivo maps
 * a Qt file error, preferring the system number when there is one. CausaBase maps an engine result
 * code and adds the system's cause where that says more. ComoMensaje capitalises a cause so that
 * it can stand alone.
 */
#include "db/MensajeFalla.h"

#include <sqlite3.h>

#include "platform/NumerosError.h"

namespace db {

QString CausaSistema(int numeroError) {
    switch (numeroError) {
    case ENOSPC: return QStringLiteral("no queda espacio en el disco");
    case EDQUOT: return QStringLiteral("se agotó el espacio en disco asignado a este usuario");
    case EFBIG: return QStringLiteral("el archivo pasa del tamaño máximo que el sistema permite escribir");
    case EACCES:
    case EPERM: return QStringLiteral("no tiene permiso para hacerlo en esa carpeta o archivo");
    case EROFS: return QStringLiteral("el disco es de sólo lectura");
    case EIO: return QStringLiteral("falló la lectura o escritura del disco");
    case ENOENT: return QStringLiteral("no existe el archivo o la carpeta");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("es una carpeta");
    case EEXIST: return QStringLiteral("ya existe un archivo con ese nombre");
    case ENAMETOOLONG: return QStringLiteral("el nombre del archivo es demasiado largo");
    case EINVAL:
    case EILSEQ: return QStringLiteral("el nombre no es válido en ese disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados archivos abiertos");
    case ENOMEM: return QStringLiteral("no hay memoria suficiente");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("el archivo está en uso");
    case EXDEV: return QStringLiteral("el destino está en otro disco");
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return QStringLiteral("el disco no está disponible");
    case ENOTCONN:
    case EHOSTDOWN:
    case ESTALE: return QStringLiteral("se perdió la conexión con el disco de red");
    case ELOOP: return QStringLiteral("la ruta tiene demasiados enlaces simbólicos");
    // An unknown number still gives a phrase with the number in it, so the result is never empty.
    default: return QStringLiteral("error número %1 del sistema").arg(numeroError);
    }
}

QString CausaArchivo(QFileDevice::FileError error, int numeroError) {
    // A nonzero system number says more than Qt's category, so it wins: a WriteError with ENOSPC
    // reads 'no queda espacio en el disco'.
    if (numeroError != 0) return CausaSistema(numeroError);
    switch (error) {
    case QFileDevice::ReadError: return QStringLiteral("no se pudo leer el archivo");
    case QFileDevice::WriteError: return QStringLiteral("no se pudo escribir el archivo");
    case QFileDevice::OpenError: return QStringLiteral("no se pudo abrir el archivo");
    case QFileDevice::ResourceError: return QStringLiteral("no queda espacio en el disco o memoria libre");
    case QFileDevice::PermissionsError: return CausaSistema(EACCES);
    case QFileDevice::RenameError: return QStringLiteral("no se pudo dar su nombre al archivo");
    case QFileDevice::RemoveError: return QStringLiteral("no se pudo borrar el archivo");
    case QFileDevice::CopyError: return QStringLiteral("no se pudo copiar el archivo");
    case QFileDevice::ResizeError: return QStringLiteral("no se pudo cambiar el tamaño del archivo");
    case QFileDevice::AbortError: return QStringLiteral("la escritura fue cancelada");
    // These categories have no phrase of their own and fall through to the generic text below,
    // which carries the enum's number.
    case QFileDevice::NoError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::TimeOutError:
    case QFileDevice::PositionError: break;
    }
    return QStringLiteral("el sistema no informó la causa (error %1 del archivo)").arg(static_cast<int>(error));
}

QString CausaArchivo(const QFileDevice& archivo, int numeroError) { return CausaArchivo(archivo.error(), numeroError); }

QString CausaBase(int codigo, int numeroError) {
    const QString sistema = numeroError != 0 ? CausaSistema(numeroError) : QString();
    // Only the low byte is looked at, so an extended code such as SQLITE_IOERR_WRITE gives the
    // same cause as SQLITE_IOERR.
    switch (codigo & 0xff) {
    // The engine reports a full disk without the system's number.
    case SQLITE_FULL: return sistema.isEmpty() ? CausaSistema(ENOSPC) : sistema;
    // Without a system number, a generic disk failure is named; with one, such as ENOSPC during a
    // write, the system's cause replaces it.
    case SQLITE_IOERR: return sistema.isEmpty() ? CausaSistema(EIO) : sistema;
    case SQLITE_READONLY: return QStringLiteral("la base de datos no admite escritura (el archivo, su carpeta o el disco son de sólo lectura)");
    case SQLITE_CANTOPEN:
        // The system's cause, when known, goes in parentheses: with ENOENT this reads 'no se puede
        // abrir el archivo de la base de datos (no existe el archivo o la carpeta)'.
        return QStringLiteral("no se puede abrir el archivo de la base de datos") +
               (sistema.isEmpty() ? QString() : QStringLiteral(" (") + sistema + QLatin1Char(')'));
    case SQLITE_PERM:
    case SQLITE_AUTH: return CausaSistema(EACCES);
    case SQLITE_NOMEM: return CausaSistema(ENOMEM);
    case SQLITE_CORRUPT: return QStringLiteral("el archivo de la base de datos está dañado");
    case SQLITE_NOTADB: return QStringLiteral("el archivo no es una base de datos del sistema o su clave no corresponde");
    case SQLITE_NOLFS: return QStringLiteral("el disco no admite archivos tan grandes");
    case SQLITE_TOOBIG: return QStringLiteral("un dato es demasiado grande para la base de datos");
    case SQLITE_INTERRUPT: return QStringLiteral("la operación fue detenida");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return QStringLiteral("el archivo de la base de datos está siendo usado por otro proceso");
    // Every other code gives an empty string, and causeOf then falls back to the engine's own
    // message.
    default: return {};
    }
}

QString ComoMensaje(const QString& causa) {
    // Only the first character is raised, so 'el disco es de sólo lectura' becomes 'El disco es de
    // sólo lectura'; an empty cause stays empty.
    if (causa.isEmpty()) return causa;
    return causa.front().toUpper() + causa.mid(1);
}

}  // namespace db
