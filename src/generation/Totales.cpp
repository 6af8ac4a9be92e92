/*
 * Turns a read summary of one declaration into the strings the generation screens show: counts
 * padded to six digits and sums as decimal text. Each kind has two overloads, one over a summary
 * already read and one that first reads it with ResumoPartSoc or ResumoFundaciones and then
 * formats it.
 */
#include "generation/Totales.h"

#include "generation/Campos.h"

namespace generation {

// Pads on the left with zeros to six characters, so 42 gives "000042". A longer number is not cut,
// because rightJustified keeps the whole string unless told to truncate.
QString MuestroCantidad(qint64 cantidad) { return QString::number(cantidad).rightJustified(6, QLatin1Char('0')); }

QString MuestroTotal(double suma) { return TextoNumero(suma).right(15); }

DatosGeneracion TotalesPartSoc(const ResumenPartSoc& r) {
    const QList<double>& titulares = r.titulares.sumas;
    const QList<double>& globales = r.globales.sumas;
    DatosGeneracion d;
    d.cantTitulares = MuestroCantidad(r.titulares.filas);
    d.cantDirectores = MuestroCantidad(r.directores.filas);
    d.cantDatosGlobales = MuestroCantidad(r.globales.filas);
    d.cantFondos = MuestroCantidad(r.fondos.filas);
    d.cantCuotapartistas = MuestroCantidad(r.cuotapartistas.filas);
    // The sums are read by position, so titulares and globales must each hold at least four.
    // Positions 0 to 3 add the shareholding totals of both tables together.
    d.totalAcciones = MuestroTotal(titulares[0] + globales[0]);
    d.totalValorNominal = MuestroTotal(titulares[1] + globales[1]);
    d.totalSaldoAcreedores = MuestroTotal(titulares[2] + globales[2]);
    d.totalValuacion = MuestroTotal(titulares[3] + globales[3]);
    // The unit-holder totals come from cuotapartistas alone, positions 0 and 1.
    d.totalCuotaParte = MuestroTotal(r.cuotapartistas.sumas[0]);
    d.totalValorNominalFondos = MuestroTotal(r.cuotapartistas.sumas[1]);
    return d;
}

DatosGeneracion TotalesPartSoc(db::Database& base, double cuit, double periodo) {
    return TotalesPartSoc(ResumoPartSoc(base, cuit, periodo));
}

DatosGeneracion TotalesFundaciones(const ResumenFundaciones& r) {
    const QList<double>& f = r.fundaciones.sumas;
    DatosGeneracion d;
    d.cantFundaciones = QString::number(r.fundaciones.filas);
    // Only the shareholding screen cuts its totals to 15 characters.
    d.totalPatrimonioNeto = TextoNumero(f[0]);
    d.totalPNActividadExenta = TextoNumero(f[1]);
    d.totalesAnuales = TextoNumero(f[2]);
    d.totalTAActividadExenta = TextoNumero(f[3]);
    return d;
}

DatosGeneracion TotalesFundaciones(db::Database& base, double cuit, double periodo) {
    return TotalesFundaciones(ResumoFundaciones(base, cuit, periodo));
}

}  // namespace generation
