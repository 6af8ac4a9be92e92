/*
 * Reads the layout of a report's repeated row from a laid-out rich-text template that holds two
 * sample rows marked by a string, and then measures and paints data rows with that layout. leo
 * finds the marked table and checks its fixed column widths and the second marked row. It then
 * records each cell's text box, font, cached character advances, colour, alignment and background,
 * plus the cell boxes, row step, margin, rule pen and the position of the samples. For any row,
 * alto must run before pinto: it fills the per-cell widths that pinto uses to choose between one
 * aligned line and wrapped text.
 */
#include "reports/ModeloFila.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QVarLengthArray>
#include <algorithm>

#include "reports/Maqueta.h"
#include "reports/SeccionFilas.h"

namespace reports {

namespace {

// Layout units per CSS pixel (1/96 inch), as the rich-text layout counts borders.
constexpr qreal kUnidadesPorPixel = kUnidadesPorPulgada / 96;

QTextCharFormat formatoDeTexto(const QTextBlock& bloque) {
    const QTextBlock::iterator primero = bloque.begin();
    // The text format is taken from the block's first fragment; an empty cell falls back to the
    // block's own character format.
    return primero.atEnd() ? bloque.charFormat() : primero.fragment().charFormat();
}

QTextOption opcionCelda(Qt::Alignment alineacion) {
    QTextOption opcion(alineacion);
    // Words with no break point may still split anywhere, so cell text stays within its column.
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return opcion;
}

// Row (of `tabla`) of the first cell holding `marca` at or after `desde`; -1 when none.
int filaConMarca(const QTextDocument& documento, const QTextTable* tabla, const QString& marca, int desde) {
    const QTextCursor hallado = documento.find(marca, desde, QTextDocument::FindCaseSensitively);
    // A hit inside another table, or outside any table, counts as no hit.
    if (hallado.isNull() || hallado.currentTable() != tabla) return -1;
    return tabla->cellAt(hallado).row();
}

}  // namespace

std::optional<ModeloFila> ModeloFila::leo(const QTextDocument& documento, const QString& marca, int celdas) {
    // Only the first occurrence of the mark matters here; it fixes the table and the first sample
    // row.
    const QTextCursor hallado = documento.find(marca, 0, QTextDocument::FindCaseSensitively);
    QTextTable* tabla = hallado.isNull() ? nullptr : hallado.currentTable();
    if (!tabla) return std::nullopt;
    const int fila = tabla->cellAt(hallado).row();
    // The first sample row must be followed by at least one more row in the same table.
    if (fila + 1 >= tabla->rows()) return std::nullopt;
    // Columns sized to their content would change with every row: only fixed widths will do.
    const QList<QTextLength> anchos = tabla->format().columnWidthConstraints();
    if (anchos.size() != tabla->columns() ||
        std::any_of(anchos.begin(), anchos.end(), [](const QTextLength& a) { return a.type() == QTextLength::VariableLength; }))
        return std::nullopt;
    const int finPrimera = tabla->cellAt(fila, tabla->columns() - 1).lastPosition();
    // The next occurrence of the mark after the end of the first row must fall in the very next
    // row: a mark in rows 2 and 4 gives nullopt.
    if (filaConMarca(documento, tabla, marca, finPrimera) != fila + 1) return std::nullopt;

    QAbstractTextDocumentLayout* disposicion = documento.documentLayout();
    // Gives the box of the first block of cell (r, c), in layout units because the document is
    // laid out on DispositivoMaqueta.
    const auto caja = [&](int r, int c) { return disposicion->blockBoundingRect(documento.findBlock(tabla->cellAt(r, c).firstPosition())); };
    ModeloFila modelo;
    qreal alturaTexto = 0;
    // A spanning cell counts once and the loop jumps past the columns it covers, so the model
    // holds cells rather than table columns.
    for (int c = 0; c < tabla->columns(); c += std::max(1, tabla->cellAt(fila, c).columnSpan())) {
        const QTextTableCell celda = tabla->cellAt(fila, c);
        const QTextBlock bloque = documento.findBlock(celda.firstPosition());
        const QRectF rect = caja(fila, c);
        Columna columna;
        columna.izquierda = rect.left();
        columna.ancho = rect.width();
        const QTextCharFormat formato = formatoDeTexto(bloque);
        columna.fuente = FuenteEnUnidades(formato.font());
        columna.metricas = QFontMetricsF(columna.fuente);
        // Advances of characters 0x20 to 0xFF are cached for the quick width sum in ancho().
        for (char16_t c = 0x20; c < 0x100; ++c)
            columna.avances[c] = static_cast<float>(columna.metricas.horizontalAdvance(QChar(c)));
        // Without a foreground brush the column keeps the default black.
        if (formato.foreground().style() != Qt::NoBrush) columna.color = formato.foreground().color();
        columna.alineacion = bloque.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        columna.fondo = celda.format().background();
        modelo.columnas_.push_back(columna);
        // The tallest cell text box becomes the one-line text height that the margin is derived
        // from.
        alturaTexto = std::max(alturaTexto, rect.height());
    }
    // The count is compared after spans are merged, so a template whose merged cells give a
    // different count is refused.
    if (static_cast<int>(modelo.columnas_.size()) != celdas) return std::nullopt;

    const QTextTableFormat formatoTabla = tabla->format();
    const qreal grosor = formatoTabla.border() * kUnidadesPorPixel;
    // Cell boxes run halfway into the gap between the texts of neighbouring cells.
    auto& columnas = modelo.columnas_;
    // The gap is measured between the first two text boxes. A single column takes it as two
    // paddings plus the border: padding 4 px and border 1 px give (8 + 1) × 7.5 = 67.5 units.
    const qreal hueco = columnas.size() > 1 ? columnas[1].izquierda - (columnas[0].izquierda + columnas[0].ancho)
                                            : 2 * formatoTabla.cellPadding() * kUnidadesPorPixel + grosor;
    for (Columna& columna : columnas) {
        // Each cell box reaches half a gap beyond its text box on both sides, so neighbouring cell
        // boxes meet at the same edge.
        columna.borde = columna.izquierda - hueco / 2;
        columna.bordeDerecho = columna.izquierda + columna.ancho + hueco / 2;
    }

    const qreal arriba = caja(fila, 0).top();
    // The step is the distance between the tops of the two sample rows' first cells: tops at 250
    // and 400 give 150 units.
    modelo.paso_ = caja(fila + 1, 0).top() - arriba;
    // The leftover height is split evenly above and below the text: a step of 150 with text 110
    // high gives a margin of 20.
    modelo.margen_ = (modelo.paso_ - alturaTexto) / 2;
    // Rules are drawn only for a border of non-zero width with a style; when the border brush has
    // none, the rules are dark grey.
    if (grosor > 0 && formatoTabla.borderStyle() != QTextFrameFormat::BorderStyle_None)
        modelo.regla_ = QPen(formatoTabla.borderBrush().style() != Qt::NoBrush ? formatoTabla.borderBrush().color()
                                                                              : QColor(Qt::darkGray),
                             grosor);

    const QRectF marco = disposicion->frameBoundingRect(tabla);
    Ubicacion& u = modelo.ubicacion_;
    u.tabla = marco.top();
    u.filas = arriba - modelo.margen_;
    // Two steps below the first row's top is the bottom of the second sample row.
    u.despues = u.filas + 2 * modelo.paso_;
    u.colaEnTabla = tabla->rows() > fila + 2;
    // True only when the heading rows end exactly where the first sample row begins.
    u.repiteEncabezado = formatoTabla.headerRowCount() > 0 && formatoTabla.headerRowCount() == fila;
    u.posicionFilas = tabla->cellAt(fila, 0).firstPosition();
    // One past the second row's last cell, so [posicionFilas, posicionDespues) covers both sample
    // rows.
    u.posicionDespues = tabla->cellAt(fila + 1, tabla->columns() - 1).lastPosition() + 1;
    return modelo;
}

// Shaping a text only to learn its width is what most of the measuring would cost: the sum of
// its characters' advances tells it well short of the column's width (kerning moves a glyph by a
// hair), and the shaped width is taken only near it or outside Latin-1.
qreal ModeloFila::ancho(const Columna& columna, QStringView texto) const {
    qreal suma = 0;
    for (const QChar c : texto) {
        // A control character, or one beyond Latin-1, has no cached advance, so the whole text is
        // shaped instead.
        if (c.unicode() < 0x20 || c.unicode() >= 0x100) return columna.metricas.horizontalAdvance(texto.toString());
        suma += columna.avances[c.unicode()];
    }
    // The sum is trusted up to 97% of the column: in a column 1000 wide, sums up to 970 are used,
    // and above that the shaped width decides whether the text wraps.
    return suma <= columna.ancho * 0.97 ? suma : columna.metricas.horizontalAdvance(texto.toString());
}

// Height of a text wrapped inside its column.
qreal ModeloFila::altoTexto(const Columna& columna, const QString& texto) const {
    QTextLayout disposicion(texto, columna.fuente);
    disposicion.setTextOption(opcionCelda(columna.alineacion));
    qreal alto = 0;
    disposicion.beginLayout();
    // Every line gets the column's width, and the line heights add up to the height of the wrapped
    // text.
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        linea.setLineWidth(columna.ancho);
        alto += linea.height();
    }
    disposicion.endLayout();
    return alto;
}

qreal ModeloFila::alto(QStringView fila, float* anchos) const {
    qreal extra = 0;
    size_t c = 0;
    // Cells are split on kSeparadorCeldas, and cells beyond the model's columns are ignored.
    // anchos receives one width per cell read, with 0 for an empty cell.
    for (const QStringView vista : fila.tokenize(kSeparadorCeldas)) {
        if (c >= columnas_.size()) break;
        const Columna& columna = columnas_[c];
        const qreal medido = vista.isEmpty() ? 0 : ancho(columna, vista);
        anchos[c++] = static_cast<float>(medido);
        if (medido > columna.ancho)
            extra = std::max(extra, altoTexto(columna, vista.toString()) - columna.metricas.height());
    }
    return paso_ + extra;
}

void ModeloFila::pintoLineas(QPainter& p, const Columna& columna, const QString& texto, qreal y, qreal limite) const {
    QTextLayout disposicion(texto, columna.fuente);
    disposicion.setTextOption(opcionCelda(columna.alineacion));
    qreal alto = 0;
    disposicion.beginLayout();
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        linea.setLineWidth(columna.ancho);
        // Lines are stacked from 0 downward here, then drawn offset by the column's left edge and
        // y.
        linea.setPosition(QPointF(0, alto));
        alto += linea.height();
    }
    disposicion.endLayout();
    // On a page too short for the whole cell the text stops at the last line that fits.
    for (int i = 0; i < disposicion.lineCount(); ++i) {
        const QTextLine linea = disposicion.lineAt(i);
        // limite is measured from the text's top; the half-unit slack keeps a line that overshoots
        // only by rounding.
        if (linea.y() + linea.height() > limite + 0.5) break;
        linea.draw(&p, QPointF(columna.izquierda, y));
    }
}

void ModeloFila::pinto(QPainter& p, QStringView fila, const float* anchos, qreal y, qreal alto) const {
    // The rules run from the first cell's left edge to the last cell's right edge.
    const qreal izquierda = columnas_.front().borde, derecha = columnas_.back().bordeDerecho;
    for (const Columna& columna : columnas_)
        if (columna.fondo.style() != Qt::NoBrush)
            p.fillRect(QRectF(columna.borde, y, columna.bordeDerecho - columna.borde, alto), columna.fondo);
    const qreal texto = y + margen_;
    // The room for text is the row's height less the margin above and the margin below.
    const qreal limite = alto - 2 * margen_;
    size_t c = 0;
    for (const QStringView vista : fila.tokenize(kSeparadorCeldas)) {
        if (c >= columnas_.size()) break;
        const Columna& columna = columnas_[c];
        const qreal ancho = anchos[c++];
        // An empty cell still uses up its width slot, so later widths stay matched to their
        // columns.
        if (vista.isEmpty()) continue;
        const QString celda = vista.toString();
        // Font and pen stay on the painter between cells and rows, so they are set only when a
        // column needs different ones.
        if (p.font() != columna.fuente) p.setFont(columna.fuente);
        if (p.pen().color() != columna.color) p.setPen(columna.color);
        // A one-line width larger than the column, as alto() measured it, switches to wrapped
        // lines clipped at limite.
        if (ancho > columna.ancho) {
            pintoLineas(p, columna, celda, texto, limite);
            continue;
        }
        qreal x = columna.izquierda;
        // With a box 1000 wide and text 400 wide, right alignment gives left + 600 and centring
        // gives left + 300.
        if (columna.alineacion & Qt::AlignRight) x += columna.ancho - ancho;
        else if (columna.alineacion & Qt::AlignHCenter) x += (columna.ancho - ancho) / 2;
        // drawText takes a baseline, so adding the ascent puts the text's top at the margin.
        p.drawText(QPointF(x, texto + columna.metricas.ascent()), celda);
    }
    if (regla_.style() == Qt::NoPen) return;
    // One stroke for all of a row's rules: a PDF pays for every separate line it is given.
    QVarLengthArray<QLineF, 32> reglas;
    // Each row draws its top rule and left edge, and each cell adds its right edge; the bottom is
    // drawn by the next row's top rule or by pintoCierre.
    reglas.emplace_back(QPointF(izquierda, y), QPointF(derecha, y));
    reglas.emplace_back(QPointF(izquierda, y), QPointF(izquierda, y + alto));
    for (const Columna& columna : columnas_) reglas.emplace_back(QPointF(columna.bordeDerecho, y), QPointF(columna.bordeDerecho, y + alto));
    p.setPen(regla_);
    p.drawLines(reglas.data(), static_cast<int>(reglas.size()));
}

void ModeloFila::pintoCierre(QPainter& p, qreal y) const {
    if (regla_.style() == Qt::NoPen) return;
    p.setPen(regla_);
    // The closing rule spans the full width of the cells, under the last row painted on the page.
    p.drawLine(QPointF(columnas_.front().borde, y), QPointF(columnas_.back().bordeDerecho, y));
}

}  // namespace reports
