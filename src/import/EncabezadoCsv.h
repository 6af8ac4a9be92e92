#pragma once

#include <QStringList>
#include <QStringView>
#include <QVector>

#include "import/FormatosCampo.h"

// The first row of a CSV file names its columns with the field descriptions of the kind (as the
// layout grid shows them; case, accents, blanks and "." ignored), in any order.
struct EncabezadoCsv {
    QVector<int> columnaDeCampo;  // for each field of the kind, the column that holds it
    int columnas = 0;             // named columns; blank names after the last one are not columns
    QStringList mensajes;         // the refusals, each naming its column; empty when it fits
};

EncabezadoCsv LeoEncabezado(const QVector<QStringView>& celdas, const FormatosCampo& formatos);

// The header row of a kind's template, separated by ";" (quoted where a name needs it).
QString LineaEncabezado(const FormatosCampo& formatos);
