#include "platform/Archivos.h"

#include <QDir>
#include <cerrno>
#include <string>
#include <windows.h>

#include "platform/ErrorWindows.h"

namespace platform {

namespace {

std::wstring ancho(const QString& ruta) { return QDir::toNativeSeparators(ruta).toStdWString(); }

int ultimo() { return NumeroDeErrorWindows(GetLastError()); }

int fallo(int* numero) {
    const int n = ultimo();
    if (numero) *numero = n;
    return n;
}

constexpr DWORD kCompartido = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

Creacion CreateExclusive(const QString& ruta, int* numero) {
    const HANDLE h = CreateFileW(ancho(ruta).c_str(), GENERIC_WRITE, kCompartido, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return Creacion::Creado;
    }
    return fallo(numero) == EEXIST ? Creacion::Existe : Creacion::Fallo;
}

bool AppendToFile(const QString& ruta, const QByteArray& bytes, int* numero) {
    const HANDLE h = CreateFileW(ancho(ruta).c_str(), FILE_APPEND_DATA, kCompartido, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fallo(numero);
        return false;
    }
    DWORD escritos = 0;
    bool escrito = WriteFile(h, bytes.constData(), static_cast<DWORD>(bytes.size()), &escritos, nullptr) &&
                   escritos == static_cast<DWORD>(bytes.size());
    if (!escrito) fallo(numero);
    if (!CloseHandle(h) && escrito) {
        fallo(numero);
        escrito = false;
    }
    return escrito;
}

// Windows keeps no owner or mode to carry over: the replaced file's place takes the new one's
// access rights, which it inherited from the folder it was made in.
int MoveIntoPlace(const QString& nuevo, const QString& destino) {
    if (MoveFileExW(ancho(nuevo).c_str(), ancho(destino).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return ultimo();
}

// Qt writes through a handle of its own that it does not hand out; the file's cached data is one
// for every handle, so a second one flushes it as well.
int SyncToDisk(QFileDevice& archivo) {
    const HANDLE h = CreateFileW(ancho(archivo.fileName()).c_str(), GENERIC_WRITE, kCompartido, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ultimo();
    const int numero = FlushFileBuffers(h) ? 0 : ultimo();
    CloseHandle(h);
    return numero;
}

bool HardLink(const QString& existente, const QString& nuevo) {
    return CreateHardLinkW(ancho(nuevo).c_str(), ancho(existente).c_str(), nullptr) != 0;
}

int MakeFolder(const QString& ruta) { return CreateDirectoryW(ancho(ruta).c_str(), nullptr) ? 0 : ultimo(); }

int LastSystemError() { return errno != 0 ? errno : ultimo(); }

void ClearSystemError() {
    errno = 0;
    SetLastError(ERROR_SUCCESS);
}

}  // namespace platform
