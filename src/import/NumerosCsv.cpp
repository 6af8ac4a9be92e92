#include "import/NumerosCsv.h"

#include <QRegularExpression>

namespace {

bool soloDigitos(QStringView texto) {
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The whole part's digits: plain digits, or groups of three after a first group of one to three.
std::optional<QString> parteEntera(QStringView texto, QChar miles) {
    if (texto.isEmpty()) return std::nullopt;
    if (!texto.contains(miles)) return soloDigitos(texto) ? std::optional<QString>(texto.toString()) : std::nullopt;
    QString digitos;
    qsizetype desde = 0;
    for (bool primero = true;; primero = false) {
        const qsizetype hasta = texto.indexOf(miles, desde);
        const QStringView grupo = texto.mid(desde, hasta < 0 ? -1 : hasta - desde);
        const bool largoBien = primero ? grupo.size() >= 1 && grupo.size() <= 3 : grupo.size() == 3;
        if (!largoBien || !soloDigitos(grupo)) return std::nullopt;
        digitos += grupo;
        if (hasta < 0) return digitos;
        desde = hasta + 1;
    }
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

}  // namespace

SeparadoresNumero SeparadoresDeCsv(QChar separador) {
    if (separador == QLatin1Char(',')) return {QLatin1Char('.'), QLatin1Char(',')};
    return {QLatin1Char(','), QLatin1Char('.')};
}

std::optional<QString> DigitosDeNumero(QStringView texto, int decimales, SeparadoresNumero s) {
    QStringView t = texto.trimmed();
    if (decimales > 0 && t.endsWith(QLatin1Char('%'))) t = t.chopped(1).trimmed();
    const qsizetype coma = t.indexOf(s.decimal);
    const auto entera = parteEntera(coma < 0 ? t : t.left(coma), s.miles);
    if (!entera) return std::nullopt;
    QStringView fraccion = coma < 0 ? QStringView() : t.mid(coma + 1);
    if (coma >= 0 && (fraccion.isEmpty() || !soloDigitos(fraccion))) return std::nullopt;
    if (fraccion.size() > decimales) {
        for (const QChar c : fraccion.mid(decimales))
            if (c != QLatin1Char('0')) return std::nullopt;
        fraccion = fraccion.left(decimales);
    }
    QString digitos = *entera;
    digitos += fraccion;
    digitos += QString(decimales - fraccion.size(), QLatin1Char('0'));
    return sinCerosIniciales(digitos).toString();
}

std::optional<QString> DigitosDeFecha(QStringView texto) {
    static const QRegularExpression fecha(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = fecha.match(texto.trimmed().toString());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).rightJustified(2, QLatin1Char('0')) + m.captured(2).rightJustified(2, QLatin1Char('0')) +
           m.captured(3);
}

bool AgregoCampo(QStringView celda, const FormatoCampo& f, SeparadoresNumero separadores, QString& salida) {
    const QStringView texto = sinBlancosFinales(celda);
    if (f.clase == FormatoCampo::Clase::Texto || texto.trimmed().isEmpty()) {
        const bool cabe = texto.size() <= f.longitud;
        salida += cabe ? texto : texto.left(f.longitud);
        return cabe;
    }
    const QStringView simple = texto.trimmed();
    if (f.decimales == 0 && soloDigitos(simple)) {
        // The usual cell, plain digits: no conversion to make.
        const QStringView cifras = sinCerosIniciales(simple);
        if (cifras.size() < f.longitud) salida += QString(f.longitud - cifras.size(), QLatin1Char('0'));
        salida += cifras;
        return cifras.size() <= f.longitud;
    }
    std::optional<QString> digitos = DigitosDeNumero(texto, f.decimales, separadores);
    if (!digitos && f.clase == FormatoCampo::Clase::Fecha) digitos = DigitosDeFecha(texto);
    if (!digitos) {
        salida += texto.trimmed();
        return true;
    }
    if (digitos->size() < f.longitud) salida += QString(f.longitud - digitos->size(), QLatin1Char('0'));
    salida += *digitos;
    return digitos->size() <= f.longitud;
}

QString MensajeExcede(const FormatoCampo& f) {
    return QStringLiteral("EL CAMPO %1 EXCEDE LOS %2 CARACTERES").arg(f.descripcion.toUpper()).arg(f.longitud);
}
