#include "generation/ArchivoPresentacion.h"

#include "generation/DatosGeneracion.h"

namespace generation {

namespace {
constexpr qsizetype kBloque = 256 * 1024;
}

ArchivoPresentacion::ArchivoPresentacion(const QString& ruta) : archivo_(ruta) {
    if (!archivo_.open(QIODevice::WriteOnly)) fallo();
    buffer_.reserve(kBloque + 4096);
}

void ArchivoPresentacion::escribo(const QByteArray& registro) {
    buffer_.append(registro);
    buffer_.append("\r\n", 2);
    if (buffer_.size() >= kBloque) vacio();
}

void ArchivoPresentacion::confirmo() {
    vacio();
    if (!archivo_.commit()) fallo();
}

void ArchivoPresentacion::vacio() {
    if (buffer_.isEmpty()) return;
    if (archivo_.write(buffer_) != buffer_.size()) fallo();
    buffer_.resize(0);
}

void ArchivoPresentacion::fallo() {
    const FallaGeneracion falla{static_cast<int>(archivo_.error()), archivo_.errorString()};
    archivo_.cancelWriting();
    throw falla;
}

}  // namespace generation
