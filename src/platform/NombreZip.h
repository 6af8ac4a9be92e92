#pragma once

#include <QByteArray>
#include <QString>
#include <ioapi.h>

// How minizip opens a file by its name: on POSIX with fopen and the name's UTF-8 bytes, on Windows
// with the wide file API (the narrow one would pass the name through the ANSI code page, turning
// what it cannot write into '?').
namespace platform {

struct ZipFileName {
    QByteArray name;  // the file name as zipOpen2_64 and unzOpen2_64 take it
    zlib_filefunc64_def functions;
};

ZipFileName ZipOpening(const QString& ruta);

// Forgets the last system error, so that ZipSystemError() tells of the next call only.
void ClearZipError();

// Why the last call through those functions failed, as an errno-style number (0 when it was no
// system call).
int ZipSystemError();

}  // namespace platform
