/*
 * Checks and reshapes the text of declaration fields: tax identifiers (CUIT) by their check digit,
 * postal codes against the province letter held by Provincias, and text reduced to characters that
 * Windows-1252 can write. It also pads, trims and re-signs values, and writes numbers and
 * eight-digit dates as text. leadingNumber is the shared way of reading a number from text:
 * identifiers, province codes and exception lookups all go through it. None of the functions keep
 * state, apart from the static tables that some of them build once.
 */
#include "db/Rutinas.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "db/Database.h"
#include "db/ExcepcionesCuit.h"
#include "db/Provincias.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Only space, tab and newline count; a carriage return or any other space stops leadingNumber.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// A missing or non-digit position weighs 0, so a short or punctuated CUIT is still summed instead
// of failing.
int digitAt(const QString& text, int position) {
    if (position >= text.size() || !isAsciiDigit(text.at(position))) return 0;
    return text.at(position).unicode() - '0';
}


constexpr int kCapitalFederalLimit = 1599;
constexpr int kLetterFormLimit = 1600;
const QString kCapitalFederal = QStringLiteral("C");

// Any four digits pass, except for province letter C, which must be at most 1599; "1425" passes
// for C, "2000" does not.
bool fitsNumericForm(const QString& code, const QString& provinceLetter) {
    if (code.size() != 4) return false;
    return provinceLetter != kCapitalFederal || code.toInt() <= kCapitalFederalLimit;
}

// The initial upper-cased as QString::toUpper does it: an ASCII one, the usual case, without a
// string of its own (the check asks this of every stored row).
QString initialUpper(const QString& code) {
    // Callers must pass a non-empty code; fitsLetterForm guarantees at least eight characters.
    const char16_t c = code.at(0).unicode();
    if (c >= 0x80) return code.left(1).toUpper();
    const char16_t mayuscula = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> a;
        for (char16_t i = 0; i < 128; ++i) a[i] = QString(QChar(i));
        return a;
    }();
    return ascii[mayuscula];
}

// Letter, four digits, then at least three letters, e.g. C1425ABC.
bool fitsLetterForm(const QString& code, const QString& provinceLetter) {
    // Worked case C1425ABC: the initial C matches the letter, 1425 is at most 1600, and ABC is
    // alphabetic, so it passes; the same code under letter B fails on the initial.
    if (code.size() < 8) return false;
    const QString initial = initialUpper(code);
    if (initial != provinceLetter) return false;
    // Views: the check asks this of every stored row.
    const QStringView digits = QStringView(code).mid(1, 4);
    if (!EsNumerico(digits)) return false;
    const int number = digits.toInt();
    const bool inRange = initial == kCapitalFederal ? number <= kLetterFormLimit : number >= kLetterFormLimit;
    if (!inRange) return false;
    const QStringView tail = QStringView(code).right(3);
    return !EsNumerico(tail) && EsAlfabetico(tail);
}

// Windows-1252 codes every character below 128 as itself and "€" as 128; every other
// character is coded above 128 or not at all.
bool needsReplacement(QChar c) {
    // Control characters, "&" and the apostrophe are replaced as well, so NormalizoTexto never
    // outputs them.
    const char16_t u = c.unicode();
    if (u < 32 || u == u'&' || u == u'\'') return true;
    return u >= 128 && u != u'\u20AC';
}

}  // namespace

double leadingNumber(QStringView texto) {
    double value = 0;
    double scale = 1;
    bool negative = false;
    bool started = false;
    bool seenPoint = false;
    // Blanks are skipped anywhere, even between digits, so " -1 2.5x" reads as -12.5. A sign
    // counts only before anything else, and the first other character ends the number. Empty or
    // non-numeric text gives 0.
    for (const QChar c : texto) {
        if (isBlank(c)) continue;
        if (!started && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            negative = c == QLatin1Char('-');
        } else if (isAsciiDigit(c)) {
            const int digit = c.unicode() - '0';
            if (seenPoint) {
                scale /= 10;
                value += digit * scale;
            } else {
                value = value * 10 + digit;
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        started = true;
    }
    return negative ? -value : value;
}

bool DigitoVerificadorCorrecto(const QString& cuit) {
    static constexpr int kWeights[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    int sum = 0;
    // The last weight, 1, takes in the check digit itself. For example, 20000000001 gives 2×5 +
    // 1×1 = 11, which leaves 0 modulo 11, so it is valid.
    for (int i = 0; i < 11; ++i) sum += kWeights[i] * digitAt(cuit, i);
    return sum % 11 == 0;
}

bool CuitValida(const QString& digitos) {
    // Requires exactly eleven ASCII digits, and rejects all zeros before the check digit is tried.
    if (digitos.size() != 11 || !EsNumerico(digitos) || leadingNumber(digitos) == 0) return false;
    return DigitoVerificadorCorrecto(digitos);
}

bool VerificoCuit(const QString& cuit) {
    const double number = leadingNumber(cuit);
    // The length is not checked here, so a CUIT whose check digit fails can still be accepted by
    // the exceptions listed under its leading number.
    if (cuit.isEmpty() || number == 0) return false;
    if (DigitoVerificadorCorrecto(cuit)) return true;
    return ExcepcionesCuit::listado(number);
}

bool VerificoCodPost(const Provincias& provincias, const QString& provincia, const QString& codPost) {
    // The province field is read through leadingNumber. A code that no province has, or an empty
    // postal code, fails before any form is tried.
    const std::optional<QString> letter = provincias.letra(leadingNumber(provincia));
    if (!letter || codPost.isEmpty()) return false;
    const QString code = codPost.trimmed();
    const QString provinceLetter = letter->trimmed().toUpper();
    // An all-blank postal code trims to empty, fails EsNumerico and then fails the letter form's
    // length test.
    return EsNumerico(code) ? fitsNumericForm(code, provinceLetter) : fitsLetterForm(code, provinceLetter);
}

bool EnBlanco(QStringView texto) {
    // Empty text counts as blank, because all_of holds for no characters.
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); });
}

bool EsNumerico(QStringView texto) {
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), isAsciiDigit);
}

bool EsAlfabetico(QStringView texto) {
    const auto isLetter = [](QChar c) {
        // ASCII, the usual case, without the case tables.
        if (c.unicode() < 0x80) return (c.unicode() | 0x20) >= u'a' && (c.unicode() | 0x20) <= u'z';
        // Only characters of the 8-bit code page count ("ı" would otherwise upper-case to "I");
        // "¥" is how a DOS-coded Ñ (165) reads.
        if (c.unicode() > 0xFF) return false;
        const QChar upper = c.toUpper();
        return (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) || upper == QChar(u'Ñ') ||
               upper == QChar(u'¥');
    };
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), isLetter);
}

QString NormalizoTexto(QStringView texto) {
    // The output can only shrink: a surrogate pair becomes one blank, and a lone surrogate becomes
    // a blank through ReemplazoCaracter.
    QString result(texto.size(), Qt::Uninitialized);
    QChar* salida = result.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        if (pair) {
            // One character outside the basic plane: one blank.
            salida[n++] = QLatin1Char(' ');
            ++i;
        } else {
            salida[n++] = CaracterNormalizado(c);
        }
    }
    result.truncate(n);
    return result;
}

QChar CaracterNormalizado(QChar c) { return needsReplacement(c) ? ReemplazoCaracter(c) : c; }

QChar ReemplazoCaracter(QChar c) {
    // "¥" and "¤" are how a DOS-coded Ñ and ñ (165, 164) read as Windows-1252.
    static const QString from = QStringLiteral("ÁÄÀÉËÈÍÏÌÓÖÒÚÜÙáäàéëèíïìóöòúüùÑ¥ñ¤");
    // Both strings have 34 characters in matching positions; any character outside the table, "&"
    // included, becomes a blank. "José & Cía" becomes "Jose   Cia".
    static const QString to = QStringLiteral("AAAEEEIIIOOOUUUaaaeeeiiiooouuuNNnn");
    const int at = from.indexOf(c);
    return at < 0 ? QLatin1Char(' ') : to.at(at);
}

QString CompletoCeros(const QString& texto, int ancho) {
    // Never shortens: with width 5, "42" gives "00042", while "123456" is returned as it is.
    if (ancho <= texto.size()) return texto;
    return QString(ancho - texto.size(), QLatin1Char('0')) + texto;
}

QString CompletoBlancos(const QString& texto, int ancho) {
    if (ancho >= texto.size()) return texto + QString(ancho - texto.size(), QLatin1Char(' '));
    // Longer text is cut to the width; a negative width gives an empty string.
    return texto.left(std::max(0, ancho));
}

QString SacoCaracter(const QString& texto, QChar c) {
    QString result = texto;
    result.remove(c);
    return result;
}

void CambioSigno(QString& texto, QChar separadorDecimal) {
    const QChar separadorMiles = separadorDecimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString plain = texto.trimmed();
    // With "," as decimal separator, "1.234,5" becomes "1234.5", is negated, and is written back
    // as "-1234,5". Thousands separators are not restored. Text that does not parse is left
    // untouched.
    plain.remove(separadorMiles);
    plain.replace(separadorDecimal, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok) return;
    const double opposite = value == 0 ? 0.0 : -value;  // never "-0"
    QString written = QString::number(opposite, 'f', QLocale::FloatingPointShortest);
    written.replace(QLatin1Char('.'), separadorDecimal);
    texto = written;
}

QString FechaSinBarras(const QString& texto) {
    const bool slashed = texto.size() >= 6 && texto.at(2) == QLatin1Char('/') && texto.at(5) == QLatin1Char('/');
    if (!slashed) return texto;
    // The year takes up to four characters after the second slash; text without slashes at
    // positions 2 and 5 comes back unchanged.
    return texto.mid(0, 2) + texto.mid(3, 2) + texto.mid(6, 4);
}

QString NumeroComoTexto(double valor, char formato, int precision) {
    // Below 1e15 'g' with 15 digits or more writes a whole number as its digits, and 'f' as its
    // digits and the decimal zeros; -0 keeps its sign only through the general formatter.
    constexpr int kDecimales = 16;
    // The fast path writes whole numbers below 1e15 itself. -0 and fractions go to
    // QString::number.
    const bool entero = std::trunc(valor) == valor && std::fabs(valor) < 1e15 && !(valor == 0 && std::signbit(valor));
    const bool directo = (formato == 'f' && precision >= 0 && precision <= kDecimales) || (formato == 'g' && precision >= 15);
    if (!entero || !directo) return QString::number(valor, formato, precision);
    // There is room for a sign, fifteen digits, a point and sixteen decimals.
    QChar texto[1 + 15 + 1 + kDecimales];
    int largo = 0;
    if (valor < 0) texto[largo++] = QLatin1Char('-');
    const int desde = largo;
    // The loop runs at least once, so zero is written as "0". For example, 1234 with 'f' and
    // precision 2 gives "1234.00".
    for (qint64 resto = static_cast<qint64>(std::fabs(valor)); resto > 0 || largo == desde; resto /= 10)
        texto[largo++] = QLatin1Char(char('0' + resto % 10));
    std::reverse(texto + desde, texto + largo);
    if (formato == 'f' && precision > 0) {
        texto[largo++] = QLatin1Char('.');
        for (int i = 0; i < precision; ++i) texto[largo++] = QLatin1Char('0');
    }
    return QString(texto, largo);
}

QString FechaConBarras(double fecha) {
    const qint64 number = qRound64(fecha);
    // For example, 1234567 is rounded, padded to "01234567" and cut 2/2/4 into "01/23/4567". Only
    // the first eight characters are used.
    QString digits = QString::number(qAbs(number)).rightJustified(8, QLatin1Char('0'));
    if (number < 0) digits.prepend(QLatin1Char('-'));
    return digits.mid(0, 2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4, 4);
}

QStringList SeparoCadena(const QString& texto, QChar separador) {
    QStringList pieces = texto.split(separador);
    // "a;b" gives "a", "b" and "", and empty text gives two empty pieces.
    pieces << QString();  // the separator appended to the text closes the last piece
    return pieces;
}

bool BorroTabla(db::Database& base, const QString& nombre) {
    // The name must match the catalogue exactly, case included; no match returns false and drops
    // nothing.
    if (!base.tables().contains(nombre, Qt::CaseSensitive)) return false;
    base.execute(QStringLiteral("DROP TABLE ") + db::Database::quoted(nombre));
    return true;
}
