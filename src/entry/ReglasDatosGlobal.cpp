/*
 * Checks the global holdings edit area. cantidades first checks the shares-and-percentage pair
 * against the company's mark. Then nominal value, valuation and creditors' balance must each be
 * more than blank or a lone hyphen. The first failing check returns a Rechazo naming its control
 * as focus, titled either "ERROR" or " ERROR!!! ".
 */
#include "entry/ReglasDatosGlobal.h"

#include "db/Rutinas.h"
#include "entry/ReglasPersona.h"
#include "entry/ReglasTitulares.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");
const QString kTituloAdmirado = QStringLiteral(" ERROR!!! ");

const QString kMsgSinAcciones = QStringLiteral(" Debe ingresar la Cantidad de Acciones ");
// This message is used both when neither field is filled and when both are zero.
const QString kMsgSinCantidades = QStringLiteral("Debe ingresar datos en el campo CANTIDAD DE ACCIONES ") +
                                  QStringLiteral("o en PORCENTAJE DE PARTICIPACION.");
const QString kMsgNoEsSca = QStringLiteral(" No es una S.C.A.; No puede ingresar datos en CANTIDAD de ACCIONES y") +
                            QStringLiteral("\n") +
                            QStringLiteral(" PORCENTAJE de PARTICIPACION en un mismo registro.");
const QString kMsgPorcentajeMayor = QStringLiteral("El PORCENTAJE de PARTICIPACION no puede ser > a 100,00.");
const QString kMsgSinPorcentaje = QStringLiteral("Debe ingresar datos en PORCENTAJE de PARTICIPACION.");
const QString kMsgSinValorNominal = QStringLiteral("Debe ingresar el VALOR NOMINAL.");
const QString kMsgSinValuacion = QStringLiteral("Debe ingresar la VALUACION.");
const QString kMsgSinSaldo = QStringLiteral(" Debe ingresar el SALDO de ACREEDORES ");

const char* const kFocoAcciones = "txtcantaccio";
const char* const kFocoPorcentaje = "TxtPorcPart";

Rechazo rechazo(const QString& mensaje, const QString& titulo, const char* foco) {
    return Rechazo{mensaje, titulo, QString::fromLatin1(foco)};
}

// Shares and percentage: at least one of them, both only for an S.C.A., never above 100.00.
ResultadoValidacion cantidades(const ValoresDatosGlobal& v, const QString& marcaSociedad) {
    const bool hayA = !EnBlanco(v.cantidadAcciones);
    const bool hayP = !EnBlanco(v.porcentaje);
    const double a = leadingNumber(v.cantidadAcciones);
    // The percentage is read with the screen's decimal separator, so "50,00" and "50.00" each
    // parse under their own locale.
    const double p = ValorPorcentaje(v.porcentaje, v.separadorDecimal);
    // Shares typed as 0 with no percentage get their own message and title.
    if (hayA && a == 0 && !hayP) return rechazo(kMsgSinAcciones, kTituloAdmirado, kFocoAcciones);
    if (hayA && hayP) {
        // When both fields are filled, both zero is refused. Both non-zero is allowed only when
        // the mark is not "N", and then capped at 100. One zero and one non-zero falls through to
        // the tests below.
        if (a == 0 && p == 0) return rechazo(kMsgSinCantidades, kTitulo, kFocoAcciones);
        if (a != 0 && p != 0) {
            if (marcaSociedad == QLatin1String("N")) return rechazo(kMsgNoEsSca, kTitulo, kFocoAcciones);
            if (p > 100) return rechazo(kMsgPorcentajeMayor, kTitulo, kFocoPorcentaje);
        }
    }
    // Two empty fields are refused, with focus on the shares.
    if (!hayA && !hayP) return rechazo(kMsgSinCantidades, kTitulo, kFocoAcciones);
    // A percentage alone must be non-zero.
    if (!hayA && p == 0) return rechazo(kMsgSinPorcentaje, kTitulo, kFocoPorcentaje);
    // Shares "0" with percentage "150,00" is refused here. Shares "10" with percentage "0,00"
    // passes every test and is accepted.
    if (((!hayA && hayP) || (hayA && a == 0 && p > 0)) && p > 100)
        return rechazo(kMsgPorcentajeMayor, kTitulo, kFocoPorcentaje);
    return std::nullopt;
}

}  // namespace

ResultadoValidacion ReglasDatosGlobal(const ValoresDatosGlobal& v, const QString& marcaSociedad) {
    if (auto r = cantidades(v, marcaSociedad)) return r;
    // The three amounts are tested in this order; a value of 0 counts as present.
    if (ImporteFaltante(v.valorNominal)) return rechazo(kMsgSinValorNominal, kTituloAdmirado, "TxtValorNominal");
    if (ImporteFaltante(v.valuacion)) return rechazo(kMsgSinValuacion, kTituloAdmirado, "txtpat");
    if (ImporteFaltante(v.saldoAcreedores)) return rechazo(kMsgSinSaldo, kTituloAdmirado, "txtacre");
    return std::nullopt;
}
