#include "import/LibroPlanilla.h"

#include <algorithm>


bool EsOds(const QString& ruta) { return ruta.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive); }

bool EsPlanilla(const QString& ruta) {
    return EsOds(ruta) || ruta.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

std::unique_ptr<LibroPlanilla> LibroPlanilla::abro(const QString& ruta, QString& falla) {
    std::unique_ptr<LibroPlanilla> libro = EsOds(ruta) ? LibroOdsNuevo() : LibroXlsxNuevo();
    if (const auto f = libro->zip_.abro(ruta)) {
        falla = *f;
        return nullptr;
    }
    if (const auto f = libro->preparo()) {
        falla = *f;
        return nullptr;
    }
    return libro;
}

void LibroPlanilla::empiezo(FilaPlanilla& fila, qint64 numero) {
    fila.numero = numero;
    fila.masColumnas = false;
    fila.celdas.resize(0);
}

void LibroPlanilla::guardo(FilaPlanilla& fila, int columna, const CeldaPlanilla& celda) const {
    const bool blanco = celda.tipo == CeldaPlanilla::Tipo::Texto && QStringView(celda.texto).trimmed().isEmpty();
    if (celda.tipo == CeldaPlanilla::Tipo::Vacia || blanco) return;
    if (columna >= limite_) {
        fila.masColumnas = true;
        return;
    }
    if (columna >= fila.celdas.size()) fila.celdas.resize(columna + 1);
    fila.celdas[columna] = celda;
}

bool LibroPlanilla::conDatos(const FilaPlanilla& fila) {
    return fila.masColumnas || std::any_of(fila.celdas.cbegin(), fila.celdas.cend(), [](const CeldaPlanilla& c) {
               return c.tipo != CeldaPlanilla::Tipo::Vacia;
           });
}

QStringList HojasDePlanilla(const QString& ruta, QString& falla) {
    const auto libro = LibroPlanilla::abro(ruta, falla);
    if (!libro) return {};
    QStringList hojas;
    for (QString nombre; libro->siguienteHoja(nombre);) hojas << nombre;
    if (!libro->falla().isEmpty()) {
        falla = libro->falla();
        return {};
    }
    return hojas;
}
