/*
 * Reads what the checks and screens need of one declaration, chosen by CUIT and period: each
 * table's row count, whether any row holds a value below zero, and the sums of chosen columns.
 * Each table takes one aggregate SELECT, built by leoResumen over the span BuscoTramo finds and
 * read back by position in resumenDe. The below-zero condition comes from the schema's columns for
 * the process. The fund groups come either from extra columns of the unit holders' aggregate or
 * from ResumoGruposFondo's recursive seeks; both count them the same way.
 */
#include "generation/Resumen.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "generation/Recorrido.h"

namespace generation {

namespace {

// ?1 takes the CUIT and ?2 the period; every query here binds them in that order.
const QString kDelPeriodo = QStringLiteral(" WHERE CUIT = ?1 AND PeriodoInformado = ?2");

// count(*), whether a value is refused, the sums, then whatever `extra` adds; a table whose
// process has no negative check (Fondo) reads 0 there. The rows are read in storage order.
db::Statement leoResumen(db::Database& base, const QString& tabla, const QString& proceso, const QStringList& sumas,
                         const QStringList& extra, double cuit, double periodo) {
    // The result's columns keep fixed places: 0 the count, 1 the below-zero flag, 2 onward the
    // sums, then `extra`. With two sums, the first extra column is 4. max over the condition gives
    // 1 when some row matches, and ifnull gives 0 when there are no rows.
    QStringList columnas{QStringLiteral("count(*)"),
                         proceso.isEmpty() ? QStringLiteral("0")
                                           : QStringLiteral("ifnull(max(%1), 0)").arg(CondicionNegativo(proceso))};
    // total() answers 0.0, not null, over no rows, so an empty table sums to 0.
    for (const QString& c : sumas) columnas << QStringLiteral("total(%1)").arg(db::Database::quoted(c));
    columnas << extra;
    db::Statement st = base.prepare(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + DesdeTramo(tabla));
    BindoTramo(st, BuscoTramo(base, tabla, QString(), cuit, periodo), cuit, periodo);
    st.next();  // an aggregate always answers one row
    return st;
}

// `sumas` must equal the number of sum columns asked of leoResumen, or extra columns would be read
// as sums.
ResumenTabla resumenDe(const db::Statement& st, int sumas) {
    ResumenTabla r;
    r.filas = st.value(0).toLongLong();
    r.negativo = st.value(1).toLongLong() != 0;
    for (int i = 0; i < sumas; ++i) r.sumas << st.value(2 + i).toDouble();
    return r;
}

}  // namespace

qint64 CuentoCabeceras(db::Database& base, double cuit, double periodo) {
    return base.scalar(QStringLiteral("SELECT count(*) FROM Cabecera") + kDelPeriodo, {cuit, periodo}).toLongLong();
}

// DATOSGLOBAL shares the holders' sums. Any other process gets the empty list, so no sums are read
// for it.
const QStringList& SumasDeProceso(const QString& proceso) {
    static const QStringList tenencia{QStringLiteral("CantidadAcciones"), QStringLiteral("ValorNominal"),
                                      QStringLiteral("SaldoAcreedores"), QStringLiteral("Valuacion")};
    static const QStringList fondos{QStringLiteral("CuotaParte"), QStringLiteral("ValorNominal")};
    static const QStringList fundaciones{QStringLiteral("PatrimonioNeto"), QStringLiteral("PNActividadExenta"),
                                         QStringLiteral("TotalesAnuales"), QStringLiteral("TAActividadExenta")};
    static const QStringList ninguna;
    if (proceso == QLatin1String("TITULARES") || proceso == QLatin1String("DATOSGLOBAL")) return tenencia;
    if (proceso == QLatin1String("FONINVTITULARES")) return fondos;
    if (proceso == QLatin1String("FUNDACIONES")) return fundaciones;
    return ninguna;
}

QString TablaDeProceso(const QString& proceso) { return db::tableDef(proceso).name; }

// Every column that is not text is kept, CUIT and period included, except the two foundation
// amounts.
QStringList ColumnasNegativo(const QString& proceso) {
    QStringList columnas;
    for (const db::ColumnDef& c : db::tableDef(proceso).columns) {
        const QString nombre = c.name.toUpper();
        if (c.type == db::ColumnType::Text || nombre == QLatin1String("PATRIMONIONETO") ||
            nombre == QLatin1String("PNACTIVIDADEXENTA"))
            continue;
        columnas << c.name;
    }
    return columnas;
}

// Each column is quoted and compared with zero, and all are joined with OR: for columns A and B,
// ("A" < 0 OR "B" < 0) with the names quoted.
QString CondicionNegativo(const QString& proceso) {
    QStringList condiciones;
    for (const QString& c : ColumnasNegativo(proceso)) condiciones << QStringLiteral("%1 < 0").arg(db::Database::quoted(c));
    return QStringLiteral("(%1)").arg(condiciones.join(QStringLiteral(" OR ")));
}

ResumenPartSoc ResumoPartSoc(db::Database& base, double cuit, double periodo) {
    ResumenPartSoc r;
    r.cabeceras = CuentoCabeceras(base, cuit, periodo);
    // The unit holders go first: what stays in the page cache after them are the smaller tables,
    // which the writer reads first.
    const QStringList& sumasFondos = SumasDeProceso(QStringLiteral("FONINVTITULARES"));
    // Column 4 counts the distinct fund numbers, plus 1 when some holder has a null number,
    // because count(DISTINCT) skips nulls. Column 5 counts the distinct numbers that have a Fondo
    // row. For holders with 1, 1, 2 and null and a Fondo row for 1: 2 + 1 = 3 groups, 1 matched, 2
    // without a fund.
    const db::Statement cuotapartistas = leoResumen(
        base, QStringLiteral("FonInvTitulares"), QStringLiteral("FONINVTITULARES"), sumasFondos,
        {QStringLiteral("count(DISTINCT NroFondo) + ifnull(max(NroFondo IS NULL), 0)"),
         QStringLiteral("count(DISTINCT CASE WHEN NroFondo IN (SELECT Numero FROM Fondo") + kDelPeriodo +
             QStringLiteral(") THEN NroFondo END)")},
        cuit, periodo);
    r.cuotapartistas = resumenDe(cuotapartistas, sumasFondos.size());
    r.gruposFondo.grupos = cuotapartistas.value(4).toLongLong();
    r.gruposFondo.sinFondo = r.gruposFondo.grupos - cuotapartistas.value(5).toLongLong();
    // An empty process puts 0 in the below-zero column and no sums are asked for, so only the
    // count is read.
    r.fondos = resumenDe(leoResumen(base, QStringLiteral("Fondo"), QString(), {}, {}, cuit, periodo), 0);
    r.directores = ResumoTabla(base, QStringLiteral("DIRECTORES"), {}, cuit, periodo);
    r.globales = ResumoTabla(base, QStringLiteral("DATOSGLOBAL"), SumasDeProceso(QStringLiteral("TITULARES")), cuit, periodo);
    r.titulares = ResumoTabla(base, QStringLiteral("TITULARES"), SumasDeProceso(QStringLiteral("TITULARES")), cuit, periodo);
    return r;
}

ResumenTabla ResumoTabla(db::Database& base, const QString& proceso, const QStringList& sumas, double cuit,
                         double periodo) {
    return resumenDe(leoResumen(base, TablaDeProceso(proceso), proceso, sumas, {}, cuit, periodo), sumas.size());
}

// The recursion stops when no number is larger than the last one; that step yields a null, which
// count(nro) skips.
ResumenFondos ResumoGruposFondo(db::Database& base, double cuit, double periodo) {
    // Each step seeks the next fund number above the last one (numbers before texts, as the index
    // orders them); the unit holders without a number are one group more, with no fund.
    db::Statement st = base.prepare(QStringLiteral(
        "WITH RECURSIVE fondos(nro) AS ("
        " SELECT min(NroFondo) FROM FonInvTitulares WHERE CUIT = ?1 AND PeriodoInformado = ?2"
        " UNION ALL"
        " SELECT (SELECT min(t.NroFondo) FROM FonInvTitulares t"
        "         WHERE t.CUIT = ?1 AND t.PeriodoInformado = ?2 AND t.NroFondo > fondos.nro)"
        " FROM fondos WHERE fondos.nro IS NOT NULL) "
        "SELECT count(nro), count(CASE WHEN nro IN (SELECT Numero FROM Fondo WHERE CUIT = ?1 AND PeriodoInformado = ?2)"
        " THEN 1 END), EXISTS (SELECT 1 FROM FonInvTitulares WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND NroFondo IS NULL) "
        "FROM fondos"));
    st.bind(1, cuit).bind(2, periodo);
    ResumenFondos r;
    // Without a row the counts stay at zero.
    if (!st.next()) return r;
    // The null-number group is added once when EXISTS gives 1. For funds 1 and 2, a holder with no
    // number, and only fund 1 in Fondo: 2 + 1 = 3 groups, 3 − 1 = 2 without a fund.
    r.grupos = st.value(0).toLongLong() + st.value(2).toLongLong();
    r.sinFondo = r.grupos - st.value(1).toLongLong();
    return r;
}

ResumenFundaciones ResumoFundaciones(db::Database& base, double cuit, double periodo) {
    ResumenFundaciones r;
    r.cabeceras = CuentoCabeceras(base, cuit, periodo);
    r.fundaciones = ResumoTabla(base, QStringLiteral("FUNDACIONES"), SumasDeProceso(QStringLiteral("FUNDACIONES")),
                                cuit, periodo);
    return r;
}

}  // namespace generation
