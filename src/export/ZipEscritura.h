#pragma once

#include <QString>
#include <string>

namespace exportacion {

// A zip archive written entry after entry, each deflated as it arrives at the fastest level
// (workbook XML is repetitive: a higher level costs far more time than it saves bytes). Nothing
// is held but the library's own buffers. A failure is kept with the system's reason for it and
// every later call does nothing.
class ZipEscritura {
public:
    // Creates (or empties) the file at `ruta`.
    explicit ZipEscritura(const QString& ruta);
    ~ZipEscritura();
    ZipEscritura(const ZipEscritura&) = delete;
    ZipEscritura& operator=(const ZipEscritura&) = delete;

    // Opens an entry, closing the one open before. `zip64` leaves room in its header for sizes
    // past 4 GB; without it an entry must stay below (escritosEntrada()).
    bool abroEntrada(const char* nombre, bool zip64);
    bool escribo(const std::string& datos);
    // An entry written whole.
    bool entrada(const char* nombre, const std::string& contenido);
    // Closes the last entry and writes the archive's directory; false on a failure, now or earlier.
    bool cierro();

    bool fallo() const { return !causa_.isEmpty(); }
    const QString& causa() const { return causa_; }
    qint64 escritosEntrada() const { return escritos_; }

    // The most an entry without zip64 may hold.
    static constexpr qint64 kMaximoSinZip64 = 0xFFFFFFFFLL - 1;

private:
    bool cierroEntrada();
    bool reviso(int resultado);

    void* zip_ = nullptr;
    bool abierta_ = false;
    qint64 escritos_ = 0;
    QString causa_;
};

}  // namespace exportacion
