#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "reports/Impreso.h"
#include "reports/Reporte.h"

namespace reports {

// Templates are HTML files with mustache tags:
// - {{Nombre}}: the value of formula Nombre; the template may give its own value with a
//   comment "{{! formula Nombre = 'valor' }}", used while the slot is empty;
// - {{#Tabla}}...{{/Tabla}}: once per row of that table of data file 0 (name matched ignoring
//   case), in stored order; inside it {{Columna}} is the stored value and, for numbers,
//   {{Columna_num}} (thousands separated, decimals only when there are any), {{Columna_dec}}
//   (two decimals), {{Columna_fecha}} (DDMMYYYY as DD/MM/YYYY) and {{Columna_cuit}}
//   (##-########-#); {{^Tabla}}...{{/Tabla}} shows when the table has no rows;
// - {{#Tabla_total}}...{{/Tabla_total}}: the sums of the numeric columns, with the same forms;
//   {{Tabla_cantidad}}: the number of rows;
// - "{{! hoja horizontal }}" prints the page in landscape; the <title> is the running heading
//   printed on every page.
// Values are HTML-escaped; numbers are written the Argentine way ("1.234.567,50").
// A section whose body is one table row of plain values ("{{#Tabla}}<tr><td>{{Columna}}</td>...
// </tr>{{/Tabla}}") in a table whose columns have widths ("width" in % on the heading cells) is
// laid out by the report itself, page by page, at a cost that grows with the rows and in a memory
// that does not: its rows stay in the data file and are read when a page needs them. Write
// listings that way. Any other template goes whole through the rich-text layout, which slows
// down badly past a few hundred table rows.
struct PedidoReporte {
    QString plantilla;              // full path of the template file
    QString datos;                  // full path of data file 0; empty when none
    std::optional<QString> clave;   // password of data file 0; a file without one opens too
    QHash<QString, QString> formulas;  // name -> value
    QString titulo;                 // document name
    QDate fecha;                    // print date shown on every page
};

struct ResultadoReporte {
    FallaReporte falla;
    std::shared_ptr<Reporte> reporte;  // null on failure
};

ResultadoReporte ArmoReporte(const PedidoReporte& pedido);

// The failure of data file `datos` that cannot be read (kErrorDatos).
FallaReporte FallaLecturaDatos(const QString& datos, const QString& descripcion);

// "Nombre = 'valor'" read into its name and value; the value runs to the last apostrophe, so
// one holding apostrophes is kept whole. nullopt when the text has another shape.
std::optional<std::pair<QString, QString>> LeoFormula(const QString& formula);

}  // namespace reports
