/*
 * Checks a unit-holder row when it is accepted. acepto runs documento, domicilio, importes and
 * duplicado in that order and returns the first Rechazo. The document type decides whether the
 * number comes from nroDoc or from the CUIT control, and type 94 also asks for a country. The
 * postal-code, CUIT check-digit and existing-document lookups come from DependenciasCuotapartista.
 */
#include "entry/ReglasCuotapartista.h"

#include <utility>

#include "db/Rutinas.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");
// The amount and duplicate refusals carry this title instead of plain "ERROR".
const QString kTituloImportes = QStringLiteral(" ERROR!!! ");

Rechazo rechazo(const QString& mensaje, const char* foco, const QString& titulo = kTitulo) {
    return Rechazo{mensaje, titulo, QString::fromLatin1(foco)};
}

}  // namespace

bool MuestraCuit(const ValoresCuotapartista& v) { return EsDocumentoCuit(v.tipoDocumento); }
bool MuestraPais(const ValoresCuotapartista& v) { return v.tipoDocumento == 94; }

// The CUIT control is used for CUIT-type documents and nroDoc for the rest, trimmed.
QString TextoNumeroDocumento(const ValoresCuotapartista& v) { return (MuestraCuit(v) ? v.cuit : v.nroDoc).trimmed(); }

ReglasCuotapartista::ReglasCuotapartista(DependenciasCuotapartista dependencias) : dep_(std::move(dependencias)) {}

ResultadoValidacion ReglasCuotapartista::acepto(ValoresCuotapartista& v) const {
    // documento must run before duplicado, which dereferences tipoDocumento; documento has already
    // refused it when empty.
    if (auto r = documento(v)) return r;
    if (auto r = domicilio(v)) return r;
    if (auto r = importes(v)) return r;
    return duplicado(v);
}

// The holder's own CUIT is not refused: a fund's informant may hold units of it.
ResultadoValidacion ReglasCuotapartista::documento(ValoresCuotapartista& v) const {
    if (!v.tipoDocumento) return rechazo(QStringLiteral("Debe designar el TIPO de DOCUMENTO."), "cmbTipoDoc");
    // Only the control the type shows is checked; the other one's content is ignored.
    if (!MuestraCuit(v)) {
        const QString foco = QStringLiteral("txtNroDoc");
        if (auto r = ReglaNumeroDocumento(v.nroDoc, foco, foco)) return r;
    } else {
        const QString cuit = v.cuit.trimmed();
        // The CUIT must be numeric before the prefix and check-digit rules run, so the verifier
        // never sees a non-numeric text.
        if (!EsNumerico(cuit)) return rechazo(QStringLiteral("La CUIT del informado debe ser ingresada."), "TxtCUIT");
        if (auto r = ReglaPrefijoCuilOCuit51(v.tipoDocumento, cuit, QStringLiteral("TxtCUIT"))) return r;
        if (auto r = ReglaDigitoCuit(v.tipoDocumento, cuit, dep_.verificoCuit, MensajesCuit::Fondos,
                                     QStringLiteral("TxtCUIT")))
            return r;
    }
    // Only type 94 asks for the country, whichever number control it shows.
    if (MuestraPais(v) && EnBlanco(v.pais)) return rechazo(QStringLiteral(" Debe ingresar el nombre del PAIS "), "txtPais");
    return std::nullopt;
}

// Abroad (province 99) neither locality nor postal code is needed.
ResultadoValidacion ReglasCuotapartista::domicilio(const ValoresCuotapartista& v) const {
    if (auto r = ReglaNombreYDomicilio(v.apellidoyNombre, v.calle, v.numero, v.provincia, QStringLiteral("txtApyNom"),
                                       QStringLiteral("txtCalle")))
        return r;
    if (*v.provincia != 99 && EnBlanco(v.localidad))
        return rechazo(QStringLiteral("La Localidad debe ser ingresada."), "txtLocal");
    // The postal code follows the shared province rules and focuses TxtCodPost.
    return ReglaCodigoPostal(*v.provincia, v.codPost, dep_.verificoCodPost, QStringLiteral("TxtCodPost"));
}

ResultadoValidacion ReglasCuotapartista::importes(const ValoresCuotapartista& v) const {
    if (EnBlanco(v.cuotaParte)) return rechazo(QStringLiteral("Debe ingresar CANTIDAD CUOTA PARTE."), "TxtCuota", kTituloImportes);
    // Blank is tested first, then the value: "0" or "-3" units are refused.
    if (leadingNumber(v.cuotaParte) <= 0)
        return rechazo(QStringLiteral("CANTIDAD DE CUOTAS PARTE no puede ser igual ó menor a 0(cero)."), "TxtCuota",
                       kTituloImportes);
    // Valuation is only required to be present; a value of 0 is accepted.
    if (ImporteFaltante(v.valuacion)) return rechazo(QStringLiteral("Debe ingresar la VALUACION."), "TxtValor", kTituloImportes);
    return std::nullopt;
}

// Adding exempts every CUIT-type number beginning 5; modifying only those beginning 50 or 55.
ResultadoValidacion ReglasCuotapartista::duplicado(const ValoresCuotapartista& v) const {
    const QString numero = TextoNumeroDocumento(v);
    // When adding, type 80 with "52..." is exempt because its first digit is 5. Type 96 with
    // "52..." is not exempt, since it is not a CUIT type.
    const bool exento = v.modo == ModoCuotapartista::Alta ? MuestraCuit(v) && PrimerDigito(numero) == 5
                                                          : DocumentoRepetible(v.tipoDocumento, numero);
    // Without a lookup function nothing counts as a duplicate. The number is passed as the leading
    // number of its text.
    if (exento || !dep_.existeDocumento || !dep_.existeDocumento(*v.tipoDocumento, leadingNumber(numero)))
        return std::nullopt;
    // A duplicate sends the focus back to the document type combo.
    return rechazo(QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"), "cmbTipoDoc", kTituloImportes);
}
