/*
 * Holds pure key rules. The amount and postal-code filters only accept or refuse a key, while the
 * percentage filter builds the whole field after the key, keeping at most three integer and two
 * decimal digits around the locale's decimal separator. Every Campo it returns has no selection.
 * The leave-field functions rewrite a whole text: integers lose their leading zeros, and
 * percentages are rounded half up to two decimals.
 */
#include "shell/Filtros.h"

#include <QRegularExpression>
#include <algorithm>

namespace filtros {

namespace {

constexpr int kEnteros = 3;
constexpr int kDecimales = 2;
constexpr int kLargoPorcentaje = kEnteros + 1 + kDecimales;

bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }
bool esLetraAscii(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A caret beyond the text acts as one at its end, so insert and remove stay inside the string.
int cursorDentro(const Campo& campo) { return std::clamp(campo.cursor, 0, int(campo.texto.size())); }

Campo insertoEnCursor(const Campo& campo, QChar c) {
    const int cursor = cursorDentro(campo);
    // The caret moves past the new character and the selection is cleared.
    return {QString(campo.texto).insert(cursor, c), cursor + 1, 0};
}

// The digits of a percentage laid out again as three integers, separator, two decimals at most.
QString repartoDigitos(const QString& digitos, QChar separador) {
    // Example: the digits '12345' with ',' give '123,45', and '1234' gives '123,4'.
    return digitos.left(kEnteros) + separador + digitos.mid(kEnteros, kDecimales);
}

int enterosDe(const QString& texto, QChar separador) {
    const int pos = texto.indexOf(separador);
    // Without a separator the whole text counts as integer digits.
    return pos < 0 ? int(texto.size()) : pos;
}

Campo borroAnterior(const Campo& campo, QChar separador) {
    const int cursor = cursorDentro(campo);
    if (cursor == 0) return campo;
    const QString texto = QString(campo.texto).remove(cursor - 1, 1);
    // Removing the separator of "123,45" would leave five integer digits.
    if (enterosDe(texto, separador) > kEnteros) return campo;
    return {texto, cursor - 1, 0};
}

Campo agregoSeparador(const Campo& campo, QChar separador) {
    if (campo.texto.contains(separador)) return campo;
    // Keeps the decimals within two when the separator is typed before some digits.
    if (campo.texto.size() - cursorDentro(campo) > kDecimales) return campo;
    return insertoEnCursor(campo, separador);
}

Campo digitoSinSeparador(const Campo& campo, QChar digito, QChar separador) {
    // Up to three digits need no separator.
    if (campo.texto.size() < kEnteros) return insertoEnCursor(campo, digito);
    const Campo insertado = insertoEnCursor(campo, digito);
    // A fourth digit makes the separator appear: '4' typed at the end of '123' gives '123,4' with
    // the caret at 5 (the old 3, plus the digit and the separator).
    const QString texto = repartoDigitos(insertado.texto, separador);
    return {texto, std::min(cursorDentro(campo) + 2, int(texto.size())), 0};
}

Campo digitoEnEnteros(const Campo& campo, QChar digito, QChar separador) {
    // There is room when fewer than three integer digits and fewer than six characters in all are
    // present.
    if (enterosDe(campo.texto, separador) < kEnteros && campo.texto.size() < kLargoPorcentaje)
        return insertoEnCursor(campo, digito);
    // A full integer part pushes its last digit past the separator: '9' typed at the start of
    // '123,4' gives '912,34', and a third decimal would be dropped. The caret keeps its old
    // position.
    const QString digitos = insertoEnCursor(campo, digito).texto.remove(separador);
    return {repartoDigitos(digitos, separador), cursorDentro(campo), 0};
}

Campo digitoEnDecimales(const Campo& campo, QChar digito, QChar separador) {
    const int pos = campo.texto.indexOf(separador);
    // With fewer than two decimals the digit simply goes in at the caret.
    if (campo.texto.size() - pos - 1 < kDecimales) return insertoEnCursor(campo, digito);
    // With two decimals already, the digit goes in and the text is cut after two decimals: '9'
    // typed after the comma of '12,34' gives '12,93'.
    const QString texto = insertoEnCursor(campo, digito).texto.left(pos + 1 + kDecimales);
    return {texto, cursorDentro(campo), 0};
}

Campo agregoDigito(const Campo& campo, QChar digito, QChar separador) {
    const int pos = campo.texto.indexOf(separador);
    if (pos < 0) return digitoSinSeparador(campo, digito, separador);
    if (cursorDentro(campo) <= pos) return digitoEnEnteros(campo, digito, separador);
    return digitoEnDecimales(campo, digito, separador);
}

QString sinCerosALaIzquierda(const QString& digitos) {
    int i = 0;
    while (i < digitos.size() - 1 && digitos[i] == u'0') ++i;
    return digitos.mid(i);
}

}  // namespace

bool FiltroImporte(QChar tecla) { return esDigito(tecla) || tecla == Retroceso; }

bool FiltroImporteConSigno(const Campo& campo, QChar tecla) {
    if (tecla != u'-') return FiltroImporte(tecla);
    // seleccion counts characters, so a selection as long as the text means all of it is chosen.
    const bool vacioOTodoElegido = campo.texto.isEmpty() || campo.seleccion >= campo.texto.size();
    return vacioOTodoElegido && !campo.texto.contains(u'-');
}

bool FiltroCodPost(QChar tecla) { return esLetraAscii(tecla) || FiltroImporte(tecla); }

Campo FiltroPorcentaje(const Campo& entrada, QChar tecla, const Separadores& separadores) {
    // Typing over a selection starts the field afresh, whatever the key.
    const Campo campo = entrada.seleccion > 0 ? Campo{} : entrada;
    const QChar separador = separadores.decimal;
    if (tecla == Retroceso) return borroAnterior(campo, separador);
    if (tecla == u',' || tecla == u'.') {
        // The thousands key counts as the decimal one: with ',' as decimal and '.' as thousands,
        // either key types ','. A period or comma that is neither separator is discarded.
        const QChar tecleado = tecla == separadores.miles ? separador : tecla;
        return tecleado == separador ? agregoSeparador(campo, separador) : campo;
    }
    if (esDigito(tecla)) return agregoDigito(campo, tecla, separador);
    return campo;
}

QString NormalizoEntero(const QString& texto) {
    // Reads an optional sign and the leading digits and ignores what follows: '12abc' gives '12'.
    static const QRegularExpression numero(QStringLiteral("^\\s*(-?)(\\d*)"));
    const QRegularExpressionMatch m = numero.match(texto);
    const QString digitos = sinCerosALaIzquierda(m.captured(2));
    // A zero never keeps its sign, so '-000' gives '0'.
    if (digitos.isEmpty() || digitos == QStringLiteral("0")) return QStringLiteral("0");
    return m.captured(1) + digitos;
}

QString FormateoPorcentaje(const QString& texto, QChar separadorDecimal, PorcentajeVacio vacio) {
    QString t = texto.trimmed();
    if (t.isEmpty() && vacio == PorcentajeVacio::QuedaVacio) return QString();
    if (t.isEmpty() || t == QStringLiteral(".") || t == QStringLiteral(",")) t = QStringLiteral("0");
    // At most 15 integer digits, so multiplying by 100 stays well inside qint64.
    static const QRegularExpression forma(QStringLiteral("^(\\d{0,15})(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    // Text of any other shape, '1a' say, comes back untrimmed and unchanged.
    if (!m.hasMatch()) return texto;
    // The decimals are padded to three so the third can round: '12,345' gives 1234 hundredths, and
    // the '5' rounds that up to 1235, shown as '12,35'.
    const QString decimales = (m.captured(2) + QStringLiteral("000")).left(kDecimales + 1);
    qint64 centesimos = m.captured(1).toLongLong() * 100 + decimales.left(kDecimales).toInt();
    if (decimales[kDecimales] >= u'5') ++centesimos;
    return QString::number(centesimos / 100) + separadorDecimal +
           QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace filtros
