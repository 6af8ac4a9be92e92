#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "import/FormatosCampo.h"

namespace db {
class Statement;
}

// What each field of an import kind is when a declaration's rows go back to a workbook, and
// the cell each stored value becomes. The cells are those the import reads back to the same
// stored value: codes and document numbers as texts with the field's leading zeros, amounts as
// numbers, the percentage as a percentage, dates as dates.
namespace exportacion {

enum class ClaseColumna { Texto, Codigo, Cantidad, Porcentaje, Fecha };

// One field of the kind: the stored column it comes from.
struct ColumnaExportada {
    const char* columna;
    ClaseColumna clase;
};

// A kind's rows: the table, and its columns in the layout's field order.
struct TablaExportada {
    QString tabla;
    QVector<ColumnaExportada> columnas;
};
// The kind "1", "2" or "3" of DisenioImportacion; nullptr for any other.
const TablaExportada* TablaDeTipo(const QString& tipo);

struct Celda {
    enum class Clase { Vacia, Texto, Numero, Porcentaje, Fecha };
    Clase clase = Clase::Vacia;
    QString texto;      // Texto
    double numero = 0;  // Numero; Porcentaje as a fraction (16.96 % is 0.1696)
    QDate fecha;        // Fecha
};

// The cell of one stored value, `ancho` the field's width in the layout. A date that is no
// calendar day (0, "not ended") stays the field's digits, as text.
Celda CeldaDe(const ColumnaExportada& columna, int ancho, const db::Statement& fila, int indice);

// The columns of a kind joined for a SELECT, in field order.
QString ListaColumnas(const TablaExportada& tabla);

}  // namespace exportacion
