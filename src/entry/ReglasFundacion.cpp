/*
 * Checks a foundation authority row when it is accepted. acepto runs importes, documento, cuit,
 * name, cargo, fechas and duplicado in that order and returns the first Rechazo. Some steps also
 * change v: they clear a refused negative amount or zero document number, and fill a blank exempt
 * amount with "0", so the caller should show v again. The dependencies supply the informant's
 * CUIT, the check-digit verifier, the existing-document lookup, the period year and today's date.
 */
#include "entry/ReglasFundacion.h"

#include <utility>

#include "db/Rutinas.h"
#include "entry/ReglasPersona.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");

Rechazo rechazo(const QString& mensaje, const char* foco, const QString& titulo = kTitulo) {
    return Rechazo{mensaje, titulo, QString::fromLatin1(foco)};
}

}  // namespace

bool MuestraCuit(const ValoresFundacion& v) { return EsDocumentoCuit(v.tipoDocumento); }
bool MuestraPais(const ValoresFundacion& v) { return v.tipoDocumento == 94; }

DocumentoFundacion DocumentoDe(const ValoresFundacion& v) {
    // With no type chosen the type is 0. The number is the leading number of the trimmed CUIT or
    // nroDoc text, whichever the type shows.
    return {v.tipoDocumento.value_or(0), leadingNumber((MuestraCuit(v) ? v.cuit : v.nroDoc).trimmed())};
}

ReglasFundacion::ReglasFundacion(DependenciasFundacion dependencias) : dep_(std::move(dependencias)) {}

// The amounts are checked before the document, so their refusal comes first even when the document
// is also wrong.
ResultadoValidacion ReglasFundacion::acepto(ValoresFundacion& v) const {
    if (auto r = importes(v)) return r;
    if (auto r = documento(v)) return r;
    if (auto r = cuit(v)) return r;
    if (EnBlanco(v.apellidoyNombre))
        return rechazo(QStringLiteral("El Apellido y Nombre o Denominación del informado deben ser ingresados."),
                       "txtApyNom");
    if (!v.cargo) return rechazo(QStringLiteral("Debe indicar la Denominación del Cargo."), "cmbDenominacionCargo");
    if (auto r = fechas(v)) return r;
    return duplicado(v);
}

// Only the row that will carry the amounts asks for them.
ResultadoValidacion ReglasFundacion::importes(ValoresFundacion& v) const {
    if (!v.importesPendientes) return std::nullopt;
    if (EnBlanco(v.totalesAnuales)) return rechazo(QStringLiteral("Ingrese el importe de Ingresos Totales Anuales."), "txtTA");
    if (leadingNumber(v.totalesAnuales) < 0) {
        // The negative amount is cleared so the field is shown empty while it has focus.
        v.totalesAnuales.clear();
        return rechazo(QStringLiteral("Los Ingresos Totales Anuales no pueden ser menor a cero."), "txtTA");
    }
    // A blank exempt amount becomes "0" and stays so in v even when no refusal follows.
    if (EnBlanco(v.taActividadExenta)) v.taActividadExenta = QStringLiteral("0");
    if (leadingNumber(v.taActividadExenta) < 0) {
        v.taActividadExenta.clear();
        return rechazo(QStringLiteral("Los Ingresos Totales Anuales Actividad Exenta no pueden ser menor a cero."),
                       "txtTAActividadExenta");
    }
    return std::nullopt;
}

ResultadoValidacion ReglasFundacion::documento(ValoresFundacion& v) const {
    if (!v.tipoDocumento) return rechazo(QStringLiteral("Debe designar el TIPO de DOCUMENTO."), "cmbTipoDoc");
    // CUIT-type documents are not checked here; cuit() does that.
    if (!MuestraCuit(v)) {
        if (EnBlanco(v.nroDoc)) return rechazo(QStringLiteral("Debe ingresar el Número de Documento"), "txtNroDoc");
        // A number such as "000" is cleared and refused.
        if (leadingNumber(v.nroDoc) == 0) {
            v.nroDoc.clear();
            return rechazo(QStringLiteral("El Número de documento no es válido "), "txtNroDoc");
        }
    }
    if (MuestraPais(v) && EnBlanco(v.pais)) return rechazo(QStringLiteral(" Debe ingresar el nombre del PAIS "), "txtPais");
    return std::nullopt;
}

ResultadoValidacion ReglasFundacion::cuit(const ValoresFundacion& v) const {
    if (!MuestraCuit(v)) return std::nullopt;
    const QString cuit = v.cuit.trimmed();
    const QString foco = QStringLiteral("TxtCUIT");
    // The order is the informant's own CUIT rule, then the prefix rule, then the check digit, each
    // focusing TxtCUIT.
    if (auto r = ReglaCuitDelInformado(v.tipoDocumento, cuit, dep_.informanteCuit, foco)) return r;
    if (auto r = ReglaPrefijoCuilOCuit51(v.tipoDocumento, cuit, foco)) return r;
    return ReglaDigitoCuit(v.tipoDocumento, cuit, dep_.verificoCuit, MensajesCuit::Fundaciones, foco);
}

// A half or impossible date is never stored: each date field is refused as not valid.
ResultadoValidacion ReglasFundacion::fechas(const ValoresFundacion& v) const {
    const FechasMandato& f = v.fechas;
    if (auto r = ReglaFechaIngresada(f.inicio, {QStringLiteral("Fecha de Inicio de la Función"),
                                                QStringLiteral("txtFechaInicio"),
                                                QStringLiteral("La Fecha de Inicio de la Función debe ser ingresada.")}))
        return r;
    // The start date is only parsed after ReglaFechaIngresada has accepted it.
    const QDate inicio = LeoFecha(f.inicio);
    // A start in any year after dep_.periodo is refused.
    if (inicio.year() > dep_.periodo)
        return rechazo(QStringLiteral("La Fecha Inicio no puede ser mayor a la del Período que informa."),
                       "txtFechaInicio");
    // When dep_.hoy is not a valid date, the test against today is skipped.
    if (dep_.hoy.isValid() && inicio > dep_.hoy)
        return rechazo(QStringLiteral("La Fecha Inicio no puede ser mayor a la fecha actual."), "txtFechaInicio");
    if (auto r = ReglaFechaIngresada(f.cese, {QStringLiteral("Fecha de Cese de la Función"), QStringLiteral("txtFechaCese"), {}}))
        return r;
    const QDate cese = LeoFecha(f.cese);
    // When the cease date does not parse to a valid QDate, the order and term tests are skipped
    // and the dates are accepted.
    if (!cese.isValid()) return std::nullopt;
    if (cese < inicio)
        return rechazo(QStringLiteral("La Fecha de Cese de la Función no puede ser anterior a la de Inicio."),
                       "txtFechaCese");
    const double termino = leadingNumber(f.termino);
    // A blank or zero term is not compared. Any other value must equal TerminoEsperado for the two
    // dates.
    if (!EnBlanco(f.termino) && termino != 0 && termino != TerminoEsperado(inicio, cese))
        return rechazo(QStringLiteral("No coincide la cantidad de Meses que indica en Término del\n Mandato con la "
                                      "diferencia entre la Fecha de Inicio de Mandato\n y la Fecha de Cese del Mandato."),
                       "txtTermino");
    return std::nullopt;
}

// A row being modified is tested only when its document changed.
ResultadoValidacion ReglasFundacion::duplicado(const ValoresFundacion& v) const {
    const DocumentoFundacion doc = DocumentoDe(v);
    // Numbers that DocumentoRepetible allows to repeat skip the lookup.
    if (DocumentoRepetible(v.tipoDocumento, (MuestraCuit(v) ? v.cuit : v.nroDoc).trimmed())) return std::nullopt;
    // A modified row whose type and parsed number are unchanged is not looked up, so it cannot be
    // counted against itself.
    if (v.modo == ModoFundacion::Modificacion && v.documentoOriginal && v.documentoOriginal->tipo == doc.tipo &&
        v.documentoOriginal->numero == doc.numero)
        return std::nullopt;
    // Without a lookup function nothing counts as a duplicate.
    if (!dep_.existeDocumento || !dep_.existeDocumento(doc.tipo, doc.numero)) return std::nullopt;
    return rechazo(QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"), "cmbTipoDoc",
                   QStringLiteral(" ERROR!!! "));
}
