#include "generation/Totales.h"

#include <QList>

#include "db/Database.h"
#include "generation/Campos.h"

namespace generation {

namespace {

// count(*) and the sums of the columns, a null sum read as 0.
QList<double> cuentoYSumo(db::Database& base, const QString& tabla, const QStringList& columnas, double cuit,
                          double periodo) {
    QStringList sumas{QStringLiteral("count(*)")};
    for (const QString& c : columnas) sumas << QStringLiteral("total(%1)").arg(db::Database::quoted(c));
    db::Statement st = base.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CUIT = ?1 AND PeriodoInformado = ?2")
                                        .arg(sumas.join(QStringLiteral(", ")), db::Database::quoted(tabla)));
    st.bind(1, cuit).bind(2, periodo);
    QList<double> valores;
    if (!st.next()) return QList<double>(columnas.size() + 1, 0.0);
    for (int i = 0; i <= columnas.size(); ++i) valores << st.value(i).toDouble();
    return valores;
}

}  // namespace

QString MuestroCantidad(qint64 cantidad) { return QString::number(cantidad).rightJustified(6, QLatin1Char('0')); }

QString MuestroTotal(double suma) { return TextoNumero(suma).right(15); }

DatosGeneracion TotalesPartSoc(db::Database& base, double cuit, double periodo) {
    const QStringList tenencia{QStringLiteral("CantidadAcciones"), QStringLiteral("ValorNominal"),
                               QStringLiteral("SaldoAcreedores"), QStringLiteral("Valuacion")};
    const QList<double> titulares = cuentoYSumo(base, QStringLiteral("Titulares"), tenencia, cuit, periodo);
    const QList<double> globales = cuentoYSumo(base, QStringLiteral("DatosGlobal"), tenencia, cuit, periodo);
    const QList<double> directores = cuentoYSumo(base, QStringLiteral("Directores"), {}, cuit, periodo);
    const QList<double> fondos = cuentoYSumo(base, QStringLiteral("Fondo"), {}, cuit, periodo);
    const QList<double> cuotapartistas = cuentoYSumo(
        base, QStringLiteral("FonInvTitulares"), {QStringLiteral("CuotaParte"), QStringLiteral("ValorNominal")}, cuit,
        periodo);
    DatosGeneracion d;
    d.cantTitulares = MuestroCantidad(static_cast<qint64>(titulares[0]));
    d.cantDirectores = MuestroCantidad(static_cast<qint64>(directores[0]));
    d.cantDatosGlobales = MuestroCantidad(static_cast<qint64>(globales[0]));
    d.cantFondos = MuestroCantidad(static_cast<qint64>(fondos[0]));
    d.cantCuotapartistas = MuestroCantidad(static_cast<qint64>(cuotapartistas[0]));
    d.totalAcciones = MuestroTotal(titulares[1] + globales[1]);
    d.totalValorNominal = MuestroTotal(titulares[2] + globales[2]);
    d.totalSaldoAcreedores = MuestroTotal(titulares[3] + globales[3]);
    d.totalValuacion = MuestroTotal(titulares[4] + globales[4]);
    d.totalCuotaParte = MuestroTotal(cuotapartistas[1]);
    d.totalValorNominalFondos = MuestroTotal(cuotapartistas[2]);
    return d;
}

DatosGeneracion TotalesFundaciones(db::Database& base, double cuit, double periodo) {
    const QList<double> f =
        cuentoYSumo(base, QStringLiteral("Fundaciones"),
                    {QStringLiteral("PatrimonioNeto"), QStringLiteral("PNActividadExenta"),
                     QStringLiteral("TotalesAnuales"), QStringLiteral("TAActividadExenta")},
                    cuit, periodo);
    DatosGeneracion d;
    d.cantFundaciones = QString::number(static_cast<qint64>(f[0]));
    // Only the shareholding screen cuts its totals to 15 characters.
    d.totalPatrimonioNeto = TextoNumero(f[1]);
    d.totalPNActividadExenta = TextoNumero(f[2]);
    d.totalesAnuales = TextoNumero(f[3]);
    d.totalTAActividadExenta = TextoNumero(f[4]);
    return d;
}

}  // namespace generation
