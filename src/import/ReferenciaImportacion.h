#pragma once

#include <QPair>
#include <QSet>

#include "db/Provincias.h"

namespace db {
class Database;
}

// The reference tables the import rules consult, read once per run into memory.
struct ReferenciaImportacion {
    QSet<double> tiposDocumento;                // TblTipoDoc.Codigo
    QSet<double> caracteres;                    // TblCaracter.CodigoCaracter
    QSet<QPair<double, double>> entidades;      // TblPersonasJuridicas (CodigoPerJur, RelacionPerJur)
    QSet<double> cargos;                        // TblDenominacionCargo.CodigoCargo
    Provincias provincias;                      // TblProv

    // A failure of the database is thrown (db::DbError).
    static ReferenciaImportacion cargo(db::Database& referencia);

    bool entidadDe(double entidad, double caracter) const { return entidades.contains({entidad, caracter}); }
};
