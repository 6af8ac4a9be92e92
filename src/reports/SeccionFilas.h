#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class QRegularExpression;

namespace reports {

// The part of a template repeated once per row of a data table as one table row:
// "{{#Tabla}}<tr><td>...</td>...</tr>{{/Tabla}}". Reports lay those rows out themselves, page by
// page, instead of handing a table of every row to the rich-text layout.
struct SeccionFilas {
    QString tabla;   // section name as the template spells it
    QString cuerpo;  // the section's body: the <tr> with its cells
    int celdas = 0;  // number of cells of the row
    // The body holds no tags but plain values ("{{Nombre}}") and comments: every row then
    // renders exactly the body's cells, whatever its values hold.
    bool soloValores = false;
};

// The first section of the template whose body is exactly one table row.
std::optional<SeccionFilas> BuscoSeccionFilas(const QString& plantilla);

// Separates the cells of a row inside a report.
inline constexpr QChar kSeparadorCeldas = QChar(0x1F);

// The cells of a rendered row as the document shows them (markup dropped, entities read, blanks
// collapsed), joined by kSeparadorCeldas; nullopt when the row does not have `celdas` cells.
std::optional<QString> TextoDeFila(QStringView html, int celdas);

// A cell of a row's markup: "<td ...>contenido</td>" (or th), its content captured.
const QRegularExpression& ExpresionCelda();
// Markup dropped (each tag a blank) and character references read, as the rich-text import
// shows a cell.
QString TextoPlano(QStringView html);

}  // namespace reports
