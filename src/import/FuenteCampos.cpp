#include "import/FuenteCampos.h"

#include <algorithm>

CortePorPosiciones::CortePorPosiciones(Posiciones posiciones, qint64 longitudRegistro)
    : posiciones_(std::move(posiciones)), longitudRegistro_(longitudRegistro) {}

bool CortePorPosiciones::corto(const QString& linea, int cantidad, Campos& campos) const {
    campos.resize(cantidad);
    if (linea.size() < longitudRegistro_) return false;
    const QStringView texto(linea);
    qint64 suma = 0;
    for (int k = 0; k < cantidad; ++k) {
        const PosicionCampo p = k < posiciones_.size() ? posiciones_.at(k) : PosicionCampo{};
        const qint64 desde = p.desde - 1;
        const bool dentro = p.desde > 0 && p.longitud > 0 && desde < texto.size();
        campos[k] = dentro ? texto.mid(desde, std::min(p.longitud, texto.size() - desde)) : QStringView();
        suma += campos[k].size();
    }
    return suma == longitudRegistro_;
}
