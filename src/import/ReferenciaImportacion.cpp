/*
 * Loads the reference codes the import rules check into in-memory sets with one query per table.
 * Codes are kept as doubles, and entities as (code, relation) pairs. Any database failure
 * propagates out of cargo.
 */
#include "import/ReferenciaImportacion.h"

#include "db/Database.h"

namespace {

QSet<double> codigos(db::Database& referencia, const QString& sql) {
    QSet<double> conjunto;
    db::Statement st = referencia.prepare(sql);
    while (st.next())
        if (!st.isNull(0)) conjunto.insert(st.value(0).toDouble());
    return conjunto;
}

}  // namespace

ReferenciaImportacion ReferenciaImportacion::cargo(db::Database& referencia) {
    ReferenciaImportacion r;
    r.tiposDocumento = codigos(referencia, QStringLiteral("SELECT Codigo FROM TblTipoDoc"));
    r.caracteres = codigos(referencia, QStringLiteral("SELECT CodigoCaracter FROM TblCaracter"));
    r.cargos = codigos(referencia, QStringLiteral("SELECT CodigoCargo FROM TblDenominacionCargo"));
    db::Statement st = referencia.prepare(QStringLiteral("SELECT CodigoPerJur, RelacionPerJur FROM TblPersonasJuridicas"));
    while (st.next()) r.entidades.insert({st.value(0).toDouble(), st.value(1).toDouble()});
    r.provincias = Provincias::cargar(referencia);
    return r;
}
