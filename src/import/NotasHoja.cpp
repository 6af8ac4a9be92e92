/*
 * Collects, while a sheet is read, its hidden rows and the merged areas that reach below the
 * header, and turns them into at most two notes for the top of the error log. Each kind keeps up
 * to kNombrados names but counts every occurrence, so the note can end with "Y n MAS". filaOculta
 * and combinadas only add, and textos can be asked at any time; a kind never seen gives no note.
 */
#include "import/NotasHoja.h"

#include "import/RegistroErrores.h"

namespace {

// Turns a zero-based column index into spreadsheet letters (bijective base 26): 0 gives "A" and 25
// gives "Z"; for 26, c becomes 27, prepends 'A' + 0, then c = 26 / 26 = 1 prepends 'A' again,
// giving "AA".
QString columna(int c) {
    QString letras;
    for (++c; c > 0; c = (c - 1) / 26) letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras;
}

// The note with as many of the names as fit in a row of the log, and how many more there are.
QString nota(const QString& plantilla, const QStringList& nombres, qint64 cantidad) {
    // Drops names from the end until the filled template fits in kLargoDetalle characters, where
    // the log cuts its details; if not even one name fits, only the count is written.
    for (qsizetype n = nombres.size(); n > 0; --n) {
        QString lista = nombres.mid(0, n).join(QStringLiteral(", "));
        // For example, 8 names kept of 11 counted end in " Y 3 MAS".
        if (cantidad > n) lista += QStringLiteral(" Y %1 MAS").arg(cantidad - n);
        const QString texto = plantilla.arg(lista);
        if (texto.size() <= RegistroErrores::kLargoDetalle) return texto;
    }
    return plantilla.arg(cantidad);
}

}  // namespace

void NotasHoja::filaOculta(qint64 fila) {
    if (ocultas_.size() < kNombrados) ocultas_ << QString::number(fila);
    ++cantidadOcultas_;
}

void NotasHoja::combinadas(const std::vector<AreaCombinada>& areas, qint64 filaEncabezado) {
    for (const AreaCombinada& a : areas) {
        // An area that ends on or above the header row holds no record, so it is neither named nor
        // counted.
        if (a.ultimaFila <= filaEncabezado) continue;
        if (areas_.size() < kNombrados)
            areas_ << columna(a.primeraColumna) + QString::number(a.primeraFila) + QLatin1Char(':') +
                          columna(a.ultimaColumna) + QString::number(a.ultimaFila);
        ++cantidadAreas_;
    }
}

QStringList NotasHoja::textos() const {
    QStringList t;
    if (cantidadOcultas_ > 0)
        t << nota(QStringLiteral("LA HOJA TIENE FILAS OCULTAS (%1): SE IMPORTARON, REVISELAS."), ocultas_, cantidadOcultas_);
    if (cantidadAreas_ > 0)
        t << nota(QStringLiteral("LA HOJA TIENE CELDAS COMBINADAS (%1): SE LEYO SOLO LA PRIMERA CELDA DE CADA UNA."), areas_,
                  cantidadAreas_);
    return t;
}
