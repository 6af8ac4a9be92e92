#pragma once

#include <QString>
#include <variant>
#include <vector>

namespace db {
class Statement;
}

// One staged line's values in the staging table's column order: worked out while the file is
// validated, bound to the prepared INSERT afterwards.
class ValoresStaging {
public:
    void reservo(std::size_t columnas) { valores_.reserve(columnas); }
    void numero(double valor) { valores_.emplace_back(valor); }
    void texto(QString valor) { valores_.emplace_back(std::move(valor)); }
    void enlazo(db::Statement& insert) const;
    // The number at `posicion` (from 0), none when that value is a text.
    const double* numeroEn(int posicion) const { return std::get_if<double>(&valores_.at(posicion)); }

private:
    std::vector<std::variant<double, QString>> valores_;
};
