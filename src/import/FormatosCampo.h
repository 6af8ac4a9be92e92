#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include "import/Disenio.h"

// What a field of an import kind holds, as its layout row tells the user: a text, a number
// (with implied decimals, "Con 2 decimales implícitos") or a date written DDMMAAAA. A file
// that names its columns (CSV) is read by these, never by positions.
struct FormatoCampo {
    enum class Clase { Texto, Numero, Fecha };
    QString descripcion;
    int longitud = 0;
    Clase clase = Clase::Texto;
    int decimales = 0;
    bool vacioEsCero = false;  // an amount, quantity or percentage: a blank cell is 0
};
using FormatosCampo = QVector<FormatoCampo>;

FormatosCampo FormatosDeDisenio(const QVector<FilaDisenio>& filas);

// A column or field name as compared: case, accents, blanks and "." ignored.
QString NombreComparable(QStringView nombre);
