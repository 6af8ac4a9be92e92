#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace db {
class Database;
}

// The postal-code letter of every province of the reference table TblProv, read once and
// kept, so that checking a postal code needs no query.
class Provincias {
public:
    Provincias() = default;
    explicit Provincias(QHash<double, QString> letras) : letras_(std::move(letras)) {}

    // Reads Codigo and Letra of TblProv; a failure of the database is thrown (db::DbError).
    static Provincias cargar(db::Database& referencia);

    // The province's letter (empty when it has none), or nullopt when no province has the code.
    std::optional<QString> letra(double codigo) const;
    bool isEmpty() const { return letras_.isEmpty(); }

private:
    QHash<double, QString> letras_;
};
