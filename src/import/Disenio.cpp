/*
 * Moves an import layout between DisenioImportacion and its working copy tmpImportacion.
 * CargoDisenio rebuilds the copy for one kind, GuardoRango writes edited ranges into it, and
 * GraboDisenio checks the copy's ranges before copying them back in one statement. Reads go
 * through filasDisenio, which maps the eight selected columns into FilaDisenio in field order.
 * LeoDisenio without a kind and LeoPosiciones read the copy, so they need CargoDisenio to have run
 * first.
 */
#include "import/Disenio.h"

#include "db/Database.h"
#include "db/Rutinas.h"
#include "import/ReglasDisenio.h"

namespace {

// A null Desde or Hasta stays empty; any other value keeps the leading number of its text.
std::optional<qint64> entero(const db::Statement& st, int columna) {
    if (st.isNull(columna)) return std::nullopt;
    return static_cast<qint64>(leadingNumber(st.value(columna).toString()));
}

// An empty range is written as NULL.
QVariant comoValor(std::optional<qint64> v) { return v ? QVariant(*v) : QVariant(); }

// Expects the columns in the order both LeoDisenio queries select them.
QVector<FilaDisenio> filasDisenio(db::Statement st) {
    QVector<FilaDisenio> filas;
    while (st.next()) {
        FilaDisenio f;
        f.tipo = st.value(0).toString();
        f.orden = st.value(1).toDouble();
        f.descripcion = st.value(2).toString();
        f.desde = entero(st, 3);
        f.hasta = entero(st, 4);
        f.tipoDatos = st.value(5).toString();
        f.longitud = st.value(6).toString();
        f.formato = st.value(7).toString();
        filas << f;
    }
    return filas;
}

}  // namespace

qint64 FilaDisenio::longitudCampo() const { return static_cast<qint64>(leadingNumber(longitud)); }

void CargoDisenio(db::Database& base, const QString& tipo) {
    // The drop and the create commit as one.
    db::Transaction tx(base);
    BorroTabla(base, QStringLiteral("tmpImportacion"));
    base.run(QStringLiteral("CREATE TABLE tmpImportacion AS SELECT * FROM DisenioImportacion WHERE Tipo = ?1 "
                            "ORDER BY Orden"),
             {tipo});
    tx.commit();
}

QVector<FilaDisenio> LeoDisenio(db::Database& base) {
    return filasDisenio(base.prepare(QStringLiteral(
        "SELECT Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato FROM tmpImportacion ORDER BY Orden")));
}

QVector<FilaDisenio> LeoDisenio(db::Database& base, const QString& tipo) {
    db::Statement st = base.prepare(QStringLiteral(
        "SELECT Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato FROM DisenioImportacion "
        "WHERE Tipo = ?1 ORDER BY Orden"));
    st.bind(1, tipo);
    return filasDisenio(std::move(st));
}

void GuardoRango(db::Database& base, const FilaDisenio& fila, std::optional<qint64> desde, std::optional<qint64> hasta) {
    base.run(QStringLiteral("UPDATE tmpImportacion SET Desde = ?1, Hasta = ?2 WHERE Tipo = ?3 AND Orden = ?4"),
             {comoValor(desde), comoValor(hasta), fila.tipo, fila.orden});
}

ResultadoValidacion GraboDisenio(db::Database& base) {
    QVector<RangoCampo> rangos;
    // Only the ranges are checked, in field order.
    for (const FilaDisenio& f : LeoDisenio(base)) rangos << RangoCampo{f.desde, f.hasta};
    if (const auto falla = VerificoDisenio(rangos))
        return Rechazo{*falla, QStringLiteral("ERROR"), {}, shell::Icono::Error};
    // This engine has no UPDATE ... FROM: the join is written as correlated subqueries.
    base.execute(QStringLiteral(
        "UPDATE DisenioImportacion SET "
        "Desde = (SELECT t.Desde FROM tmpImportacion t WHERE t.Tipo = DisenioImportacion.Tipo "
        "AND t.Orden = DisenioImportacion.Orden), "
        "Hasta = (SELECT t.Hasta FROM tmpImportacion t WHERE t.Tipo = DisenioImportacion.Tipo "
        "AND t.Orden = DisenioImportacion.Orden) "
        "WHERE EXISTS (SELECT 1 FROM tmpImportacion t WHERE t.Tipo = DisenioImportacion.Tipo "
        "AND t.Orden = DisenioImportacion.Orden)"));
    // Without the EXISTS clause, rows that have no match in the copy would get NULL from the
    // subqueries; with it they are left as they were.
    return std::nullopt;
}

Posiciones LeoPosiciones(db::Database& base) {
    Posiciones posiciones;
    // A field with no start gets 0, which CortePorPosiciones reads as a field outside the line.
    for (const FilaDisenio& f : LeoDisenio(base)) posiciones << PosicionCampo{f.desde.value_or(0), f.longitudCampo()};
    return posiciones;
}
