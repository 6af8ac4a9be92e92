#pragma once

#include <QVariant>
#include <QVariantList>

#include "db/Statement.h"

namespace generation {

// One detail row as the record builders read it: its values by position in the column list of
// its section (Registros.h).
class Fila {
public:
    virtual ~Fila() = default;
    virtual QVariant valor(int columna) const = 0;
};

// The current row of a statement that selected the section's columns in their order.
class FilaSentencia : public Fila {
public:
    explicit FilaSentencia(const db::Statement& sentencia) : sentencia_(sentencia) {}
    QVariant valor(int columna) const override { return sentencia_.value(columna); }

private:
    const db::Statement& sentencia_;
};

// Values held in memory.
class FilaValores : public Fila {
public:
    explicit FilaValores(QVariantList valores) : valores_(std::move(valores)) {}
    QVariant valor(int columna) const override { return valores_.value(columna); }

private:
    QVariantList valores_;
};

}  // namespace generation
