/*
 * Finds and reads a declaration's rows of one table, selected by CUIT and period. BuscoTramo
 * measures the rowid span and row count. Through the en_orden function registered by
 * db::RegistroEnOrden, it also finds whether walking a named index visits those rows in rowid
 * order. LeoEnOrden then uses a NOT INDEXED scan bounded by that span when it does, and an ORDER
 * BY query otherwise. RecorroPorValores walks rows sorted by a column list to report repeated
 * lists. kDelPeriodo, DesdeTramo and BindoTramo share one parameter numbering, ?1 to ?4.
 */
#include "generation/Recorrido.h"

#include <algorithm>

#include "db/Database.h"
#include "db/EnOrden.h"
#include "db/Schema.h"
#include "generation/Registros.h"

namespace generation {

namespace {

// CUIT and period are ?1 and ?2 everywhere, so DesdeTramo can add ?3 and ?4 and BindoTramo fits
// both forms.
const QString kDelPeriodo = QStringLiteral(" WHERE CUIT = ?1 AND PeriodoInformado = ?2");

}  // namespace

Tramo BuscoTramo(db::Database& base, const QString& tabla, const QString& indiceOrden, double cuit, double periodo) {
    QString desde = db::Database::quoted(tabla);
    // Without an index the value is the literal 1, so enOrden comes out true and the rows are read
    // in storage order.
    QString orden = QStringLiteral("1");
    if (!indiceOrden.isEmpty()) {
        // en_orden must exist on this connection before the statement is prepared; INDEXED BY
        // makes it see the rowids in that index's order.
        db::RegistroEnOrden(base);
        desde += QStringLiteral(" INDEXED BY ") + db::Database::quoted(db::sqlIndexName(tabla, indiceOrden));
        orden = QStringLiteral("en_orden(rowid)");
    }
    db::Statement st = base.prepare(
        QStringLiteral("SELECT min(rowid), max(rowid), %1, count(*) FROM %2").arg(orden, desde) + kDelPeriodo);
    st.bind(1, cuit).bind(2, periodo);
    Tramo t;
    // The aggregate query returns one row even when nothing matches, and min(rowid) is then null;
    // the default Tramo (desde 1, hasta 0) stands for no rows.
    if (!st.next() || st.isNull(0)) return t;
    t.desde = st.value(0).toLongLong();
    t.hasta = st.value(1).toLongLong();
    t.enOrden = st.value(2).toLongLong() == 1;
    t.filas = st.value(3).toLongLong();
    return t;
}

Tramo RecorroPorValores(db::Database& base, const QString& tabla, const QStringList& columnas, double cuit,
                        double periodo, const AlRepetirse& alRepetirse) {
    // Ordered by those values, equal lists come together, whatever index the engine walks.
    const QString lista = columnas.join(QStringLiteral(", "));
    db::Statement st = base.prepare(QStringLiteral("SELECT %1, rowid FROM %2").arg(lista, db::Database::quoted(tabla)) +
                                    kDelPeriodo + QStringLiteral(" ORDER BY ") + lista);
    st.bind(1, cuit).bind(2, periodo);
    const int n = static_cast<int>(columnas.size());
    std::vector<db::Statement::Celda> anterior(static_cast<size_t>(n));
    std::vector<QByteArray> bytes(static_cast<size_t>(n));  // the previous row's texts, kept past their row
    bool dicho = false;  // the previous row's list was already told
    Tramo t;
    while (st.next()) {
        const qint64 rowid = st.int64Value(n);
        // Minimum and maximum rather than first and last, because the ORDER BY is on the values
        // and rowids arrive in any order.
        t.desde = t.filas == 0 ? rowid : std::min(t.desde, rowid);
        t.hasta = t.filas == 0 ? rowid : std::max(t.hasta, rowid);
        // The first row has nothing to compare with, so it never counts as a repeat.
        bool igual = t.filas > 0;
        for (int c = 0; c < n; ++c) {
            const auto i = static_cast<size_t>(c);
            db::Statement::Celda actual = st.celda(c);
            igual = igual && db::ComparoCeldas(actual, anterior[i]) == 0;
            // Text and blob bytes are copied into a buffer kept per column, so the comparison with
            // the next row reads them after the statement has stepped on.
            if (!actual.bytes.isNull()) {
                bytes[i].resize(actual.bytes.size());
                std::copy(actual.bytes.begin(), actual.bytes.end(), bytes[i].begin());
                actual.bytes = bytes[i];
            }
            anterior[i] = actual;
        }
        ++t.filas;
        // dicho stays true through a run of equal rows, so a list held by three rows is reported
        // once, at its second row; a differing row ends the run.
        if (igual && !dicho) alRepetirse(st);
        dicho = igual;
    }
    return t;
}

QString DesdeTramo(const QString& tabla) {
    return QStringLiteral(" FROM %1 NOT INDEXED WHERE rowid BETWEEN ?3 AND ?4 AND CUIT = ?1 AND PeriodoInformado = ?2")
        .arg(db::Database::quoted(tabla));
}

void BindoTramo(db::Statement& st, const Tramo& tramo, double cuit, double periodo) {
    st.bind(1, cuit).bind(2, periodo).bind(3, tramo.desde).bind(4, tramo.hasta);
}

db::Statement LeoEnOrden(db::Database& base, const QString& tabla, const QString& indiceOrden, const QString& orden,
                         const QString& columnas, double cuit, double periodo) {
    // One query finds the span and the order; a second reads the rows.
    return LeoEnOrden(base, tabla, BuscoTramo(base, tabla, indiceOrden, cuit, periodo), orden, columnas, cuit, periodo);
}

db::Statement LeoEnOrden(db::Database& base, const QString& tabla, const Tramo& tramo, const QString& orden,
                         const QString& columnas, double cuit, double periodo) {
    // The requested order is the storage order here, so a rowid range scan reads the table's pages
    // once, in sequence.
    if (tramo.enOrden) {
        db::Statement st =
            base.prepare(QStringLiteral("SELECT ") + columnas + DesdeTramo(tabla) + QStringLiteral(" ORDER BY rowid"));
        BindoTramo(st, tramo, cuit, periodo);
        return st;
    }
    // Otherwise the engine chooses its own plan for the ORDER BY.
    db::Statement st = base.prepare(QStringLiteral("SELECT %1 FROM %2").arg(columnas, db::Database::quoted(tabla)) +
                                    kDelPeriodo + QStringLiteral(" ORDER BY ") + orden);
    st.bind(1, cuit).bind(2, periodo);
    return st;
}

db::Statement LeoSeccion(db::Database& base, const Seccion& s, double cuit, double periodo) {
    return LeoEnOrden(base, s.tabla, s.indiceOrden, s.orden, s.columnas.join(QStringLiteral(", ")), cuit, periodo);
}

}  // namespace generation
