#include "import/CeldasPlanilla.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole numbers up to this are written digit by digit; doubles hold them exactly.
constexpr double kEnteroExacto = 1e15;
constexpr int kCifrasSignificativas = 15;

void escriboEntero(qint64 valor, QString& destino) {
    char cifras[24];
    int n = 0;
    const bool negativo = valor < 0;
    quint64 resto = negativo ? 0 - static_cast<quint64>(valor) : static_cast<quint64>(valor);
    do {
        cifras[n++] = static_cast<char>('0' + resto % 10);
        resto /= 10;
    } while (resto > 0);
    destino.resize(0);
    if (negativo) destino += QLatin1Char('-');
    while (n > 0) destino += QLatin1Char(cifras[--n]);
}

void escriboNumero(double valor, QString& destino) {
    if (!std::isfinite(valor)) {
        destino = QStringLiteral("#NUM!");
        return;
    }
    if (std::fabs(valor) < kEnteroExacto && valor == std::floor(valor)) return escriboEntero(static_cast<qint64>(valor), destino);
    // As many decimals as fifteen significant digits leave: 16.959999999999997 is 16.96.
    const int enteras = std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(valor)))) + 1);
    destino = QString::number(valor, 'f', std::max(0, kCifrasSignificativas - enteras));
    if (destino.contains(QLatin1Char('.'))) {
        while (destino.endsWith(QLatin1Char('0'))) destino.chop(1);
        if (destino.endsWith(QLatin1Char('.'))) destino.chop(1);
    }
    if (destino == QLatin1String("-0")) destino = QStringLiteral("0");
}

const CeldaPlanilla kVacia;

}  // namespace

const CeldaPlanilla& FilaPlanilla::celda(int columna) const { return columna < columnas ? celdas.at(columna) : kVacia; }

CeldaPlanilla& FilaPlanilla::celdaEn(int columna) {
    if (columna >= celdas.size()) celdas.resize(columna + 1);
    for (; columnas <= columna; ++columnas) celdas[columnas].tipo = CeldaPlanilla::Tipo::Vacia;
    return celdas[columna];
}

bool LeoNumero(QStringView valor, CeldaPlanilla& celda) {
    celda.texto.resize(0);
    const bool digitos = !valor.isEmpty() && valor.size() <= kCifrasSignificativas &&
                         std::all_of(valor.begin(), valor.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!digitos) {
        bool ok = false;
        celda.numero = valor.toDouble(&ok);
        return ok;
    }
    qint64 entero = 0;
    for (const QChar c : valor) entero = entero * 10 + (c.unicode() - '0');
    celda.numero = static_cast<double>(entero);
    celda.texto.append(valor);
    return true;
}

QStringView TextoDeCelda(const CeldaPlanilla& celda, QString& espacio) {
    switch (celda.tipo) {
    case CeldaPlanilla::Tipo::Vacia:
    case CeldaPlanilla::Tipo::FormulaSinValor:
        return {};
    case CeldaPlanilla::Tipo::Numero:
        if (!celda.texto.isEmpty()) return celda.texto;
        escriboNumero(celda.numero, espacio);
        return espacio;
    case CeldaPlanilla::Tipo::Porcentaje:
        escriboNumero(celda.numero * 100, espacio);
        return espacio;
    case CeldaPlanilla::Tipo::Texto:
        // A line break inside a cell is one blank, as in a CSV file's quoted cell.
        if (!celda.texto.contains(QLatin1Char('\n')) && !celda.texto.contains(QLatin1Char('\r'))) return celda.texto;
        espacio = celda.texto;
        espacio.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        return espacio;
    case CeldaPlanilla::Tipo::Fecha:
    case CeldaPlanilla::Tipo::Error:
        return celda.texto;
    }
    return {};
}

QDate FechaDeSerie(double serie, bool base1904) {
    // A number past every day of the years 1 to 9999 (or no number at all) is no day, and is
    // never cast to a count that cannot hold it.
    constexpr double kDiasMaximos = 4e6;  // those years have 3.65 million
    if (!(std::fabs(serie) < kDiasMaximos)) return {};
    const qint64 dias = static_cast<qint64>(std::floor(serie));
    QDate dia;
    if (base1904) dia = QDate(1904, 1, 1).addDays(dias);
    // Serial 60 is the 29/02/1900 the suites keep for compatibility; before it days count from 31/12/1899.
    else if (dias < 60) dia = QDate(1899, 12, 31).addDays(dias);
    else if (dias > 60) dia = QDate(1899, 12, 30).addDays(dias);
    // Its date has four digits, as the layout's.
    return dia.isValid() && dia.year() >= 1 && dia.year() <= 9999 ? dia : QDate();
}

CeldaFuente CeldaFuenteDe(const CeldaPlanilla& celda, QString& espacio) {
    using T = CeldaFuente::Tipo;
    const QStringView texto = TextoDeCelda(celda, espacio);
    switch (celda.tipo) {
    case CeldaPlanilla::Tipo::Vacia:
        return {T::Vacia, texto};
    case CeldaPlanilla::Tipo::Texto:
        return {T::Texto, texto};
    case CeldaPlanilla::Tipo::Numero:
    case CeldaPlanilla::Tipo::Porcentaje:
        return {T::Numero, texto};
    case CeldaPlanilla::Tipo::Fecha:
        return {T::Fecha, texto};
    case CeldaPlanilla::Tipo::Error:
        return {T::Error, texto};
    case CeldaPlanilla::Tipo::FormulaSinValor:
        return {T::FormulaSinValor, texto};
    }
    return {T::Vacia, {}};
}
