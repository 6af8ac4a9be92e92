#include "platform/Archivos.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray nombre(const QString& ruta) { return QFile::encodeName(ruta); }

int fallo(int* numero) {
    if (numero) *numero = errno;
    return errno;
}

// The folder holding `ruta` is written in place; a rename only lasts once the folder does.
void syncFolder(const QString& ruta) {
    const int fd = ::open(nombre(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A group-shared file stays shared: other members must still be able to write it.
void keepOwnerAndMode(const QByteArray& nuevo, const QByteArray& destino) {
    struct stat actual {};
    if (::stat(destino.constData(), &actual) != 0) return;
    ::chmod(nuevo.constData(), actual.st_mode & 07777);
    if (::chown(nuevo.constData(), actual.st_uid, actual.st_gid) != 0 &&
        ::chown(nuevo.constData(), static_cast<uid_t>(-1), actual.st_gid) != 0) {
        // Not permitted: the file stays this user's, in this user's group.
    }
    // chown may clear set-id bits; the mode is set once more.
    ::chmod(nuevo.constData(), actual.st_mode & 07777);
}

}  // namespace

Creacion CreateExclusive(const QString& ruta, int* numero) {
    const int fd = ::open(nombre(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return Creacion::Creado;
    }
    return fallo(numero) == EEXIST ? Creacion::Existe : Creacion::Fallo;
}

bool AppendToFile(const QString& ruta, const QByteArray& bytes, int* numero) {
    const int fd = ::open(nombre(ruta).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fallo(numero);
        return false;
    }
    bool escrito = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    if (!escrito) fallo(numero);
    if (::close(fd) != 0 && escrito) {
        fallo(numero);
        escrito = false;
    }
    return escrito;
}

int MoveIntoPlace(const QString& nuevo, const QString& destino) {
    const QByteArray de = nombre(nuevo);
    const QByteArray a = nombre(destino);
    keepOwnerAndMode(de, a);
    if (std::rename(de.constData(), a.constData()) != 0) return errno;
    syncFolder(destino);
    return 0;
}

int SyncToDisk(QFileDevice& archivo) { return ::fsync(archivo.handle()) == 0 ? 0 : errno; }

bool HardLink(const QString& existente, const QString& nuevo) {
    return ::link(nombre(existente).constData(), nombre(nuevo).constData()) == 0;
}

int MakeFolder(const QString& ruta) { return ::mkdir(nombre(ruta).constData(), 0777) == 0 ? 0 : errno; }

int LastSystemError() { return errno; }

void ClearSystemError() { errno = 0; }

}  // namespace platform
