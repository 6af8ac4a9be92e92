#include "import/LectorXml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

constexpr size_t kNo = std::string::npos;
// Past this a token (a text, a tag) is no part of a real document.
constexpr size_t kMaximoToken = 8 << 20;

// The bytes a name is made of: ASCII letters, digits, "_", ":", "-", "." and any non-ASCII.
constexpr std::array<bool, 256> tablaNombre() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
               c == '-' || c == '.' || c >= 0x80;
    return t;
}
constexpr std::array<bool, 256> kNombre = tablaNombre();

bool esBlanco(int c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Where the name starting at `p` ends; `e` when the bytes at hand end first.
const char* finNombre(const char* p, const char* e) {
    if (p == e) return e;
    const auto c = static_cast<unsigned char>(*p);
    if (!kNombre[c] || (c >= '0' && c <= '9') || c == '-' || c == '.') return p;
    while (++p < e && kNombre[static_cast<unsigned char>(*p)]) {
    }
    return p;
}

const char* finBlancos(const char* p, const char* e) {
    while (p < e && esBlanco(*p)) ++p;
    return p;
}

// What a byte of an attribute value asks for: 0 nothing, 1 decoding, 2 a refusal.
constexpr std::array<unsigned char, 256> tablaValor() {
    std::array<unsigned char, 256> t{};
    t['&'] = t['\t'] = t['\n'] = t['\r'] = 1;
    t['<'] = 2;
    return t;
}
constexpr std::array<unsigned char, 256> kValor = tablaValor();

bool esCaracterXml(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void escriboUtf8(uint32_t c, std::string& destino) {
    if (c < 0x80) {
        destino += static_cast<char>(c);
    } else if (c < 0x800) {
        destino += static_cast<char>(0xC0 | (c >> 6));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += static_cast<char>(0xE0 | (c >> 12));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (c >> 18));
        destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// "amp", "#233", "#xE9": the character written; false for an unknown entity or no character.
bool referencia(std::string_view r, std::string& destino) {
    static const std::pair<std::string_view, char> nombradas[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [nombre, c] : nombradas)
        if (r == nombre) {
            destino += c;
            return true;
        }
    if (r.size() < 2 || r[0] != '#') return false;
    const bool hexa = r[1] == 'x';
    const std::string_view cifras = r.substr(hexa ? 2 : 1);
    uint32_t c = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), c, hexa ? 16 : 10);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size() || !esCaracterXml(c)) return false;
    escriboUtf8(c, destino);
    return true;
}

// Appends `crudo` with its line ends made "\n" (in an attribute value every blank a space) and,
// unless it is CDATA, its references replaced; false on a faulty reference.
bool decodifico(std::string_view crudo, std::string& destino, bool enAtributo, bool referencias) {
    for (size_t i = 0; i < crudo.size(); ++i) {
        const char c = crudo[i];
        if (c == '\r') {
            if (i + 1 < crudo.size() && crudo[i + 1] == '\n') ++i;
            destino += enAtributo ? ' ' : '\n';
        } else if (enAtributo && (c == '\n' || c == '\t')) {
            destino += ' ';
        } else if (c == '&' && referencias) {
            const size_t fin = crudo.find(';', i + 1);
            if (fin == kNo || !referencia(crudo.substr(i + 1, fin - i - 1), destino)) return false;
            i = fin;
        } else {
            destino += c;
        }
    }
    return true;
}

bool conEscapes(std::string_view v, bool referencias) {
    return (referencias && std::memchr(v.data(), '&', v.size())) || std::memchr(v.data(), '\r', v.size());
}

bool iguales(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto baja = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (baja(a[i]) != baja(b[i])) return false;
    return true;
}

}  // namespace

void LectorXml::empiezo(const QString& malFormado, const QString& grande) {
    buf_.clear();
    cortado_.clear();
    pos_ = validado_ = 0;
    finDatos_ = false;
    malFormado_ = malFormado;
    grande_ = grande;
    falla_.clear();
    token_ = Token::Ninguno;
    local_ = prefijo_ = texto_ = {};
    atributos_.clear();
    nombres_.clear();
    abiertos_.clear();
    espacios_.limpio();
    cierrePendiente_ = raiz_ = dejado_ = false;
    inicio_ = true;
}

void LectorXml::fallo(const QString& mensaje) {
    if (falla_.isEmpty()) falla_ = mensaje;
}

bool LectorXml::malFormado() {
    fallo(malFormado_);
    return false;
}

// Reads blocks until `cuantos` bytes from pos_ are at hand; false at the end of the document or
// on a failure.
bool LectorXml::cargo(size_t cuantos) {
    while (buf_.size() - pos_ < cuantos) {
        if (finDatos_ || !falla_.isEmpty()) return false;
        if (buf_.size() - pos_ > kMaximoToken) {
            fallo(grande_);
            return false;
        }
        if (pos_ > 0) {
            buf_.erase(0, pos_);
            validado_ -= pos_;
            pos_ = 0;
        }
        if (!leoBloque(bloque_)) return malFormado();  // keeps the reader's own message
        if (bloque_.isEmpty()) {
            finDatos_ = true;
            // A character cut by the end of the document
            if (!cortado_.empty()) return malFormado();
            return false;
        }
        buf_.append(cortado_);
        cortado_.clear();
        buf_.append(bloque_.constData(), static_cast<size_t>(bloque_.size()));
        if (!validoUtf8()) {
            buf_.resize(validado_);  // a token being read must not reach the faulty bytes
            return malFormado();
        }
        // A character cut by the block's end waits for the next block out of the tokens' sight,
        // so no token is ever taken over bytes not yet checked.
        cortado_.assign(buf_, validado_, std::string::npos);
        buf_.resize(validado_);
    }
    return true;
}

// Checks the bytes from validado_ on: UTF-8 of XML characters. A sequence cut by the end of a
// block waits for the next one.
bool LectorXml::validoUtf8() {
    const auto* base = reinterpret_cast<const unsigned char*>(buf_.data());
    const unsigned char* p = base + validado_;
    const unsigned char* const e = base + buf_.size();
    while (p < e) {
        // Eight printable ASCII bytes at a time: no high bit, none below 0x20.
        for (uint64_t x; e - p >= 8; p += 8) {
            std::memcpy(&x, p, 8);
            if ((x | (x - 0x2020202020202020ULL)) & 0x8080808080808080ULL) break;
        }
        if (p >= e) break;
        const unsigned c = *p;
        if (c < 0x80) {
            if (c < 0x20 && !esBlanco(static_cast<int>(c))) return false;
            ++p;
            continue;
        }
        const int n = c >= 0xC2 && c <= 0xDF ? 1 : (c & 0xF0) == 0xE0 ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (n == 0) return false;
        if (e - p <= n) break;
        uint32_t cp = c & (0x3Fu >> n);
        for (int k = 1; k <= n; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || !esCaracterXml(cp)) return false;
        p += n + 1;
    }
    validado_ = static_cast<size_t>(p - base);
    return true;
}

// Where the first `c` at or after pos_ + desde is, from pos_; kNo when the document ends first.
size_t LectorXml::busco(size_t desde, char c) {
    for (;;) {
        const size_t n = buf_.size() - pos_;
        if (desde < n) {
            const void* p = std::memchr(buf_.data() + pos_ + desde, c, n - desde);
            if (p) return static_cast<size_t>(static_cast<const char*>(p) - (buf_.data() + pos_));
            desde = n;
        }
        if (!cargo(n + 1)) return kNo;
    }
}

int LectorXml::caracter(size_t i) {
    if (pos_ + i >= buf_.size() && !cargo(i + 1)) return -1;
    return static_cast<unsigned char>(buf_[pos_ + i]);
}

// More bytes for the token at pos_: twice as many as at hand (so that a long token is not read
// again block after block), never asking past the cap for a token under it; false when none came.
bool LectorXml::masDatos() {
    const size_t hay = buf_.size() - pos_;
    cargo(std::max(hay + 1, std::min(2 * hay, kMaximoToken + 1)));
    return falla_.isEmpty() && buf_.size() - pos_ > hay;
}

bool LectorXml::siguiente() {
    if (!falla_.isEmpty() || dejado_) return false;
    espacios_.cierro(abiertos_.size());
    if (inicio_) {
        inicio_ = false;
        if (cargo(3) && buf_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a byte order mark
    }
    if (!falla_.isEmpty()) return false;
    if (cierrePendiente_) {
        // The end of an empty-element tag: same name, same tag's bytes.
        cierrePendiente_ = false;
        nombres_.resize(abiertos_.back());
        abiertos_.pop_back();
        token_ = Token::Fin;
        return true;
    }
    for (token_ = Token::Ninguno; token_ == Token::Ninguno;) {
        if (pos_ == buf_.size() && !cargo(1)) return falla_.isEmpty() ? terminoDocumento() : false;
        bool bien = true;
        if (buf_[pos_] != '<') {
            bien = leoTexto();
        } else {
            const int c = caracter(1);
            bien = c == '/' ? leoFin() : c == '?' ? leoDeclaracion() : c == '!' ? leoExclamacion() : leoInicio();
        }
        if (!bien) return false;
    }
    // A failure met while the token was read (a block that is no UTF-8) ends the document there.
    return falla_.isEmpty();
}

bool LectorXml::terminoDocumento() {
    token_ = Token::Ninguno;
    if (!cortado_.empty() || !raiz_ || !abiertos_.empty()) return malFormado();
    return false;
}

bool LectorXml::leoTexto() {
    size_t fin = busco(0, '<');
    if (fin == kNo) {
        if (!falla_.isEmpty()) return false;
        fin = buf_.size() - pos_;
    }
    return fijoTexto(0, fin, fin);
}

// The text of `largo` bytes from `inicio` (from pos_), the token taking `consumo` bytes; outside
// the root only blanks are allowed, and passed over.
bool LectorXml::fijoTexto(size_t inicio, size_t largo, size_t consumo) {
    const bool cdata = consumo != largo;
    std::string_view crudo(buf_.data() + pos_ + inicio, largo);
    pos_ += consumo;
    if (abiertos_.empty()) {
        for (const char c : crudo)
            if (!esBlanco(c) || cdata) return malFormado();
        return true;  // no token
    }
    if (conEscapes(crudo, !cdata)) {
        textoDecodificado_.clear();
        if (!decodifico(crudo, textoDecodificado_, false, !cdata)) return malFormado();
        crudo = textoDecodificado_;
    }
    texto_ = crudo;
    token_ = Token::Texto;
    return true;
}

bool LectorXml::leoInicio() {
    if (raiz_ && abiertos_.empty()) return malFormado();  // a second root
    if (abiertos_.size() >= kProfundidadMaxima) return malFormado();
    size_t largo = 0, largoNombre = 0;
    bool vacio = false;
    for (Paso paso; (paso = etiquetaInicio(largo, largoNombre, vacio)) != Paso::Listo;)
        if (paso == Paso::Mal || !masDatos()) return malFormado();
    // The whole tag is at hand: views into it hold until the next token.
    const std::string_view calificado(buf_.data() + pos_ + 1, largoNombre);
    parto(calificado, prefijo_, local_);
    abiertos_.push_back(nombres_.size());
    nombres_.append(calificado);
    raiz_ = true;
    if (local_.empty() || !armoAtributos(pos_)) return malFormado();
    if (!prefijo_.empty() && !espacios_.uriDe(prefijo_)) return malFormado();
    pos_ += largo;
    cierrePendiente_ = vacio;
    token_ = Token::Inicio;
    return true;
}

// The start tag at pos_ in the bytes at hand: its length, its name's, whether it is empty, and
// its attributes in crudos_.
LectorXml::Paso LectorXml::etiquetaInicio(size_t& largo, size_t& largoNombre, bool& vacio) {
    const char* const b = buf_.data() + pos_;
    const char* const e = buf_.data() + buf_.size();
    const char* p = finNombre(b + 1, e);
    if (static_cast<size_t>(p - b - 1) > kNombreMaximo) return Paso::Mal;  // held while the element is open
    if (p == e) return Paso::Falta;
    if (p == b + 1) return Paso::Mal;
    largoNombre = static_cast<size_t>(p - b - 1);
    crudos_.clear();
    for (;;) {
        const char* q = finBlancos(p, e);
        if (q == e || (*q == '/' && q + 1 == e)) return Paso::Falta;
        if (*q == '>' || *q == '/') {
            vacio = *q == '/';
            if (vacio && q[1] != '>') return Paso::Mal;
            largo = static_cast<size_t>(q - b) + (vacio ? 2 : 1);
            return Paso::Listo;
        }
        const char* n = finNombre(q, e);
        if (n == e) return Paso::Falta;
        if (q == p || n == q) return Paso::Mal;  // attributes are set apart by blanks
        const char* r = finBlancos(n, e);
        if (r == e) return Paso::Falta;
        if (*r != '=') return Paso::Mal;
        r = finBlancos(r + 1, e);
        if (r == e) return Paso::Falta;
        if (*r != '"' && *r != '\'') return Paso::Mal;
        const auto* cierre = static_cast<const char*>(std::memchr(r + 1, *r, static_cast<size_t>(e - r - 1)));
        if (!cierre) return Paso::Falta;
        unsigned char marcas = 0;
        for (const char* v = r + 1; v < cierre; ++v) marcas |= kValor[static_cast<unsigned char>(*v)];
        if (marcas & 2 || crudos_.size() >= kAtributosMaximos) return Paso::Mal;
        crudos_.push_back({static_cast<size_t>(q - b), static_cast<size_t>(n - q), static_cast<size_t>(r + 1 - b),
                           static_cast<size_t>(cierre - r - 1), marcas != 0});
        p = cierre + 1;
    }
}

// Views of the attributes of the tag at `inicio`; the namespaces they declare come into scope.
bool LectorXml::armoAtributos(size_t inicio) {
    atributos_.clear();
    const char* base = buf_.data() + inicio;
    bool prefijados = false, declaran = false, codificados = false;
    for (const Crudo& c : crudos_) {
        Atributo a;
        parto(std::string_view(base + c.nombre, c.largoNombre), a.prefijo, a.local);
        a.valor = std::string_view(base + c.valor, c.largoValor);
        prefijados = prefijados || !a.prefijo.empty();
        declaran = declaran || (a.prefijo.empty() ? a.local == "xmlns" : a.prefijo == "xmlns");
        codificados = codificados || c.decodificar;
        atributos_.push_back(a);
    }
    if (codificados && !decodificoValores()) return false;
    if (declaran)
        for (const Atributo& a : atributos_) {
            const bool porDefecto = a.prefijo.empty() && a.local == "xmlns";
            if ((porDefecto || a.prefijo == "xmlns") &&
                !espacios_.declaro(porDefecto ? std::string_view() : a.local, a.valor, abiertos_.size()))
                return false;
        }
    if (!prefijados) return true;
    // Checked once the tag's own declarations are in scope.
    for (const Atributo& a : atributos_)
        if (!a.prefijo.empty() &&
            (a.local.empty() || (a.prefijo != "xml" && a.prefijo != "xmlns" && !espacios_.uriDe(a.prefijo))))
            return false;
    return true;
}

// The attribute values that need it decoded one after another into one buffer, so that what is
// held for them is never more than the longest tag, and then viewed there (the buffer may move
// while it grows); false on a faulty reference.
bool LectorXml::decodificoValores() {
    decodificados_.clear();
    desdes_.clear();
    for (size_t n = 0; n < crudos_.size(); ++n) {
        if (!crudos_[n].decodificar) continue;
        desdes_.push_back(decodificados_.size());
        if (!decodifico(atributos_[n].valor, decodificados_, true, true)) return false;
    }
    for (size_t n = 0, k = 0; n < crudos_.size(); ++n) {
        if (!crudos_[n].decodificar) continue;
        const size_t fin = k + 1 < desdes_.size() ? desdes_[k + 1] : decodificados_.size();
        atributos_[n].valor = std::string_view(decodificados_).substr(desdes_[k], fin - desdes_[k]);
        ++k;
    }
    return true;
}

bool LectorXml::leoFin() {
    size_t largo = 0, largoNombre = 0;
    for (Paso paso; (paso = etiquetaFin(largo, largoNombre)) != Paso::Listo;)
        if (paso == Paso::Mal || !masDatos()) return malFormado();
    const std::string_view calificado(buf_.data() + pos_ + 2, largoNombre);
    if (abiertos_.empty() || calificado != std::string_view(nombres_).substr(abiertos_.back())) return malFormado();
    parto(calificado, prefijo_, local_);
    nombres_.resize(abiertos_.back());
    abiertos_.pop_back();
    pos_ += largo;
    token_ = Token::Fin;
    return true;
}

LectorXml::Paso LectorXml::etiquetaFin(size_t& largo, size_t& largoNombre) {
    const char* const b = buf_.data() + pos_;
    const char* const e = buf_.data() + buf_.size();
    const char* n = finNombre(b + 2, e);
    if (n == e) return Paso::Falta;
    if (n == b + 2) return Paso::Mal;
    const char* q = finBlancos(n, e);
    if (q == e) return Paso::Falta;
    if (*q != '>') return Paso::Mal;
    largoNombre = static_cast<size_t>(n - b - 2);
    largo = static_cast<size_t>(q + 1 - b);
    return Paso::Listo;
}

// A processing instruction, the XML declaration among them: passed over, but a declaration
// naming an encoding other than UTF-8 is refused (the bytes are read as UTF-8).
bool LectorXml::leoDeclaracion() {
    size_t fin = 2;
    for (;; ++fin) {
        fin = busco(fin, '>');
        if (fin == kNo) return malFormado();
        if (fin >= 3 && buf_[pos_ + fin - 1] == '?') break;
    }
    const std::string_view contenido(buf_.data() + pos_ + 2, fin - 3);
    if (contenido.size() >= 3 && iguales(contenido.substr(0, 3), "xml") && (contenido.size() == 3 || esBlanco(contenido[3]))) {
        const size_t e = contenido.find("encoding");
        if (e != kNo) {
            const size_t comilla = contenido.find_first_of("\"'", e);
            const size_t cierre = comilla == kNo ? kNo : contenido.find(contenido[comilla], comilla + 1);
            if (cierre == kNo) return malFormado();
            const std::string_view nombre = contenido.substr(comilla + 1, cierre - comilla - 1);
            if (!iguales(nombre, "utf-8") && !iguales(nombre, "utf8")) return malFormado();
        }
    }
    pos_ += fin + 1;
    return true;
}

// A comment (passed over), a CDATA section (a text) or a DTD (refused).
bool LectorXml::leoExclamacion() {
    const auto empiezaCon = [this](std::string_view marca) {
        return cargo(marca.size()) && std::string_view(buf_.data() + pos_, marca.size()) == marca;
    };
    const auto busco3 = [this](size_t desde, char a) {
        for (size_t fin = desde;; ++fin) {
            fin = busco(fin, '>');
            if (fin == kNo || (buf_[pos_ + fin - 1] == a && buf_[pos_ + fin - 2] == a)) return fin;
        }
    };
    if (empiezaCon("<!--")) {
        const size_t fin = busco3(6, '-');
        if (fin == kNo) return malFormado();
        pos_ += fin + 1;
        return true;
    }
    if (empiezaCon("<![CDATA[")) {
        const size_t fin = busco3(11, ']');
        if (fin == kNo) return malFormado();
        return fijoTexto(9, fin - 11, fin + 1);
    }
    return malFormado();
}

void LectorXml::parto(std::string_view calificado, std::string_view& prefijo, std::string_view& local) const {
    const size_t dos = calificado.find(':');
    if (dos == kNo) {
        prefijo = {};
        local = calificado;
    } else {
        prefijo = calificado.substr(0, dos);
        local = calificado.substr(dos + 1);
    }
}

bool LectorXml::enEspacio(std::string_view uri) const {
    const std::string* u = espacios_.uriDe(prefijo_);
    return u ? *u == uri : uri.empty();
}

std::string_view LectorXml::atributo(std::string_view local) const {
    for (const Atributo& a : atributos_)
        if (a.local == local) return a.valor;
    return {};
}

std::string_view LectorXml::atributo(std::string_view uri, std::string_view local) const {
    for (const Atributo& a : atributos_) {
        if (a.local != local || a.prefijo.empty()) continue;
        const std::string* u = espacios_.uriDe(a.prefijo);
        if (u && *u == uri) return a.valor;
    }
    return {};
}

void AgregoUtf8(QString& destino, std::string_view utf8) {
    const qsizetype antes = destino.size();
    destino.resize(antes + static_cast<qsizetype>(utf8.size()));  // never fewer bytes than UTF-16 units
    char16_t* const inicio = reinterpret_cast<char16_t*>(destino.data()) + antes;
    char16_t* out = inicio;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const e = p + utf8.size();
    while (p < e) {
        const unsigned c = *p;
        if (c < 0x80) {
            *out++ = static_cast<char16_t>(c);
            ++p;
            continue;
        }
        const int n = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = c & (0x3Fu >> n);
        for (int k = 1; k <= n && p + k < e; ++k) cp = (cp << 6) | (p[k] & 0x3F);
        p += std::min<ptrdiff_t>(n + 1, e - p);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
    }
    destino.resize(antes + (out - inicio));
}

QString DeUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

qint64 EnteroDe(std::string_view texto, bool* ok) {
    while (!texto.empty() && esBlanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && esBlanco(texto.back())) texto.remove_suffix(1);
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    qint64 valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    const bool bien = !texto.empty() && error == std::errc() && fin == texto.data() + texto.size();
    if (ok) *ok = bien;
    return bien ? valor : 0;
}
