#include "db/TextoWindows1252.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kReemplazo = '?';

// The byte of one of the code page's letters and signs above Latin-1 (€, Š, Œ...), or 0.
[[gnu::noinline]] unsigned char byteAlto(char16_t c) {
    if (c < 0x2000 && c != 0x0152 && c != 0x0153 && c != 0x0160 && c != 0x0161 && c != 0x0178 && c != 0x017D &&
        c != 0x017E && c != 0x0192 && c != 0x02C6 && c != 0x02DC)
        return 0;
    static const QHash<char16_t, unsigned char> altos = [] {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 32; ++i)
            if (kAltos[i] > 0xFF) h.insert(kAltos[i], static_cast<unsigned char>(0x80 + i));
        return h;
    }();
    return altos.value(c, 0);
}

constexpr char16_t kEspacioDuro = 0x00A0;
constexpr char16_t kGuionBlando = 0x00AD;

// The byte of a character the code page prints, or 0. The no-break space and the soft hyphen
// are in the code page, yet a name must not be filed with them: they are not taken as printed.
inline unsigned char byteImprimible(char16_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
    if (c >= 0xA0 && c <= 0xFF) return c == kEspacioDuro || c == kGuionBlando ? 0 : static_cast<unsigned char>(c);
    return c < 0xA0 ? 0 : byteAlto(c);
}

bool imprimible(char16_t c) { return byteImprimible(c) != 0; }

// Letters with a stroke or without a dot have no decomposition; their base letter is plain.
QChar letraSinTrazo(char16_t c) {
    switch (c) {
    case 0x0141: return QLatin1Char('L');  // Ł
    case 0x0142: return QLatin1Char('l');
    case 0x013F: return QLatin1Char('L');  // Ŀ
    case 0x0140: return QLatin1Char('l');
    case 0x0110: return QLatin1Char('D');  // Đ
    case 0x0111: return QLatin1Char('d');
    case 0x0126: return QLatin1Char('H');  // Ħ
    case 0x0127: return QLatin1Char('h');
    case 0x0166: return QLatin1Char('T');  // Ŧ
    case 0x0167: return QLatin1Char('t');
    case 0x0131: return QLatin1Char('i');  // ı
    case 0x0197: return QLatin1Char('I');  // Ɨ
    case 0x0268: return QLatin1Char('i');
    case 0x01B5: return QLatin1Char('Z');  // Ƶ
    case 0x01B6: return QLatin1Char('z');
    default: return QChar();
    }
}

// Every kind of space and of line or paragraph separator, and the control characters.
bool esBlanco(QChar c) {
    const QChar::Category cat = c.category();
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || cat == QChar::Separator_Space ||
           cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

// Zero-width spaces and joiners, the byte order mark, the soft hyphen: nothing to see.
bool esInvisible(QChar c) { return c.unicode() == kGuionBlando || c.category() == QChar::Other_Format; }

bool esMarca(QChar c) {
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// The one character of the code page standing for `c` (a character of the Basic Plane that the
// code page does not print), or a null QChar when it is a combining mark to drop.
QChar sustituto(QChar c) {
    if (esMarca(c)) return QChar();
    if (const QChar letra = letraSinTrazo(c.unicode()); !letra.isNull()) return letra;
    const QString partes = QString(c).normalized(QString::NormalizationForm_D);
    QString base;
    for (const QChar p : partes)
        if (!esMarca(p)) base += p;
    if (base.size() == 1 && imprimible(base.at(0).unicode())) return base.at(0);
    return QLatin1Char(kReemplazo);
}

bool todoImprimible(QStringView texto) {
    for (const QChar c : texto)
        if (!imprimible(c.unicode())) return false;
    return true;
}

// A character the code page does not print, by its compatibility form (full-width letters,
// ligatures, ...) where that form is made of characters it prints or can stand for.
void agregoNoImprimible(QChar c, QString& r) {
    if (esBlanco(c)) {
        r += QLatin1Char(' ');
        return;
    }
    if (esInvisible(c)) return;
    const QString compatible = QString(c).normalized(QString::NormalizationForm_KC);
    for (const QChar p : compatible) {
        if (imprimible(p.unicode())) r += p;
        else if (esBlanco(p)) r += QLatin1Char(' ');
        else if (esInvisible(p)) continue;
        else if (const QChar s = sustituto(p); !s.isNull()) r += s;
    }
}

}  // namespace

QString TextoWindows1252(QStringView texto) {
    if (todoImprimible(texto)) return texto.toString();
    // Composed first, so that a letter followed by its combining accent becomes one letter.
    const QString compuesto = texto.toString().normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(compuesto.size());
    for (qsizetype i = 0; i < compuesto.size(); ++i) {
        const QChar c = compuesto.at(i);
        if (imprimible(c.unicode())) {
            r += c;
        } else if (c.isSurrogate()) {
            r += QLatin1Char(kReemplazo);
            if (c.isHighSurrogate() && i + 1 < compuesto.size() && compuesto.at(i + 1).isLowSurrogate()) ++i;
        } else {
            agregoNoImprimible(c, r);
        }
    }
    return r;
}

void AgregoWindows1252(QStringView texto, QByteArray& destino) {
    const auto agrego = [&destino](QStringView limpio) {
        const qsizetype antes = destino.size();
        destino.resize(antes + limpio.size());
        char* p = destino.data() + antes;
        for (const QChar c : limpio) *p++ = static_cast<char>(byteImprimible(c.unicode()));
    };
    if (todoImprimible(texto))
        agrego(texto);
    else
        agrego(TextoWindows1252(texto));
}

bool AgregoUtf8Windows1252(QByteArrayView utf8, int ancho, QByteArray& destino) {
    const qsizetype antes = destino.size();
    destino.resize(antes + std::max(ancho, 0));
    char* p = destino.data() + antes;
    char* const fin = p + std::max(ancho, 0);
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const finUtf8 = b + utf8.size();
    const auto continua = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    // Every character is looked at, also past the width: one the code page does not print as it
    // is changes how the whole text is read (a combining accent joins the letter before it).
    while (b < finUtf8) {
        char16_t c = 0;
        if (*b < 0x80) {
            c = *b++;
        } else if (*b >= 0xC2 && *b <= 0xDF && finUtf8 - b >= 2 && continua(b[1])) {
            c = static_cast<char16_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
            b += 2;
        } else if (*b >= 0xE1 && *b <= 0xEF && *b != 0xED && finUtf8 - b >= 3 && continua(b[1]) && continua(b[2])) {
            c = static_cast<char16_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
            b += 3;
        }
        const unsigned char byte = c == 0 ? 0 : byteImprimible(c);
        if (byte == 0) {
            destino.resize(antes);
            return false;
        }
        if (p < fin) *p++ = static_cast<char>(byte);
    }
    std::fill(p, fin, ' ');
    return true;
}

QByteArray BytesWindows1252(QStringView texto) {
    QByteArray bytes;
    AgregoWindows1252(texto, bytes);
    return bytes;
}

std::optional<QByteArray> BytesExactosWindows1252(QStringView texto) {
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* p = bytes.data();
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const unsigned char alto = u >= 0xA0 ? byteAlto(u) : 0;
        // Below 0xA0 only ASCII and the five bytes the code page leaves unassigned stand for themselves.
        const bool propio = u < 0x80 || (u >= 0xA0 && u <= 0xFF) || u == 0x81 || u == 0x8D || u == 0x8F ||
                            u == 0x90 || u == 0x9D;
        if (!propio && alto == 0) return std::nullopt;
        *p++ = static_cast<char>(propio ? u : alto);
    }
    return bytes;
}

char16_t CaracterWindows1252(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kAltos[byte - 0x80] : byte; }
