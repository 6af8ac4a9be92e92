#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <variant>
#include <vector>

#include "db/Statement.h"
#include "entry/ModeloGrilla.h"

// A stored column and the member of a row struct it holds. One list of them writes the row, reads
// it from a grid row and reads it from a statement, so the three cannot drift apart.
template <typename Fila>
struct CampoFila {
    const char* columna;
    std::variant<QString Fila::*, double Fila::*> miembro;
};

template <typename Fila>
using CamposFila = std::vector<CampoFila<Fila>>;

namespace detalle {

template <typename Fila, typename Texto, typename Numero>
Fila LlenoFila(const CamposFila<Fila>& campos, const Texto& texto, const Numero& numero) {
    Fila f;
    for (size_t i = 0; i < campos.size(); ++i) {
        const auto& miembro = campos[i].miembro;
        if (const auto* t = std::get_if<QString Fila::*>(&miembro)) f.**t = texto(i);
        else f.*std::get<double Fila::*>(miembro) = numero(i);
    }
    return f;
}

}  // namespace detalle

// The list with one more column at its end.
template <typename Fila>
CamposFila<Fila> ConCampo(CamposFila<Fila> campos, CampoFila<Fila> campo) {
    campos.push_back(std::move(campo));
    return campos;
}

template <typename Fila>
QStringList ColumnasDe(const CamposFila<Fila>& campos) {
    QStringList columnas;
    for (const CampoFila<Fila>& c : campos) columnas << QString::fromLatin1(c.columna);
    return columnas;
}

// The row's values in the order of the columns.
template <typename Fila>
QVariantList ValoresDe(const CamposFila<Fila>& campos, const Fila& fila) {
    QVariantList valores;
    for (const CampoFila<Fila>& c : campos)
        std::visit([&](auto miembro) { valores << QVariant(fila.*miembro); }, c.miembro);
    return valores;
}

// A grid row's columns, each by its name.
template <typename Fila>
Fila LeoFila(const CamposFila<Fila>& campos, const FilaGrilla& g) {
    return detalle::LlenoFila(
        campos, [&](size_t i) { return g.texto(QString::fromLatin1(campos[i].columna)); },
        [&](size_t i) { return g.numero(QString::fromLatin1(campos[i].columna)); });
}

// The current row of a statement, column i of the list at position posiciones[desde + i].
template <typename Fila>
Fila LeoFila(const CamposFila<Fila>& campos, const db::Statement& st, const std::vector<int>& posiciones, size_t desde) {
    return detalle::LlenoFila(
        campos, [&](size_t i) { return st.text(posiciones[desde + i]); },
        [&](size_t i) { return st.number(posiciones[desde + i]); });
}

// The same into a row kept from one statement row to the next, whose texts reuse their buffers;
// from anything that reads a row as a statement does (textInto, number).
template <typename Fila, typename Fuente>
void LeoFilaEn(const CamposFila<Fila>& campos, const Fuente& st, const std::vector<int>& posiciones, size_t desde,
               Fila& f) {
    for (size_t i = 0; i < campos.size(); ++i) {
        const int columna = posiciones[desde + i];
        const auto& miembro = campos[i].miembro;
        if (const auto* t = std::get_if<QString Fila::*>(&miembro)) st.textInto(columna, f.**t);
        else f.*std::get<double Fila::*>(miembro) = st.number(columna);
    }
}

// The current row of a statement that selected the columns in their order from position `desde` on.
template <typename Fila>
Fila LeoFila(const CamposFila<Fila>& campos, const db::Statement& st, int desde) {
    return detalle::LlenoFila(
        campos, [&](size_t i) { return st.text(desde + static_cast<int>(i)); },
        [&](size_t i) { return st.number(desde + static_cast<int>(i)); });
}
