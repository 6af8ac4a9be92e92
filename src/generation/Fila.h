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

// The current row of a statement, every column read from the engine once per step (capturo), so
// that a row's record and its checks read the same values without asking the engine twice. Reads
// give what db::Statement's of the same name give; texts are the engine's bytes, valid until the
// statement steps.
class FilaCapturada : public Fila {
public:
    explicit FilaCapturada(const db::Statement& sentencia) : sentencia_(sentencia) {}
    void capturo();
    Valor valor(int columna) const override;

    const db::Statement::Celda& celda(int columna) const { return celdas_[static_cast<size_t>(columna)]; }
    bool isNull(int columna) const { return celda(columna).tipo == db::Statement::Type::Null; }
    double doubleValue(int columna) const;
    double number(int columna) const;
    void textInto(int columna, QString& into) const;
    QVariant value(int columna) const { return sentencia_.value(columna); }
    // An integer or a real below zero: what "columna < 0" finds in a column of numbers.
    bool bajoCero(int columna) const;

private:
    const db::Statement& sentencia_;
    std::vector<db::Statement::Celda> celdas_;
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
