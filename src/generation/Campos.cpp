#include "generation/Campos.h"

#include <QLocale>
#include <cmath>

#include "db/Rutinas.h"
#include "db/TextoWindows1252.h"

namespace generation {

namespace {

// Whole numbers are by far the common case: written without going through a float format.
QString textoDouble(double v) {
    if (v == 0) return QStringLiteral("0");
    if (std::nearbyint(v) == v)
        return std::fabs(v) < 9e18 ? QString::number(static_cast<qint64>(v)) : QString::number(v, 'f', 0);
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// "1.234,5" or "-12.5" without its separators: "12345", "-125".
QString sinSeparadores(const QVariant& valor) {
    return SacoCaracter(SacoCaracter(TextoNumero(valor), QLatin1Char(',')), QLatin1Char('.'));
}

QString absoluto(const QString& digitos) {
    if (leadingNumber(digitos) >= 0) return digitos;
    QString sinSigno = digitos.trimmed();
    sinSigno.remove(0, 1);
    return sinSigno;
}

double numeroDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Double) return valor.toDouble();
    return leadingNumber(TextoNumero(valor));
}

void pongoCeros(QString& registro, const QString& digitos, int n) {
    if (digitos.size() < n) registro.append(QString(n - digitos.size(), QLatin1Char('0')));
    registro.append(digitos);
}

}  // namespace

QString TextoNumero(const QVariant& valor) {
    switch (valor.typeId()) {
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

void PongoA(QString& registro, const QVariant& valor, int n) {
    registro.append(CompletoBlancos(valor.isNull() ? QString() : TextoWindows1252(valor.toString()), n));
}

void PongoN(QString& registro, const QVariant& valor, int n) { pongoCeros(registro, absoluto(sinSeparadores(valor)), n); }

void PongoT(QString& registro, const QVariant& valor, int n) { pongoCeros(registro, sinSeparadores(valor), n); }

void PongoS12(QString& registro, const QVariant& valor) {
    const QString digitos = sinSeparadores(valor);
    if (leadingNumber(digitos) >= 0) {
        pongoCeros(registro, digitos, 12);
        return;
    }
    registro.append(QLatin1Char('1'));
    pongoCeros(registro, absoluto(digitos), 11);
}

void PongoF(QString& registro, const QVariant& valor, int n) {
    const qint64 numero = std::llround(numeroDe(valor));
    if (numero < 0) registro.append(QLatin1Char('-'));
    pongoCeros(registro, QString::number(std::llabs(numero)), n);
}

void PongoP5(QString& registro, const QVariant& valor) {
    pongoCeros(registro, QString::number(std::llround(numeroDe(valor) * 100)), 5);
}

}  // namespace generation
