/*
 * Formats values into the fixed-width fields of presentation records, appending bytes directly to
 * the record. Whole numbers go through std::to_chars and are zero-padded in place; other values go
 * through their text with separators removed. A numeric value that does not fit or is not digits
 * is still written, but it is counted by the innermost VigiloCampos on the thread. The constructor
 * pushes that watcher and the destructor pops it through a thread-local pointer.
 */
#include "generation/Campos.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "db/Rutinas.h"
#include "db/TextoWindows1252.h"

namespace generation {

namespace {

// Below this bound a double's whole value fits in qint64, whose limit is about 9.22e18, so the
// cast stays defined.
constexpr double kMayorEntero = 9e18;

// The innermost live watcher on this thread. Watchers nest as a stack through anterior_, so they
// must end in the reverse order of their creation.
thread_local VigiloCampos* tVigia = nullptr;

void fallaCampo() {
    if (tVigia) tVigia->anoto();
}

// Digits with at most a leading "-": what a numeric field takes from a text.
bool soloDigitos(QStringView texto) {
    if (texto.startsWith(QLatin1Char('-'))) texto = texto.mid(1);
    return EsNumerico(texto);
}

// Whole numbers are by far the common case: written without going through a float format.
QString textoDouble(double v) {
    if (v == 0) return QStringLiteral("0");
    // A whole value takes the integer path, so 3.0 gives 3. Beyond kMayorEntero the fixed format
    // with no decimals avoids an overflowing cast. Any other value uses the shortest text that
    // reads back the same, such as 12.5.
    if (std::nearbyint(v) == v)
        return std::fabs(v) < kMayorEntero ? QString::number(static_cast<qint64>(v)) : QString::number(v, 'f', 0);
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// The value as a whole number when it is one that the formats write as plain digits.
std::optional<qint64> entero(const Valor& v) {
    if (v.tipo == Valor::Tipo::Entero) return v.entero;
    if (v.tipo == Valor::Tipo::Real && std::nearbyint(v.real) == v.real && std::fabs(v.real) < kMayorEntero)
        return static_cast<qint64>(v.real);
    return std::nullopt;
}

// Decimal digits of a whole number, with its sign when negative.
struct Digitos {
    // Twenty-four chars hold the 20 characters of the lowest qint64 with its sign. to_chars writes
    // no terminator, so n keeps the length.
    explicit Digitos(qint64 numero) { n = static_cast<int>(std::to_chars(texto, texto + sizeof texto, numero).ptr - texto); }
    QByteArrayView vista() const { return QByteArrayView(texto, n); }
    // Without the sign: negating the number itself would overflow at its lowest value.
    QByteArrayView absoluto() const { return texto[0] == '-' ? vista().sliced(1) : vista(); }
    char texto[24];
    int n = 0;
};

// Room for `n` more bytes at the record's end, where they are written in place: one resize
// instead of an append for each piece.
char* agrego(QByteArray& registro, qsizetype n) {
    const qsizetype antes = registro.size();
    registro.resize(antes + n);
    return registro.data() + antes;
}

void pongoCeros(QByteArray& registro, QByteArrayView digitos, int n) {
    // Too many digits are counted and written whole with no zeros: 123456 in width 4 writes all
    // six digits.
    if (digitos.size() > n) fallaCampo();
    const qsizetype ceros = std::max<qsizetype>(n - digitos.size(), 0);
    char* p = agrego(registro, ceros + digitos.size());
    std::fill(p, p + ceros, '0');
    std::copy(digitos.begin(), digitos.end(), p + ceros);
}

void pongoCeros(QByteArray& registro, const QString& digitos, int n) {
    // A text that is not digits is also counted but still written: abc in width 5 becomes 00abc.
    if (digitos.size() > n || !soloDigitos(digitos)) fallaCampo();
    if (digitos.size() < n) registro.append(n - digitos.size(), '0');
    AgregoWindows1252(digitos, registro);
}

// "1.234,5" or "-12.5" without its separators: "12345", "-125".
QString sinSeparadores(const Valor& valor) {
    return SacoCaracter(SacoCaracter(TextoNumero(valor.variante()), QLatin1Char(',')), QLatin1Char('.'));
}

QString absoluto(const QString& digitos) {
    // A value whose leading number is not negative is returned as it is. Otherwise the trimmed
    // text loses its first character, which is taken as the minus.
    if (leadingNumber(digitos) >= 0) return digitos;
    QString sinSigno = digitos.trimmed();
    sinSigno.remove(0, 1);
    return sinSigno;
}

double numeroDe(const Valor& valor) {
    if (valor.tipo == Valor::Tipo::Real) return valor.real;
    if (valor.tipo == Valor::Tipo::Entero) return static_cast<double>(valor.entero);
    // A text is counted when it is not digits once its separators are dropped, and its leading
    // number is used either way.
    if (!soloDigitos(sinSeparadores(valor))) fallaCampo();
    return leadingNumber(TextoNumero(valor.variante()));
}

// Zero or positive: the digits zero-padded to n; negative: the sign mark and n - 1 digits.
void pongoConMarca(QByteArray& registro, qint64 numero, int n) {
    // For example, in width 12, -42 writes 1 followed by 00000000042, and 42 writes 000000000042.
    if (numero >= 0) return pongoCeros(registro, Digitos(numero).vista(), n);
    registro.append('1');
    pongoCeros(registro, Digitos(numero).absoluto(), n - 1);
}

}  // namespace

// Pushes this watcher; the destructor restores the one it hid.
VigiloCampos::VigiloCampos() : anterior_(tVigia) { tVigia = this; }

VigiloCampos::~VigiloCampos() { tVigia = anterior_; }

Valor Valor::de(const QVariant& valor) {
    Valor v;
    if (!valor.isValid() || valor.isNull()) return v;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        v.tipo = Tipo::Real;
        v.real = valor.toDouble();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        v.tipo = Tipo::Entero;
        v.entero = valor.toLongLong();
        break;
    case QMetaType::QString:
        v.tipo = Tipo::Texto;
        v.utf8 = valor.toString().toUtf8();
        break;
    default:
        v.tipo = Tipo::Otro;
        // Other types, such as bool, dates or unsigned 64-bit numbers, keep the variant and are
        // formatted through its text.
        v.otro = valor;
    }
    return v;
}

QVariant Valor::variante() const {
    switch (tipo) {
    case Tipo::Nulo: return QVariant();
    case Tipo::Entero: return QVariant(static_cast<qlonglong>(entero));
    case Tipo::Real: return QVariant(real);
    case Tipo::Texto: return QVariant(QString::fromUtf8(utf8));
    case Tipo::Otro: return otro;
    }
    return QVariant();
}

QString TextoNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    // A variant with no type reads 0, the same as a null or a blank text.
    case QMetaType::UnknownType:
        return QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return textoDouble(valor.toDouble());
    case QMetaType::QString: {
        const QString texto = valor.toString().trimmed();
        return texto.isEmpty() ? QStringLiteral("0") : texto;
    }
    default:
        return valor.isNull() ? QStringLiteral("0") : valor.toString();
    }
}

void PongoA(QByteArray& registro, const Valor& valor, int n) {
    if (valor.tipo == Valor::Tipo::Nulo) {
        // A null value fills the width with blanks, and a negative width writes nothing.
        char* p = agrego(registro, std::max(n, 0));
        std::fill(p, p + std::max(n, 0), ' ');
        return;
    }
    // A text first tries the direct UTF-8 to Windows-1252 path. When that returns false, it goes
    // through the QString conversion and blank padding instead.
    if (valor.tipo == Valor::Tipo::Texto && AgregoUtf8Windows1252(valor.utf8, n, registro)) return;
    const QString texto = valor.tipo == Valor::Tipo::Texto ? QString::fromUtf8(valor.utf8) : valor.variante().toString();
    AgregoWindows1252(CompletoBlancos(TextoWindows1252(texto), n), registro);
}

void PongoN(QByteArray& registro, const Valor& valor, int n) {
    // A whole number writes the digits of its absolute value, so -42 in width 5 gives 00042.
    // Anything else goes through its text with the separators removed.
    if (const std::optional<qint64> numero = entero(valor))
        return pongoCeros(registro, Digitos(*numero).absoluto(), n);
    pongoCeros(registro, absoluto(sinSeparadores(valor)), n);
}

void PongoT(QByteArray& registro, const Valor& valor, int n) {
    // Unlike N, a negative keeps its minus inside the width: -42 in width 5 gives 00-42.
    if (const std::optional<qint64> numero = entero(valor)) return pongoCeros(registro, Digitos(*numero).vista(), n);
    pongoCeros(registro, sinSeparadores(valor), n);
}

void PongoS12(QByteArray& registro, const Valor& valor) {
    if (const std::optional<qint64> numero = entero(valor)) return pongoConMarca(registro, *numero, 12);
    const QString digitos = sinSeparadores(valor);
    // On the text path, a non-negative leading number is written as T12. A negative one is written
    // as the mark followed by the text without its first character.
    if (leadingNumber(digitos) >= 0) {
        pongoCeros(registro, digitos, 12);
        return;
    }
    registro.append('1');
    pongoCeros(registro, absoluto(digitos), 11);
}

void PongoF(QByteArray& registro, const Valor& valor, int n) {
    // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A negative is
    // written as a minus and then n padded digits, one byte beyond the width.
    const qint64 numero = std::llround(numeroDe(valor));
    if (numero < 0) registro.append('-');
    pongoCeros(registro, Digitos(numero).absoluto(), n);
}

void PongoP5(QByteArray& registro, const Valor& valor) {
    // The value is scaled to hundredths and rounded, so 7.5 gives 750, written 00750.
    pongoCeros(registro, Digitos(std::llround(numeroDe(valor) * 100)).vista(), 5);
}

}  // namespace generation
