#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

namespace reports {

// The repeated row of a report as its template lays it out: where each cell's text goes, in
// which font, colour and alignment, the rules around the cells and the height of a one-line
// row, all in layout units (Maqueta.h). Rows (cells joined as TextoDeFila makes them) are then
// measured and painted without a rich-text layout of their own: a cell too long for its column
// wraps inside it.
class ModeloFila {
public:
    // Where the sample rows lie in the document they were read from.
    struct Ubicacion {
        qreal tabla = 0;          // top of their table
        qreal filas = 0;          // top of the first sample row
        qreal despues = 0;        // bottom of the second one
        bool colaEnTabla = false; // their table goes on after them (totals)
        bool repiteEncabezado = false;  // the table's heading rows come right before them
        int posicionFilas = 0;    // document positions of the sample rows: [posicionFilas, posicionDespues)
        int posicionDespues = 0;
    };

    // Read from a document laid out on DispositivoMaqueta() that holds two sample rows of the
    // section, with `marca` in some cell of each: two consecutive rows of one table with
    // `celdas` cells, whose columns have fixed or percentage widths. nullopt otherwise.
    static std::optional<ModeloFila> leo(const QTextDocument& documento, const QString& marca, int celdas);

    const Ubicacion& ubicacion() const { return ubicacion_; }
    int columnas() const { return static_cast<int>(columnas_.size()); }
    // Height of a row: a one-line row, plus the extra lines of its longest cell. The width of
    // each cell's text on one line goes to anchos[0 .. columnas()).
    qreal alto(QStringView fila, float* anchos) const;
    // Paints the row with its top at y, `alto` high (what alto() gave, or less on a short page:
    // lines that do not fit are left out), with the widths alto() gave.
    void pinto(QPainter& p, QStringView fila, const float* anchos, qreal y, qreal alto) const;
    // The rule under the last row of a page.
    void pintoCierre(QPainter& p, qreal y) const;

private:
    struct Columna {
        qreal izquierda = 0, ancho = 0;  // the text's box
        qreal borde = 0, bordeDerecho = 0;  // the cell's box
        Qt::Alignment alineacion = Qt::AlignLeft;
        QFont fuente;
        QFontMetricsF metricas{QFont()};
        QColor color = Qt::black;
        QBrush fondo;
        std::array<float, 256> avances{};  // of the Latin-1 characters, for a quick width
    };

    qreal ancho(const Columna& columna, QStringView texto) const;
    qreal altoTexto(const Columna& columna, const QString& texto) const;
    void pintoLineas(QPainter& p, const Columna& columna, const QString& texto, qreal y, qreal limite) const;

    std::vector<Columna> columnas_;
    Ubicacion ubicacion_;
    qreal paso_ = 0;    // height of a one-line row
    qreal margen_ = 0;  // from the row's top to its text
    QPen regla_ = QPen(Qt::NoPen);
};

}  // namespace reports
