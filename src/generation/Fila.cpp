/*
 * Reads the current row of a prepared statement as the record builders' Valor values, either from
 * the statement on every read or from cells copied once per step. Rows can also come from a list
 * of QVariant values held in memory. Text cells become a QByteArray laid over the cell's bytes
 * without copying them, so such a value lives only until the statement steps. Numeric reads of a
 * captured row answer from the copied cell and ask the statement again only for text and blob
 * cells.
 */
#include "generation/Fila.h"

namespace generation {

namespace {

// A cell's value as the record builders read it; texts stay where the engine holds them.
Valor ValorDeCelda(const db::Statement::Celda& c, const db::Statement& sentencia, int columna) {
    // A null cell leaves the default Valor as it is.
    Valor v;
    switch (c.tipo) {
    case db::Statement::Type::Null:
        break;
    case db::Statement::Type::Integer:
        v.tipo = Valor::Tipo::Entero;
        v.entero = c.entero;
        break;
    case db::Statement::Type::Float:
        v.tipo = Valor::Tipo::Real;
        v.real = c.real;
        break;
    case db::Statement::Type::Text:
        v.tipo = Valor::Tipo::Texto;
        v.utf8 = QByteArray::fromRawData(c.bytes.data(), c.bytes.size());
        break;
    case db::Statement::Type::Blob:
        v.tipo = Valor::Tipo::Otro;
        // Blobs are the one kind asked from the statement again, as a QVariant kept in
        // Valor::otro.
        v.otro = sentencia.value(columna);
        break;
    }
    return v;
}

}  // namespace

Valor FilaSentencia::valor(int columna) const { return ValorDeCelda(sentencia_.celda(columna), sentencia_, columna); }

void FilaCapturada::capturo() {
    const int n = sentencia_.columnCount();
    // capturo must run after each step and before any read; celda indexes the vector unchecked, so
    // a column must be below columnCount.
    celdas_.resize(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) celdas_[static_cast<size_t>(c)] = sentencia_.celda(c);
}

Valor FilaCapturada::valor(int columna) const { return ValorDeCelda(celda(columna), sentencia_, columna); }

double FilaCapturada::doubleValue(int columna) const {
    const db::Statement::Celda& c = celda(columna);
    switch (c.tipo) {
    // Null reads as 0, and both number kinds give the cell's real member; only text and blob cells
    // ask the statement.
    case db::Statement::Type::Null: return 0;
    case db::Statement::Type::Integer:
    case db::Statement::Type::Float: return c.real;
    default: return sentencia_.doubleValue(columna);
    }
}

double FilaCapturada::number(int columna) const {
    const db::Statement::Celda& c = celda(columna);
    switch (c.tipo) {
    case db::Statement::Type::Null: return 0;
    case db::Statement::Type::Integer:
    case db::Statement::Type::Float: return c.real;
    default: return sentencia_.number(columna);
    }
}

void FilaCapturada::textInto(int columna, QString& into) const {
    const db::Statement::Celda& c = celda(columna);
    // Text is decoded from the cell's UTF-8 bytes, null empties `into`, and any other kind is
    // converted by the statement.
    if (c.tipo == db::Statement::Type::Text)
        db::Utf8En(c.bytes.data(), c.bytes.size(), into);
    else if (c.tipo == db::Statement::Type::Null)
        into = QString();
    else
        sentencia_.textInto(columna, into);
}

bool FilaCapturada::bajoCero(int columna) const {
    const db::Statement::Celda& c = celda(columna);
    // Text and null cells are never below zero, whatever the text holds.
    return (c.tipo == db::Statement::Type::Integer || c.tipo == db::Statement::Type::Float) && c.real < 0;
}

FilaValores::FilaValores(const QVariantList& valores) {
    valores_.reserve(valores.size());
    for (const QVariant& v : valores) valores_.push_back(Valor::de(v));
}

}  // namespace generation
