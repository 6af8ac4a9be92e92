#include "import/CeldasPlanilla.h"

#include <cmath>

namespace {

// Whole numbers up to this are written digit by digit; doubles hold them exactly.
constexpr double kEnteroExacto = 1e15;
constexpr int kCifrasSignificativas = 15;

void escriboNumero(double valor, QString& destino) {
    if (!std::isfinite(valor)) {
        destino = QStringLiteral("#NUM!");
        return;
    }
    if (std::fabs(valor) < kEnteroExacto && valor == std::floor(valor)) {
        destino = QString::number(valor, 'f', 0);
        return;
    }
    // As many decimals as fifteen significant digits leave: 16.959999999999997 is 16.96.
    const int enteras = valor == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(valor)))) + 1);
    destino = QString::number(valor, 'f', std::max(0, kCifrasSignificativas - enteras));
    if (destino.contains(QLatin1Char('.'))) {
        while (destino.endsWith(QLatin1Char('0'))) destino.chop(1);
        if (destino.endsWith(QLatin1Char('.'))) destino.chop(1);
    }
    if (destino == QLatin1String("-0")) destino = QStringLiteral("0");
}

}  // namespace

ConvencionesCsv ConvencionesPlanilla() { return ConvencionesDeDecimal(QLatin1Char('.')); }

void EscriboTextoDeCelda(const CeldaPlanilla& celda, QString& destino) {
    switch (celda.tipo) {
    case CeldaPlanilla::Tipo::Vacia:
        destino.resize(0);
        return;
    case CeldaPlanilla::Tipo::Numero:
        return escriboNumero(celda.numero, destino);
    case CeldaPlanilla::Tipo::Porcentaje:
        return escriboNumero(celda.numero * 100, destino);
    case CeldaPlanilla::Tipo::Texto:
        destino = celda.texto;
        // A line break inside a cell is one blank, as in a CSV file's quoted cell.
        if (destino.contains(QLatin1Char('\n')) || destino.contains(QLatin1Char('\r')))
            destino.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        return;
    case CeldaPlanilla::Tipo::Fecha:
    case CeldaPlanilla::Tipo::Error:
        destino = celda.texto;
        return;
    }
}

QString TextoDeCelda(const CeldaPlanilla& celda) {
    QString texto;
    EscriboTextoDeCelda(celda, texto);
    return texto;
}

QDate FechaDeSerie(double serie, bool base1904) {
    const qint64 dias = static_cast<qint64>(std::floor(serie));
    if (base1904) return QDate(1904, 1, 1).addDays(dias);
    // Serial 60 is the 29/02/1900 the suites keep for compatibility; before it days count from 31/12/1899.
    if (dias < 60) return QDate(1899, 12, 31).addDays(dias);
    if (dias == 60) return {};
    return QDate(1899, 12, 30).addDays(dias);
}

QString MensajeCeldaConError(const FormatoCampo& formato, const QString& codigo) {
    return QStringLiteral("EL CAMPO %1 TIENE EL ERROR %2 DE LA PLANILLA").arg(formato.descripcion.toUpper(), codigo.left(16));
}
