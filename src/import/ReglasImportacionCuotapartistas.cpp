/*
 * Checks one unit-holder line and returns its messages in rule order; the list is empty when the
 * line passes. The fund number in field 1 must be numeric and among the declaration's funds. Then
 * come the shared document rules with no informant comparison, the shared name and address rules,
 * and the units and valuation rules.
 */
#include "import/ReglasImportacionCuotapartistas.h"

#include "import/CamposTexto.h"
#include "import/ReferenciaImportacion.h"
#include "import/ReglasDocumentoImportado.h"
#include "import/ReglasDomicilioImportado.h"

using namespace campo;

QStringList ValidoLineaCuotapartista(const Campos& f, const ReferenciaImportacion& referencia,
                                     const QSet<double>& fondos) {
    QStringList errores;
    const QStringView fondo = f.at(0);
    // Non-numeric text skips the known-fund test and gets only the generic message on the next
    // line.
    if (Numerico(fondo) && !fondos.contains(Valor(fondo)))
        errores << QStringLiteral("N° DE FONDO(") + fondo.toString() +
                       QStringLiteral("): NO HA SIDO DADO DE ALTA, CARGUELO MANUALMENTE POR LA PANTALLA 'DENOMINACION'.");
    if (!Numerico(fondo)) errores << QStringLiteral("NRO DE FONDO: EL VALOR ES ERRONEO.");
    ValidoDocumentoImportado(f.at(1), f.at(2), f.at(3), referencia.tiposDocumento, std::nullopt, errores);
    // Fields 5 to 7 are name, street and number, and fields 13 to 15 are postal code, province and
    // locality; fields 8 to 12 are not consulted.
    ValidoDomicilioImportado({f.at(4), f.at(5), f.at(6), f.at(12), f.at(13), f.at(14)}, referencia.provincias, errores);
    // Units must be numeric and above zero, while valuation only has to be numeric, so a valuation
    // of 0 passes.
    if (!Numerico(f.at(15)) || Valor(f.at(15)) <= 0) errores << QStringLiteral("CANTIDAD DE CUOTAS PARTE: EL VALOR ES ERRONEO.");
    if (!Numerico(f.at(16))) errores << QStringLiteral("VALUACION: EL VALOR ES ERRONEO.");
    return errores;
}
