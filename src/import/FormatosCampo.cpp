/*
 * Turns layout rows into field formats and defines the name comparison that CSV and workbook
 * headers use. A field is numeric only when its data type says so, and its format text then
 * decides between a date and a number with implied decimals.
 */
#include "import/FormatosCampo.h"

#include <QRegularExpression>

namespace {

FormatoCampo formato(const FilaDisenio& fila) {
    FormatoCampo f;
    f.descripcion = fila.descripcion.trimmed();
    f.longitud = static_cast<int>(fila.longitudCampo());
    // A field whose data type, once compared, does not begin with "numer" stays a text, whatever
    // its format.
    if (!NombreComparable(fila.tipoDatos).startsWith(QLatin1String("numer"))) return f;
    const QString formato = NombreComparable(fila.formato);
    // A numeric field whose format begins with ddmmaaaa is a date; any other numeric field is a
    // number.
    f.clase = formato.startsWith(QLatin1String("ddmmaaaa")) ? FormatoCampo::Clase::Fecha : FormatoCampo::Clase::Numero;
    static const QRegularExpression decimales(QStringLiteral("(\\d+)decimales"));
    // "Con 2 decimales implícitos" compares as "con2decimalesimplicitos", and its digits give 2
    // decimals.
    if (const QRegularExpressionMatch m = decimales.match(formato); m.hasMatch()) f.decimales = m.captured(1).toInt();
    return f;
}

}  // namespace

FormatosCampo FormatosDeDisenio(const QVector<FilaDisenio>& filas) {
    FormatosCampo formatos;
    for (const FilaDisenio& fila : filas) formatos << formato(fila);
    return formatos;
}

QString NombreComparable(QStringView nombre) {
    // NFKD splits an accented letter into its base and a mark, so dropping non-spacing marks and
    // case folding turns "Período" into "periodo".
    const QString descompuesto = nombre.toString().normalized(QString::NormalizationForm_KD);
    QString resultado;
    resultado.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.isSpace() || c == QLatin1Char('.') || c.category() == QChar::Mark_NonSpacing) continue;
        resultado += c;
    }
    return resultado.toCaseFolded();
}
