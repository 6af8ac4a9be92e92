#include "generation/ArchivoPresentacion.h"

#include "generation/DatosGeneracion.h"

namespace generation {

namespace {
constexpr qsizetype kBloque = 256 * 1024;
}

ArchivoPresentacion::ArchivoPresentacion(const QString& ruta)
    : archivo_(ruta), codificador_("windows-1252") {
    if (!codificador_.isValid()) throw FallaGeneracion{0, QStringLiteral("No se dispone del juego de caracteres Windows-1252.")};
    if (!archivo_.open(QIODevice::WriteOnly)) fallo();
    buffer_.reserve(kBloque + 4096);
}

void ArchivoPresentacion::escribo(const QString& registro) {
    const qsizetype antes = buffer_.size();
    buffer_.resize(antes + codificador_.requiredSpace(registro.size()) + 2);
    char* fin = codificador_.appendToBuffer(buffer_.data() + antes, registro);
    *fin++ = '\r';
    *fin++ = '\n';
    buffer_.resize(fin - buffer_.constData());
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
