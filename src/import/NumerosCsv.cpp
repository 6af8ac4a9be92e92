#include "import/NumerosCsv.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

// A number's digits while they are read: on the stack for any cell a spreadsheet writes.
using Cifras = QVarLengthArray<QChar, 64>;

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool soloDigitos(QStringView texto) { return std::all_of(texto.begin(), texto.end(), digito); }

QStringView vista(const Cifras& cifras) { return QStringView(cifras.data(), cifras.size()); }

// Appends the whole part's digits: plain digits, or groups of three after a first group of one
// to three.
bool parteEntera(QStringView texto, QChar miles, Cifras& cifras) {
    qsizetype grupo = 0;    // digits since the last separator
    bool agrupado = false;  // a separator seen
    for (const QChar c : texto) {
        if (c == miles) {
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
    return agrupado ? grupo == 3 : grupo > 0;
}

// DigitosDeNumero's digits appended, leading zeros kept.
bool cifrasDeNumero(QStringView texto, int decimales, SeparadoresNumero s, Cifras& cifras) {
    QStringView t = texto.trimmed();
    if (decimales > 0 && t.endsWith(QLatin1Char('%'))) t = t.chopped(1).trimmed();
    const qsizetype coma = t.indexOf(s.decimal);
    if (!parteEntera(coma < 0 ? t : t.left(coma), s.miles, cifras)) return false;
    QStringView fraccion = coma < 0 ? QStringView() : t.mid(coma + 1);
    if (coma >= 0 && (fraccion.isEmpty() || !soloDigitos(fraccion))) return false;
    if (fraccion.size() > decimales) {
        const QStringView sobran = fraccion.mid(decimales);
        if (!std::all_of(sobran.begin(), sobran.end(), [](QChar c) { return c == QLatin1Char('0'); })) return false;
        fraccion = fraccion.left(decimales);
    }
    cifras.append(fraccion.data(), fraccion.size());
    for (qsizetype n = fraccion.size(); n < decimales; ++n) cifras.append(QLatin1Char('0'));
    return true;
}

// A date as a spreadsheet writes it, "d/m/aaaa", appended as the layout's DDMMAAAA.
bool cifrasDeFecha(QStringView texto, Cifras& cifras) {
    const QStringView t = texto.trimmed();
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    const qsizetype otra = barra < 0 ? -1 : t.indexOf(QLatin1Char('/'), barra + 1);
    if (otra < 0) return false;
    const QStringView dia = t.left(barra), mes = t.mid(barra + 1, otra - barra - 1), anio = t.mid(otra + 1);
    const auto unoODos = [](QStringView p) { return p.size() >= 1 && p.size() <= 2 && soloDigitos(p); };
    if (!unoODos(dia) || !unoODos(mes) || anio.size() != 4 || !soloDigitos(anio)) return false;
    for (const QStringView p : {dia, mes, anio}) {
        if (p.size() == 1) cifras.append(QLatin1Char('0'));
        cifras.append(p.data(), p.size());
    }
    return true;
}

QStringView sinCerosIniciales(QStringView digitos) {
    qsizetype i = 0;
    while (i + 1 < digitos.size() && digitos.at(i) == QLatin1Char('0')) ++i;
    return digitos.mid(i);
}

QStringView sinBlancosFinales(QStringView texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1).isSpace()) --n;
    return texto.left(n);
}

// Appends the digits without their leading zeros, zero-filled to `longitud`.
CampoDeCelda escribo(QStringView digitos, int longitud, QString& salida) {
    const QStringView cifras = sinCerosIniciales(digitos);
    if (cifras.size() < longitud) salida.resize(salida.size() + longitud - cifras.size(), QLatin1Char('0'));
    salida += cifras;
    return {true, {}, cifras.size() <= longitud};
}

}  // namespace

SeparadoresNumero SeparadoresDeCsv(QChar separador) {
    if (separador == QLatin1Char(',')) return {QLatin1Char('.'), QLatin1Char(',')};
    return {QLatin1Char(','), QLatin1Char('.')};
}

std::optional<QString> DigitosDeNumero(QStringView texto, int decimales, SeparadoresNumero s) {
    Cifras cifras;
    if (!cifrasDeNumero(texto, decimales, s, cifras)) return std::nullopt;
    return sinCerosIniciales(vista(cifras)).toString();
}

CampoDeCelda CampoDeCsv(QStringView celda, const FormatoCampo& f, SeparadoresNumero separadores, QString& cifras) {
    const QStringView texto = sinBlancosFinales(celda);
    const QStringView simple = texto.trimmed();
    if (f.clase == FormatoCampo::Clase::Texto || simple.isEmpty()) {
        const bool cabe = texto.size() <= f.longitud;
        return {false, cabe ? texto : texto.left(f.longitud), cabe};
    }
    if (f.decimales == 0 && soloDigitos(simple)) {
        // The usual cell, plain digits: no conversion to make, nothing to write when they fill the width.
        if (simple.size() == f.longitud) return {false, simple, true};
        return escribo(simple, f.longitud, cifras);
    }
    Cifras digitos;
    bool convertido = cifrasDeNumero(texto, f.decimales, separadores, digitos);
    if (!convertido && f.clase == FormatoCampo::Clase::Fecha) {
        digitos.clear();
        convertido = cifrasDeFecha(texto, digitos);
    }
    if (!convertido) return {false, simple, true};
    return escribo(vista(digitos), f.longitud, cifras);
}

QString MensajeExcede(const FormatoCampo& f) {
    return QStringLiteral("EL CAMPO %1 EXCEDE LOS %2 CARACTERES").arg(f.descripcion.toUpper()).arg(f.longitud);
}
