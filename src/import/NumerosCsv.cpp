/*
 * Reads the numbers and dates of spreadsheet text into the bare digits of fixed-position fields,
 * and judges from single cells which decimal mark and which date order a file uses. CifrasDeNumero
 * and CifrasDeFecha append to a caller's Cifras buffer and say why a text is refused.
 * DigitosDeNumero wraps CifrasDeNumero and returns the result as a string. PruebaDecimalDe and
 * PruebaFechaDe give the per-cell evidence that a caller gathers over the whole file into a
 * ConvencionesCsv. CifrasDeNumero also calls PruebaDecimalDe itself before it drops any extra
 * zeros.
 */
#include "import/NumerosCsv.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr QChar kComa = QLatin1Char(',');
constexpr QChar kPunto = QLatin1Char('.');

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool soloDigitos(QStringView texto) { return std::all_of(texto.begin(), texto.end(), digito); }

// The number without blanks around it, a leading currency sign or, where `porcentaje`, a
// trailing percentage sign.
QStringView sinSimbolos(QStringView texto, bool porcentaje) {
    QStringView t = texto.trimmed();
    // A currency sign is removed only at the front; a percent sign is removed only when the caller
    // allows it.
    if (t.startsWith(QLatin1Char('$'))) t = t.mid(1).trimmed();
    if (porcentaje && t.endsWith(QLatin1Char('%'))) t = t.chopped(1).trimmed();
    return t;
}

// Appends the whole part's digits: plain digits, or groups of three after a first group of one
// to three.
bool parteEntera(QStringView texto, QChar miles, Cifras& cifras) {
    qsizetype grupo = 0;    // digits since the last separator
    bool agrupado = false;  // a separator seen
    for (const QChar c : texto) {
        if (c == miles) {
            // The first group may have 1 to 3 digits and each later group exactly 3, so
            // "1.234.567" passes and "12.34" or ".123" fail.
            const bool largoBien = agrupado ? grupo == 3 : grupo >= 1 && grupo <= 3;
            if (!largoBien) return false;
            agrupado = true;
            grupo = 0;
            continue;
        }
        if (!digito(c)) return false;
        cifras.append(c);
        ++grupo;
    }
    // The closing group is held to the same rule: "1.2345" fails, and an empty text gives no
    // digits and fails.
    return agrupado ? grupo == 3 : grupo > 0;
}

}  // namespace

Lectura CifrasDeNumero(QStringView texto, int decimales, const ConvencionesCsv& c, Cifras& cifras) {
    const QStringView t = sinSimbolos(texto, decimales > 0);
    // The first decimal mark splits the number; a second one lands in the fraction and fails the
    // digit check.
    const qsizetype coma = t.indexOf(c.decimal);
    if (!parteEntera(coma < 0 ? t : t.left(coma), c.miles, cifras)) return Lectura::NoEs;
    QStringView fraccion = coma < 0 ? QStringView() : t.mid(coma + 1);
    // A mark with nothing after it ("12,") or a fraction with a non-digit is no number.
    if (coma >= 0 && (fraccion.isEmpty() || !soloDigitos(fraccion))) return Lectura::NoEs;
    // Example with decimal ',' and 0 decimals: "1.000,00" has extra "00", the cell proves Coma, so
    // the result is "1000"; "10,000" proves only Ambigua and gives DecimalesDeMas.
    if (fraccion.size() > decimales) {
        // Zeros beyond the field's decimals go only when the cell itself shows its mark is the
        // decimal one ("1.000,00"): "10,000" may be ten thousand and is never read as 10.
        const QStringView sobran = fraccion.mid(decimales);
        const bool ceros = std::all_of(sobran.begin(), sobran.end(), [](QChar d) { return d == QLatin1Char('0'); });
        const PruebaDecimal prueba = PruebaDecimalDe(t);
        const bool probada = prueba == (c.decimal == kComa ? PruebaDecimal::Coma : PruebaDecimal::Punto);
        if (!ceros || !probada) return Lectura::DecimalesDeMas;
        fraccion = fraccion.left(decimales);
    }
    cifras.append(fraccion.data(), fraccion.size());
    // Missing decimals are padded: "12,5" with 2 decimals appends "125" then "0".
    for (qsizetype n = fraccion.size(); n < decimales; ++n) cifras.append(QLatin1Char('0'));
    return Lectura::Bien;
}

namespace {

struct PartesFecha {
    QStringView primero, segundo, anio;
};

bool unoODos(QStringView p) { return p.size() >= 1 && p.size() <= 2 && soloDigitos(p); }

// "a/b/aaaa" cut in its three numbers.
std::optional<PartesFecha> fechaConBarras(QStringView texto) {
    const QStringView t = texto.trimmed();
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    const qsizetype otra = barra < 0 ? -1 : t.indexOf(QLatin1Char('/'), barra + 1);
    if (otra < 0) return std::nullopt;
    // A third slash stays inside the year part, which then fails the four-digit check.
    const PartesFecha p{t.left(barra), t.mid(barra + 1, otra - barra - 1), t.mid(otra + 1)};
    if (!unoODos(p.primero) || !unoODos(p.segundo) || p.anio.size() != 4 || !soloDigitos(p.anio)) return std::nullopt;
    return p;
}

void agregoFecha(QStringView dia, QStringView mes, QStringView anio, Cifras& cifras) {
    for (const QStringView p : {dia, mes, anio}) {
        // Day and month are padded to two digits; the year is already four.
        if (p.size() == 1) cifras.append(QLatin1Char('0'));
        cifras.append(p.data(), p.size());
    }
}

}  // namespace

Lectura CifrasDeFecha(QStringView texto, OrdenFecha orden, Cifras& cifras) {
    if (const auto p = fechaConBarras(texto)) {
        const PruebaFecha prueba = PruebaFechaDe(texto);
        // A known order is applied without asking the cell; with none known, only the cell's own
        // proof decides.
        if (orden == OrdenFecha::Desconocido && prueba == PruebaFecha::Ambigua) return Lectura::FechaAmbigua;
        // With an unknown order, a cell that proves nothing ("5/5/2021") is read day first.
        const bool mesPrimero = orden == OrdenFecha::MesDia || (orden == OrdenFecha::Desconocido && prueba == PruebaFecha::MesDia);
        agregoFecha(mesPrimero ? p->segundo : p->primero, mesPrimero ? p->primero : p->segundo, p->anio, cifras);
        return Lectura::Bien;
    }
    // The ISO form "aaaa-mm-dd" is appended in the day, month, year order.
    const QStringList partes = texto.trimmed().toString().split(QLatin1Char('-'));
    if (partes.size() != 3 || partes.at(0).size() != 4 || !soloDigitos(partes.at(0)) || !unoODos(partes.at(1)) ||
        !unoODos(partes.at(2)))
        return Lectura::NoEs;
    agregoFecha(partes.at(2), partes.at(1), partes.at(0), cifras);
    return Lectura::Bien;
}

ConvencionesCsv ConvencionesDeDecimal(QChar decimal, OrdenFecha orden) {
    return {decimal, decimal == kComa ? kPunto : kComa, orden};
}

PruebaDecimal PruebaDecimalDe(QStringView celda) {
    const QStringView t = sinSimbolos(celda, true);
    const qsizetype comas = t.count(kComa), puntos = t.count(kPunto);
    // Any character other than digits and the two marks, such as a letter, a sign or an inner
    // blank, proves nothing.
    if (comas + puntos == 0 || !std::all_of(t.begin(), t.end(), [](QChar c) { return digito(c) || c == kComa || c == kPunto; }))
        return PruebaDecimal::Ninguna;
    const auto es = [](QChar decimal) { return decimal == kComa ? PruebaDecimal::Coma : PruebaDecimal::Punto; };
    // With both marks present the later one is the decimal: "1.234,56" gives Coma.
    if (comas > 0 && puntos > 0) return es(t.at(std::max(t.lastIndexOf(kComa), t.lastIndexOf(kPunto))));
    const QChar marca = comas > 0 ? kComa : kPunto;
    // A repeated mark is the thousands one: "1.234.567" gives Coma.
    if (comas + puntos > 1) return es(marca == kComa ? kPunto : kComa);  // repeated: between thousands
    const qsizetype antes = t.indexOf(marca), despues = t.size() - antes - 1;
    // A trailing mark ("12.") proves nothing.
    if (despues == 0) return PruebaDecimal::Ninguna;
    // Three digits after a mark that follows one to three digits not starting with 0 could be
    // thousands: "1.234" is Ambigua, while "0.123", "1234.567" and "12,5" prove their mark.
    const bool grupoDeMiles = despues == 3 && antes >= 1 && antes <= 3 && t.at(0) != QLatin1Char('0');
    return grupoDeMiles ? PruebaDecimal::Ambigua : es(marca);
}

PruebaFecha PruebaFechaDe(QStringView celda) {
    const auto p = fechaConBarras(celda);
    if (!p) return PruebaFecha::Ninguna;
    const int primero = p->primero.toInt(), segundo = p->segundo.toInt();
    if (primero > 12 && segundo > 12) return PruebaFecha::Ninguna;
    if (primero > 12) return PruebaFecha::DiaMes;
    if (segundo > 12) return PruebaFecha::MesDia;
    return primero == segundo ? PruebaFecha::Ninguna : PruebaFecha::Ambigua;
}

// The leading zeros are stripped, but one digit is always kept: "0,00" with 2 decimals gives "000"
// and then "0".
std::optional<QString> DigitosDeNumero(QStringView texto, int decimales, const ConvencionesCsv& c) {
    Cifras cifras;
    if (CifrasDeNumero(texto, decimales, c, cifras) != Lectura::Bien) return std::nullopt;
    qsizetype i = 0;
    while (i + 1 < cifras.size() && cifras.at(i) == QLatin1Char('0')) ++i;
    return QString(cifras.data() + i, cifras.size() - i);
}

bool DigitosDeCuitConGuiones(QStringView celda, QString& cifras) {
    const QStringView t = celda.trimmed();
    // Only the exact shape "NN-NNNNNNNN-N" of 13 characters is accepted; the digits are appended
    // to what `cifras` already holds.
    if (t.size() != 13 || t.at(2) != QLatin1Char('-') || t.at(11) != QLatin1Char('-')) return false;
    const QStringView partes[] = {t.left(2), t.mid(3, 8), t.right(1)};
    if (!std::all_of(std::begin(partes), std::end(partes), soloDigitos)) return false;
    for (const QStringView p : partes) cifras += p;
    return true;
}
