#include "export/ZipEscritura.h"

#include <QFile>
#include <zip.h>

#include "db/MensajeFalla.h"
#include "platform/NombreZip.h"

namespace exportacion {

namespace {

zipFile zip(void* z) { return static_cast<zipFile>(z); }

// The cause of the last failed call; the library's code when it was no system call.
QString causaDe(int resultado, int error) {
    if (resultado == ZIP_ERRNO) return db::CausaArchivo(QFileDevice::WriteError, error);
    return QStringLiteral("error %1 de la biblioteca zip").arg(resultado);
}

}  // namespace

ZipEscritura::ZipEscritura(const QString& ruta) {
    platform::ZipFileName abro = platform::ZipOpening(ruta);
    platform::ClearZipError();
    zip_ = zipOpen2_64(abro.name.constData(), APPEND_STATUS_CREATE, nullptr, &abro.functions);
    if (!zip_) causa_ = causaDe(ZIP_ERRNO, platform::ZipSystemError());
}

ZipEscritura::~ZipEscritura() {
    // Left open only after a failure: the file is scratch, closing frees the library's state.
    if (zip_) zipClose(zip(zip_), nullptr);
}

bool ZipEscritura::reviso(int resultado) {
    if (resultado != ZIP_OK && causa_.isEmpty()) causa_ = causaDe(resultado, platform::ZipSystemError());
    return !fallo();
}

bool ZipEscritura::abroEntrada(const char* nombre, bool zip64) {
    if (!cierroEntrada()) return false;
    // A fixed date keeps two exports of the same rows byte for byte equal.
    zip_fileinfo info{};
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_year = 1980;
    platform::ClearZipError();
    abierta_ = reviso(zipOpenNewFileInZip64(zip(zip_), nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_BEST_SPEED, zip64 ? 1 : 0));
    escritos_ = 0;
    return abierta_;
}

bool ZipEscritura::escribo(const std::string& datos) {
    if (fallo() || !abierta_) return false;
    platform::ClearZipError();
    escritos_ += static_cast<qint64>(datos.size());
    return reviso(zipWriteInFileInZip(zip(zip_), datos.data(), static_cast<unsigned>(datos.size())));
}

bool ZipEscritura::entrada(const char* nombre, const std::string& contenido) {
    return abroEntrada(nombre, false) && escribo(contenido);
}

bool ZipEscritura::cierroEntrada() {
    if (fallo()) return false;
    if (!abierta_) return true;
    abierta_ = false;
    platform::ClearZipError();
    return reviso(zipCloseFileInZip(zip(zip_)));
}

bool ZipEscritura::cierro() {
    if (!zip_ || !cierroEntrada()) return false;
    platform::ClearZipError();
    const int resultado = zipClose(zip(zip_), nullptr);
    zip_ = nullptr;
    return reviso(resultado);
}

}  // namespace exportacion
