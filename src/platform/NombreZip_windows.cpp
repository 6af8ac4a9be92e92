#include "platform/NombreZip.h"

#include <QDir>
#include <iowin32.h>
#include <windows.h>

#include "platform/ErrorWindows.h"

namespace platform {

ZipFileName ZipOpening(const QString& ruta) {
    const QString nativa = QDir::toNativeSeparators(ruta);
    // UTF-16 with its two-byte terminator, as the wide functions read it.
    QByteArray nombre(reinterpret_cast<const char*>(nativa.utf16()), nativa.size() * 2);
    nombre.append(2, '\0');
    ZipFileName abro{nombre, {}};
    fill_win32_filefunc64W(&abro.functions);
    return abro;
}

void ClearZipError() { SetLastError(0); }

int ZipSystemError() { return NumeroDeErrorWindows(GetLastError()); }

}  // namespace platform
