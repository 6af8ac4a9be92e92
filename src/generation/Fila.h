#pragma once

#include <QVariantList>
#include <vector>

#include "db/Statement.h"
#include "generation/Campos.h"

namespace generation {

// One detail row as the record builders read it: its values by position in the column list of
// its section (Registros.h).
class Fila {
public:
    virtual ~Fila() = default;
    virtual Valor valor(int columna) const = 0;
};

// The current row of a statement that selected the section's columns in their order; its texts
// are read in place, so a value is valid until the statement steps.
class FilaSentencia : public Fila {
public:
    explicit FilaSentencia(const db::Statement& sentencia) : sentencia_(sentencia) {}
    Valor valor(int columna) const override;

private:
    const db::Statement& sentencia_;
};

// Values held in memory.
class FilaValores : public Fila {
public:
    explicit FilaValores(const QVariantList& valores);
    Valor valor(int columna) const override { return columna < static_cast<int>(valores_.size()) ? valores_[columna] : Valor(); }

private:
    std::vector<Valor> valores_;
};

}  // namespace generation
