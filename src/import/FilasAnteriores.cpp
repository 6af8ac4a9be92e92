/*
 * Measures the rowid span of the declaration's existing rows before a run writes anything, and
 * later deletes exactly those rows through that span.
 */
#include "import/FilasAnteriores.h"

#include "db/Database.h"
#include "db/Statement.h"

FilasAnteriores FilasAnteriores::mido(db::Database& base, const QString& tabla, const DeclaracionImportada& declaracion) {
    FilasAnteriores f;
    f.tabla_ = tabla;
    f.declaracion_ = declaracion;
    db::Statement st = base.prepare(QStringLiteral("SELECT MIN(rowid), MAX(rowid) FROM %1 WHERE CUIT = ?1 AND Periodoinformado = ?2")
                                        .arg(db::Database::quoted(tabla)));
    st.bind(1, declaracion.cuit).bind(2, declaracion.periodo);
    // MIN is null when the declaration has no rows, and hay_ then stays false.
    if (st.next() && !st.isNull(0)) {
        f.hay_ = true;
        f.desde_ = st.value(0).toLongLong();
        f.hasta_ = st.value(1).toLongLong();
    }
    return f;
}

// The CUIT and period conditions still apply inside the span, so rows of other declarations that
// fall within it stay.
void FilasAnteriores::borro(db::Database& base) const {
    if (!hay_) return;
    // The unary plus keeps the declaration's index out of the plan: the rowid span leads.
    base.run(QStringLiteral("DELETE FROM %1 WHERE rowid BETWEEN ?3 AND ?4 AND +CUIT = ?1 AND +Periodoinformado = ?2")
                 .arg(db::Database::quoted(tabla_)),
             {declaracion_.cuit, declaracion_.periodo, desde_, hasta_});
}
