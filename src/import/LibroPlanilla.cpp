/*
 * Picks the reader for a workbook by its path's extension and holds the row helpers both readers
 * share. abro builds the reader, opens its archive and then runs the reader's preparo. A refusal
 * from preparo becomes the message only if the rest of the part reads whole; otherwise the damage
 * found replaces it. Rows are filled through empiezo, then guardo for each cell, and conDatos
 * tells whether the row is worth handing out.
 */
#include "import/LibroPlanilla.h"

#include <algorithm>

QString MensajeDemasiadasHojas() {
    return QStringLiteral("La planilla seleccionada tiene demasiadas hojas para leerla (más de %1).").arg(LibroPlanilla::kHojasMaximas);
}

bool EsOds(const QString& ruta) { return ruta.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive); }

bool EsPlanilla(const QString& ruta) {
    return EsOds(ruta) || ruta.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

std::unique_ptr<LibroPlanilla> LibroPlanilla::abro(const QString& ruta, QString& falla) {
    // Any path not ending in .ods, in any case, gets the .xlsx reader.
    std::unique_ptr<LibroPlanilla> libro = EsOds(ruta) ? LibroOdsNuevo() : LibroXlsxNuevo();
    if (const auto f = libro->zip_.abro(ruta)) {
        falla = *f;
        return nullptr;
    }
    if (const auto f = libro->preparo()) {
        // A part refused for what it holds is said to be damaged when it is.
        falla = libro->terminoLectura() ? *f : libro->falla();
        return nullptr;
    }
    return libro;
}

void LibroPlanilla::empiezo(FilaPlanilla& fila, qint64 numero) {
    fila.numero = numero;
    fila.columnas = 0;
    fila.masColumnas = false;
    fila.oculta = false;
}

void LibroPlanilla::guardo(FilaPlanilla& fila, int columna, const CeldaPlanilla& celda) const {
    // A text of only whitespace, such as "  ", counts as blank and is dropped like an empty cell.
    const bool blanco = celda.tipo == CeldaPlanilla::Tipo::Texto && QStringView(celda.texto).trimmed().isEmpty();
    if (celda.tipo == CeldaPlanilla::Tipo::Vacia || blanco) return;
    // With limito(5), a cell at column 5 (the sixth) is not kept but marks the row as having more
    // columns.
    if (columna >= limite_) {
        fila.masColumnas = true;
        return;
    }
    // Copied into the row's own cell, whose memory serves row after row.
    CeldaPlanilla& destino = fila.celdaEn(columna);
    destino.tipo = celda.tipo;
    destino.numero = celda.numero;
    // resize(0) followed by append reuses the cell's buffer rather than sharing or reallocating
    // it.
    destino.texto.resize(0);
    destino.texto.append(celda.texto);
}

bool LibroPlanilla::conDatos(const FilaPlanilla& fila) {
    // Only the first `columnas` cells are looked at; a row whose only content lay past the limit
    // still counts as holding data.
    return fila.masColumnas || std::any_of(fila.celdas.cbegin(), fila.celdas.cbegin() + fila.columnas,
                                           [](const CeldaPlanilla& c) { return c.tipo != CeldaPlanilla::Tipo::Vacia; });
}
