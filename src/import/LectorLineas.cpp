#include "import/LectorLineas.h"

#include "db/TextoWindows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr qint64 kBloque = 1 << 20;

const QString kFormatoInvalido = QStringLiteral("El Archivo seleccionado tiene formato inválido: ");

bool continuacion(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at p (Unicode table 3-7), 0 when ill-formed.
int secuenciaUtf8(const unsigned char* p, const unsigned char* fin) {
    const unsigned char b = p[0];
    int largo = 0;
    unsigned char bajo = 0x80, alto = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        largo = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        largo = 3;
        if (b == 0xE0) bajo = 0xA0;
        if (b == 0xED) alto = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        largo = 4;
        if (b == 0xF0) bajo = 0x90;
        if (b == 0xF4) alto = 0x8F;
    } else {
        return 0;
    }
    if (fin - p < largo || p[1] < bajo || p[1] > alto) return 0;
    for (int i = 2; i < largo; ++i)
        if (!continuacion(p[i])) return 0;
    return largo;
}

struct Examen {
    bool nul = false;
    bool noAscii = false;
    bool utf8Valido = true;
    bool conRegistro = false;  // some line holds more than blanks, a byte-order mark or an end-of-file mark
};

// Whether a line holds anything but blanks and end-of-file marks; the first line's byte-order
// mark does not count.
bool tieneContenido(const char* datos, qint64 largo, bool primera) {
    if (primera && largo >= 3 && std::memcmp(datos, "\xEF\xBB\xBF", 3) == 0) {
        datos += 3;
        largo -= 3;
    }
    return std::any_of(datos, datos + largo, [](char c) { return c != ' ' && c != '\t' && c != '\x1A'; });
}

// One line's bytes: NUL bytes, non-ASCII bytes and whether they form valid UTF-8.
void examinoBytes(const char* datos, qint64 largo, Examen& e) {
    const auto* p = reinterpret_cast<const unsigned char*>(datos);
    const unsigned char* fin = p + largo;
    while (p < fin) {
        // Eight plain ASCII bytes at a time: no high bit and no zero byte among them.
        if (fin - p >= 8) {
            std::uint64_t ocho = 0;
            std::memcpy(&ocho, p, 8);
            constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
            constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
            if ((ocho & kAltos) == 0 && ((ocho - kUnos) & ~ocho & kAltos) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b == 0) e.nul = true;
            ++p;
            continue;
        }
        e.noAscii = true;
        const int n = e.utf8Valido ? secuenciaUtf8(p, fin) : 0;
        if (n == 0) {
            e.utf8Valido = false;
            ++p;
        } else {
            p += n;
        }
    }
}

// Positions count characters: a character outside the basic plane (two UTF-16 units) becomes
// one U+FFFD, which the import's text normalisation turns into a blank as it would the original.
QString unCaracterPorUnidad(QString texto) {
    const auto par = std::find_if(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSurrogate(); });
    if (par == texto.cend()) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
        resultado += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
    }
    return resultado;
}

}  // namespace

LectorLineas::LectorLineas(qint64 largoMaximo) : largoMaximo_(largoMaximo) {}

std::optional<FallaLectura> LectorLineas::abro(const QString& ruta) {
    falla_.reset();
    archivo_.setFileName(ruta);
    if (!archivo_.open(QIODevice::ReadOnly))
        return FallaLectura{0, QStringLiteral("No se pudo abrir el archivo seleccionado: ") + archivo_.errorString()};
    tamanio_ = archivo_.size();
    if (tamanio_ == 0) return vacio();
    buffer_.resize(static_cast<size_t>(kBloque + largoMaximo_ + 2));
    if (auto falla = examino()) return falla;
    rebobino();
    return falla_;
}

std::optional<FallaLectura> LectorLineas::examino() {
    Examen e;
    const char* datos = nullptr;
    qint64 largo = 0;
    qint64 linea = 0;
    while (siguienteBytes(datos, largo)) {
        ++linea;
        examinoBytes(datos, largo, e);
        if (e.nul) return FallaLectura{linea, kFormatoInvalido + QStringLiteral("no es un archivo de texto.")};
        if (!e.conRegistro) e.conRegistro = tieneContenido(datos, largo, linea == 1);
    }
    if (falla_) return falla_;
    // Nothing to import would still replace the declaration's rows with none.
    if (!e.conRegistro) return vacio();
    codificacion_ = e.noAscii && e.utf8Valido ? Codificacion::Utf8 : Codificacion::Windows1252;
    return std::nullopt;
}

FallaLectura LectorLineas::vacio() { return FallaLectura{0, QStringLiteral("El archivo seleccionado está vacío.")}; }

void LectorLineas::rebobino() {
    archivo_.seek(0);
    inicio_ = fin_ = 0;
    finArchivo_ = false;
    linea_ = 0;
    consumidos_ = 0;
    primera_ = true;
}

void LectorLineas::fallo(qint64 linea, const QString& mensaje) {
    if (!falla_) falla_ = FallaLectura{linea, mensaje};
}

bool LectorLineas::lleno() {
    if (inicio_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + inicio_, static_cast<size_t>(fin_ - inicio_));
        fin_ -= inicio_;
        inicio_ = 0;
    }
    const qint64 espacio = static_cast<qint64>(buffer_.size()) - fin_;
    const qint64 leidos = archivo_.read(buffer_.data() + fin_, std::min(espacio, kBloque));
    if (leidos < 0) {
        fallo(linea_ + 1, QStringLiteral("No se pudo leer el archivo seleccionado: ") + archivo_.errorString());
        return false;
    }
    if (leidos == 0) finArchivo_ = true;
    fin_ += leidos;
    return leidos > 0;
}

bool LectorLineas::siguienteBytes(const char*& inicio, qint64& largo) {
    if (falla_) return false;
    for (;;) {
        const char* desde = buffer_.data() + inicio_;
        const char* fin = buffer_.data() + fin_;
        // CR LF, LF or a lone CR (files of old Macintosh systems) ends a line.
        const char* salto = std::find_if(desde, fin, [](char c) { return c == '\n' || c == '\r'; });
        // A CR last in the buffer may be the first half of a CR LF not read yet.
        const bool haySalto = salto != fin && !(*salto == '\r' && salto + 1 == fin && !finArchivo_);
        if (!haySalto && !finArchivo_) {
            if (fin_ - inicio_ > largoMaximo_ + 1) {
                fallo(linea_ + 1, kFormatoInvalido + QStringLiteral("la línea es demasiado larga."));
                return false;
            }
            if (!lleno() && falla_) return false;
            continue;
        }
        if (!haySalto && inicio_ == fin_) {
            // End of the file: it must still be the file that was examined.
            if (consumidos_ != tamanio_ || archivo_.size() != tamanio_)
                fallo(0, QStringLiteral("El archivo seleccionado cambió o dejó de estar disponible durante la lectura."));
            return false;
        }
        const qint64 hasta = haySalto ? salto - buffer_.data() : fin_;
        const qint64 largoSalto = !haySalto ? 0 : (*salto == '\r' && salto + 1 < fin && salto[1] == '\n') ? 2 : 1;
        if (hasta - inicio_ > largoMaximo_) {
            fallo(linea_ + 1, kFormatoInvalido + QStringLiteral("la línea es demasiado larga."));
            return false;
        }
        inicio = desde;
        largo = hasta - inicio_;
        inicio_ = hasta + largoSalto;
        consumidos_ += largo + largoSalto;
        ++linea_;
        // A DOS end-of-file mark closing the file is not a line.
        if (!haySalto && largo == 1 && *inicio == '\x1A') continue;
        return true;
    }
}

bool LectorLineas::siguiente(QString& linea) {
    const char* datos = nullptr;
    qint64 largo = 0;
    if (!siguienteBytes(datos, largo)) return false;
    if (primera_ && codificacion_ == Codificacion::Utf8 && largo >= 3 && std::memcmp(datos, "\xEF\xBB\xBF", 3) == 0) {
        datos += 3;
        largo -= 3;
    }
    primera_ = false;
    decodifico(datos, largo, linea);
    return true;
}

void LectorLineas::decodifico(const char* bytes, qint64 largo, QString& texto) const {
    if (codificacion_ == Codificacion::Utf8) {
        texto = unCaracterPorUnidad(QString::fromUtf8(bytes, largo));
        return;
    }
    // Into the caller's buffer: one line after another reuses its memory.
    texto.resize(largo);
    QChar* destino = texto.data();
    for (qint64 i = 0; i < largo; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = QChar(b < 0x80 ? char16_t(b) : CaracterWindows1252(b));  // ASCII is itself
    }
}
