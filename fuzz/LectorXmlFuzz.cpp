// The XML tokenizer over any bytes, handed over in blocks whose sizes the input chooses.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Touch.h"
#include "import/LectorXml.h"

namespace {

// The input's first bytes are the sizes of the blocks, used in turn: 1 to 254 bytes, 0 for a
// 64 KB block (as an archive entry inflates) and 255 for a source that fails there.
constexpr size_t kTamanios = 4;
constexpr size_t kBloqueGrande = 64 * 1024;

constexpr std::string_view kTabla = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kHoja = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

class LectorEnBloques : public LectorXml {
public:
    LectorEnBloques(const uint8_t* data, size_t size) {
        const size_t n = std::min(size, kTamanios);
        tamanios_.assign(data, data + n);
        if (tamanios_.empty()) tamanios_.push_back(0);
        resto_ = std::string_view(reinterpret_cast<const char*>(data) + n, size - n);
        empiezo(QStringLiteral("mal formado"), QStringLiteral("demasiado grande"));
    }

protected:
    bool leoBloque(QByteArray& bloque) override {
        const uint8_t t = tamanios_[siguiente_++ % tamanios_.size()];
        if (t == 255 && !resto_.empty()) {
            fallo(QStringLiteral("falla de la fuente"));
            return false;
        }
        const size_t n = std::min(resto_.size(), t == 0 ? kBloqueGrande : size_t{t});
        // A fresh block each time: the reader must not keep views into an old one.
        bloque = QByteArray(resto_.data(), static_cast<qsizetype>(n));
        resto_.remove_prefix(n);
        return true;
    }

private:
    std::vector<uint8_t> tamanios_;
    size_t siguiente_ = 0;
    std::string_view resto_;
};

// What the reader hands out is checked UTF-8, whole sequences only, and the fast conversion gives
// what Qt's does (a byte-order mark kept, as the fast one keeps it).
void compruebo(std::string_view texto) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    const QString qt = utf8.decode(QByteArrayView(texto.data(), static_cast<qsizetype>(texto.size())));
    if (utf8.hasError()) {
        std::fprintf(stderr, "rg7316-fuzz: %zu bytes handed out are no valid UTF-8\n", texto.size());
        std::abort();
    }
    QString rapido;
    AgregoUtf8(rapido, texto);
    if (rapido == qt) return;
    std::fprintf(stderr, "rg7316-fuzz: AgregoUtf8 differs from Qt on %zu bytes of valid UTF-8\n", texto.size());
    std::abort();
}

void inicio(const LectorXml& xml) {
    for (const std::string_view v : {xml.nombre(), xml.atributo("r"), xml.atributo("t"), xml.atributo(kTabla, "name")}) {
        touch(v);
        compruebo(v);
    }
    keep(static_cast<unsigned>(EnteroDe(xml.atributo(kTabla, "number-columns-repeated"))));
    keep(static_cast<unsigned>(EnteroDe(xml.atributo(kTabla, "number-rows-repeated"))));
    keep(xml.enEspacio(kTabla) + 2 * xml.enEspacio(kHoja) + 4 * xml.empieza("c") + static_cast<unsigned>(xml.profundidad()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LectorEnBloques xml(data, size);
    while (xml.siguiente()) {
        if (xml.esInicio()) {
            inicio(xml);
        } else if (xml.esFin()) {
            touch(xml.nombre());
        } else {
            touch(xml.texto());
            compruebo(xml.texto());
        }
    }
    return 0;
}
