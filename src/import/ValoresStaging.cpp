/*
 * Gathers one staging row's values in column order. Numbers are stored as they are; texts are
 * appended as UTF-8 to one byte buffer and recorded by offset and length. The row is filled first
 * through numero, texto or importado. enlazo then binds each value by position to the INSERT, and
 * numeroEn reads a number back by its index from 0. Offsets rather than pointers keep the entries
 * valid when the buffer reallocates.
 */
#include "import/ValoresStaging.h"

#include <QByteArray>

#include "db/Statement.h"
#include "import/CamposTexto.h"

namespace {

// Room for a line's texts in the usual case: a name, a street and a few short fields.
constexpr std::size_t kBytesPorColumna = 8;

}  // namespace

void ValoresStaging::reservo(std::size_t columnas) {
    valores_.reserve(columnas);
    // A first guess of 8 bytes per column. A longer row only makes the buffer grow.
    textos_.reserve(columnas * kBytesPorColumna);
}

void ValoresStaging::numero(double valor) {
    Valor v;
    v.numero = valor;
    valores_.push_back(v);
}

void ValoresStaging::agregoTexto(std::size_t desde) {
    Valor v;
    v.texto = true;
    v.desde = desde;
    // The length is whatever the buffer grew by since `desde`, so an empty text gets length 0.
    v.largo = textos_.size() - desde;
    valores_.push_back(v);
}

void ValoresStaging::texto(QStringView valor) {
    const std::size_t desde = textos_.size();
    const QByteArray utf8 = valor.toUtf8();
    textos_.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    agregoTexto(desde);
}

void ValoresStaging::importado(QStringView campo) {
    const std::size_t desde = textos_.size();
    // AgregoImportado writes straight into the buffer. Its bytes are measured afterwards, so no
    // copy of the field is made.
    campo::AgregoImportado(campo, textos_);
    agregoTexto(desde);
}

void ValoresStaging::enlazo(db::Statement& insert) const {
    int posicion = 0;
    for (const Valor& v : valores_) {
        // Statement parameters count from 1, so the first value is bound at position 1.
        ++posicion;
        if (v.texto)
            insert.bindUtf8(posicion, textos_.data() + v.desde, static_cast<qsizetype>(v.largo));
        else
            insert.bindDouble(posicion, v.numero);
    }
}

const double* ValoresStaging::numeroEn(int posicion) const {
    // at() throws std::out_of_range for an index past the row.
    const Valor& v = valores_.at(static_cast<std::size_t>(posicion));
    return v.texto ? nullptr : &v.numero;
}
