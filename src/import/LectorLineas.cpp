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

const QString kNoEsTexto = kFormatoInvalido + QStringLiteral("no es un archivo de texto.");
const QString kDemasiadoLarga = kFormatoInvalido + QStringLiteral("la línea es demasiado larga.");

// The first block's lines holding non-ASCII bytes, by whether they are valid UTF-8.
struct Votos {
    qint64 utf8 = 0;
    qint64 otras = 0;
};

}  // namespace

LectorLineas::LectorLineas(qint64 largoMaximo) : largoMaximo_(largoMaximo) {}

QString LectorLineas::mensajeVacio() { return QStringLiteral("El archivo seleccionado está vacío."); }

std::optional<FallaLectura> LectorLineas::abro(const QString& ruta) {
    falla_.reset();
    archivo_.setFileName(ruta);
    if (!archivo_.open(QIODevice::ReadOnly))
        return FallaLectura{0, QStringLiteral("No se pudo abrir el archivo seleccionado: ") + archivo_.errorString()};
    tamanio_ = archivo_.size();
    if (tamanio_ == 0) return FallaLectura{0, mensajeVacio()};
    buffer_.resize(static_cast<size_t>(kBloque + largoMaximo_ + 2));
    char bom[2] = {};
    if (archivo_.peek(bom, 2) == 2 && ((bom[0] == '\xFF' && bom[1] == '\xFE') || (bom[0] == '\xFE' && bom[1] == '\xFF'))) {
        utf16_.emplace(bom[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        codificacion_ = Codificacion::Utf16;
        decidida_ = true;
    }
    lleno();
    if (falla_) return falla_;
    return examinoInicio();
}

// The first block, before any line is handed out: a binary file, a line too long or a file
// without a record is refused at once, and its lines with non-ASCII bytes vote the encoding.
std::optional<FallaLectura> LectorLineas::examinoInicio() {
    const char* p = buffer_.data();
    const char* fin = p + fin_;
    if (!decidida_ && fin_ >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
        codificacion_ = Codificacion::Utf8;
        decidida_ = true;
    }
    Votos votos;
    bool contenido = false;
    const bool todo = finArchivo_ || crudos_ >= tamanio_;  // the block is the whole file
    for (qint64 linea = 1; p < fin; ++linea) {
        const char* salto = std::find_if(p, fin, [](char c) { return c == '\n' || c == '\r'; });
        if (salto - p > largoMaximo_) return FallaLectura{linea, kDemasiadoLarga};
        Examen e;
        examinoBytes(p, salto - p, e);
        if (e.nul) return FallaLectura{linea, kNoEsTexto};
        contenido = contenido || tieneContenido(p, salto - p, linea == 1);
        // The block's last line may be cut in the middle of a character.
        if (e.noAscii && (salto != fin || todo)) ++(e.utf8Valido ? votos.utf8 : votos.otras);
        if (salto == fin) break;
        p = salto + (salto + 1 < fin && salto[0] == '\r' && salto[1] == '\n' ? 2 : 1);
    }
    if (todo && !contenido) return FallaLectura{0, mensajeVacio()};
    if (!decidida_ && votos.utf8 + votos.otras > 0) {
        codificacion_ = votos.utf8 >= votos.otras ? Codificacion::Utf8 : Codificacion::Windows1252;
        decidida_ = true;
    }
    return std::nullopt;
}

void LectorLineas::fallo(qint64 linea, const QString& mensaje) {
    if (!falla_) falla_ = FallaLectura{linea, mensaje};
}

qint64 LectorLineas::leidos() const { return utf16_ ? crudos_ - (fin_ - inicio_) * 2 / 3 : consumidos_; }

qint64 LectorLineas::leoBloque(char* destino, qint64 espacio) {
    if (!utf16_) return archivo_.read(destino, std::min(espacio, kBloque));
    // Two bytes of UTF-16 become at most three of UTF-8.
    QByteArray crudo(static_cast<int>(std::min(espacio / 3 * 2, kBloque)), Qt::Uninitialized);
    for (;;) {
        const qint64 leidos = archivo_.read(crudo.data(), crudo.size());
        if (leidos <= 0) return leidos;
        crudos_ += leidos;
        const QString texto = (*utf16_)(QByteArrayView(crudo.constData(), leidos));
        const QByteArray utf8 = texto.toUtf8();
        if (utf8.isEmpty()) continue;  // half a character so far
        std::memcpy(destino, utf8.constData(), static_cast<size_t>(utf8.size()));
        return utf8.size();
    }
}

bool LectorLineas::lleno() {
    if (inicio_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + inicio_, static_cast<size_t>(fin_ - inicio_));
        fin_ -= inicio_;
        inicio_ = 0;
    }
    const qint64 leidos = leoBloque(buffer_.data() + fin_, static_cast<qint64>(buffer_.size()) - fin_);
    if (leidos < 0) {
        fallo(linea_ + 1, QStringLiteral("No se pudo leer el archivo seleccionado: ") + archivo_.errorString());
        return false;
    }
    if (leidos == 0) finArchivo_ = true;
    if (!utf16_) crudos_ += leidos;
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
                fallo(linea_ + 1, kDemasiadoLarga);
                return false;
            }
            if (!lleno() && falla_) return false;
            continue;
        }
        if (!haySalto && inicio_ == fin_) {
            // End of the file: it must still be the file that was examined, and hold a record.
            if (crudos_ != tamanio_ || archivo_.size() != tamanio_)
                fallo(0, QStringLiteral("El archivo seleccionado cambió o dejó de estar disponible durante la lectura."));
            else if (!conRegistro_)
                fallo(0, mensajeVacio());
            return false;
        }
        const qint64 hasta = haySalto ? salto - buffer_.data() : fin_;
        const qint64 largoSalto = !haySalto ? 0 : (*salto == '\r' && salto + 1 < fin && salto[1] == '\n') ? 2 : 1;
        if (hasta - inicio_ > largoMaximo_) {
            fallo(linea_ + 1, kDemasiadoLarga);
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
    if (!mensajeLinea_.isEmpty()) mensajeLinea_.clear();
    if (!siguienteBytes(datos, largo)) return false;
    Examen e;
    examinoBytes(datos, largo, e);
    if (e.nul) {
        fallo(linea_, kNoEsTexto);
        return false;
    }
    if (!conRegistro_) conRegistro_ = tieneContenido(datos, largo, primera_);
    if (primera_ && codificacion_ != Codificacion::Windows1252 && largo >= 3 &&
        std::memcmp(datos, "\xEF\xBB\xBF", 3) == 0) {
        datos += 3;
        largo -= 3;
    }
    primera_ = false;
    if (e.noAscii) decido(e.utf8Valido);
    decodifico(datos, largo, linea);
    return true;
}

// The first line with non-ASCII bytes decides a file whose first block had none; any line then
// that does not fit the decision is that line's error.
void LectorLineas::decido(bool utf8Valido) {
    if (!decidida_) {
        codificacion_ = utf8Valido ? Codificacion::Utf8 : Codificacion::Windows1252;
        decidida_ = true;
    }
    if (codificacion_ == Codificacion::Windows1252 && utf8Valido)
        mensajeLinea_ = QStringLiteral("EL REGISTRO ESTA CODIFICADO EN UTF-8 Y EL ARCHIVO EN WINDOWS-1252.");
    else if (codificacion_ != Codificacion::Windows1252 && !utf8Valido)
        mensajeLinea_ = QStringLiteral("EL REGISTRO NO ESTA CODIFICADO EN UTF-8 COMO EL RESTO DEL ARCHIVO.");
}

void LectorLineas::decodifico(const char* bytes, qint64 largo, QString& texto) const {
    if (codificacion_ != Codificacion::Windows1252) {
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
