/*
 * Opens zip files with minizip's fopen functions and the name's encoded bytes, and errno carries
 * the cause of a failure.
 */
#include "platform/NombreZip.h"

#include <QFile>
#include <cerrno>

namespace platform {

ZipFileName ZipOpening(const QString& ruta) {
    ZipFileName abro{QFile::encodeName(ruta), {}};
    fill_fopen64_filefunc(&abro.functions);
    return abro;
}

void ClearZipError() { errno = 0; }

int ZipSystemError() { return errno; }

}  // namespace platform
