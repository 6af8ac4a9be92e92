/*
 * Acceptance checks of the representatives screen. acepto runs the address, CUIT control,
 * document, character, mandate date and duplicate checks in that order and returns the first
 * refusal, which names the control to focus. Each step reads ValoresRepresentante and the injected
 * dependencies; documento alone writes to v, clearing a number of value 0 or below. Later steps
 * rely on earlier ones, so duplicado dereferences the document type that documento has already
 * required.
 */
#include "entry/ReglasRepresentante.h"

#include <utility>

#include "db/Rutinas.h"
#include "entry/FechasMandato.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");
// Titles only a duplicate refused while adding; every other refusal, including a duplicate while
// modifying, uses kTitulo.
const QString kTituloDuplicadoAlta = QStringLiteral(" ERROR!!! ");

const QString kMsgSinNombre =
    QStringLiteral("El Apellido y Nombre o Denominación del informado deben ser ingresados.");
const QString kMsgSinCalle = QStringLiteral("La Calle del domicilio del informado debe ser ingresada.");
const QString kMsgSinNumero = QStringLiteral("El Número de la calle debe ser ingresado.");
const QString kMsgSinCodPost = QStringLiteral("Debe informar el Código Postal.");
const QString kMsgSinProvincia = QStringLiteral("Debe designar una Provincia.");
const QString kMsgCodPostIncorrecto = QStringLiteral("El Código Postal es Incorrecto.");
const QString kMsgSinLocalidad = QStringLiteral("La Localidad debe ser ingresada.");
const QString kMsgNoEsFisica =
    QStringLiteral("Para este Tipo de Documento debe designar un N° de Documento de Persona Física.");
const QString kMsgSinTipoDoc = QStringLiteral("Debe seleccionar un Tipo de Documento de la Tabla.");
const QString kMsgSinNroDoc = QStringLiteral(" Debe ingresar el Número de Documento");
const QString kMsgNroDocInvalido = QStringLiteral(" El Número de documento no es válido ");
const QString kMsgSinPais = QStringLiteral(" Debe ingresar el nombre del PAIS ");
const QString kMsgSinCaracter = QStringLiteral("Debe seleccionar el Código de Carácter de la Tabla.");
const QString kMsgSinFecha = QStringLiteral("Debe ingresar la Fecha de Mandato");
const QString kMsgFechaPosteriorPeriodo =
    QStringLiteral("La Fecha inicio de Mandato no puede ser mayor a la del período.");
const QString kMsgFechaPosteriorHoy = QStringLiteral("La Fecha de inicio de Mandato no puede ser mayor a la actual.");
const QString kMsgDuplicado = QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados");

Rechazo rechazo(const QString& mensaje, const char* foco) {
    return Rechazo{mensaje, kTitulo, QString::fromLatin1(foco)};
}

// Representatives are people: a CUIT beginning 3, 55 or 51 or a CUIL beginning 3 or 5 is not
// a person's number. A CDI is not judged by its prefix.
bool noEsDePersonaFisica(int tipo, const QString& cuit) {
    const int d1 = PrimerDigito(cuit);
    const int d12 = DosPrimerosDigitos(cuit);
    if (tipo == kDocCuil) return d1 == 3 || d1 == 5;
    // Example: a CUIT "30...", "55..." or "51..." is refused and "20..." passes; any type other
    // than CUIL or CUIT gives false.
    if (tipo == kDocCuit) return d1 == 3 || d12 == 55 || d12 == 51;
    return false;
}

}  // namespace

QDate FechaMandato(const QString& texto) { return LeoFecha(texto); }

ReglasRepresentante::ReglasRepresentante(DependenciasRepresentante dependencias) : dep_(std::move(dependencias)) {}

ResultadoValidacion ReglasRepresentante::acepto(ValoresRepresentante& v) const {
    // The first refusal ends the checks, so a missing document type is reported only after the
    // address and the CUIT control pass.
    if (auto r = domicilio(v)) return r;
    if (auto r = cuitDelControl(v)) return r;
    if (auto r = documento(v)) return r;
    if (!v.caracter) return rechazo(kMsgSinCaracter, "cmbCodCara");
    if (auto r = mandato(v)) return r;
    return duplicado(v);
}

// The postal code is asked for before the province: a province must be chosen for the
// first rule to apply at all.
ResultadoValidacion ReglasRepresentante::domicilio(const ValoresRepresentante& v) const {
    if (EnBlanco(v.apellidoyNombre)) return rechazo(kMsgSinNombre, "txtApynom");
    if (EnBlanco(v.calle)) return rechazo(kMsgSinCalle, "TxtCalle");
    if (EnBlanco(v.numero)) return rechazo(kMsgSinNumero, "TxtNumero");
    const QString codigo = v.codPost.trimmed();
    // With no province chosen this test is skipped, so the province message comes before the
    // postal code one.
    if (v.provincia && *v.provincia != kProvExterior && codigo.isEmpty()) return rechazo(kMsgSinCodPost, "TxtCodPost");
    if (!v.provincia) return rechazo(kMsgSinProvincia, "CmbProv");
    const int provincia = *v.provincia;
    if (provincia != kProvExterior)
        if (const std::optional<QString> m = RechazoCodPostNumerico(provincia, codigo)) return rechazo(*m, "TxtCodPost");
    if (provincia == kProvCapitalFederal)
        if (const std::optional<QString> m = RechazoNumeroCapital(v.numero)) return rechazo(*m, "TxtNumero");
    // An unset verifier refuses every postal code outside province 99. The verifier receives the
    // province as two digits, so province 2 is passed as "02".
    if (provincia != kProvExterior &&
        (!dep_.verificoCodPost || !dep_.verificoCodPost(TextoProvincia(provincia), codigo)))
        return rechazo(kMsgCodPostIncorrecto, "TxtCodPost");
    // The locality is checked last, after every postal code rule.
    if (EnBlanco(v.localidad)) return rechazo(kMsgSinLocalidad, "TxtLocal");
    return std::nullopt;
}

ResultadoValidacion ReglasRepresentante::cuitDelControl(const ValoresRepresentante& v) const {
    // With no type chosen this step passes, and documento then refuses the missing type.
    if (!v.tipoDocumento || CampoParaTipo(*v.tipoDocumento) != CampoDocumento::Cuit) return std::nullopt;
    const QString cuit = v.cuit.trimmed();
    if (auto r = ReglaCuitDelInformado(v.tipoDocumento, cuit, dep_.informanteCuit, QStringLiteral("txtCUIT"))) return r;
    // This runs after the informant check and before the check digit, so a CUIT such as "30..." is
    // refused as not a person's number without asking the verifier.
    if (noEsDePersonaFisica(*v.tipoDocumento, cuit)) return rechazo(kMsgNoEsFisica, "txtCUIT");
    return ReglaDigitoCuit(v.tipoDocumento, cuit, dep_.verificoCuit, MensajesCuit::Representantes,
                           QStringLiteral("txtCUIT"));
}

// A number of value 0 is wiped so that it is typed again.
ResultadoValidacion ReglasRepresentante::documento(ValoresRepresentante& v) const {
    if (!v.tipoDocumento) return rechazo(kMsgSinTipoDoc, "cmbDocumento");
    const CampoDocumento campo = CampoParaTipo(*v.tipoDocumento);
    // CUIT-type documents skip these tests because their number lives in txtCUIT, which
    // cuitDelControl already judged.
    if (campo != CampoDocumento::Cuit) {
        if (EnBlanco(v.nroDoc)) return rechazo(kMsgSinNroDoc, "txtNrodoc");
        // Any leading value of 0 or below is refused, and the text is cleared in v.
        if (leadingNumber(v.nroDoc) <= 0) {
            v.nroDoc.clear();
            return rechazo(kMsgNroDocInvalido, "txtNrodoc");
        }
    }
    // Only types whose field is NumeroYPais need the country.
    if (campo == CampoDocumento::NumeroYPais && EnBlanco(v.pais)) return rechazo(kMsgSinPais, "txtPais");
    return std::nullopt;
}

ResultadoValidacion ReglasRepresentante::mandato(const ValoresRepresentante& v) const {
    // ReglaFechaIngresada decides first whether a date was typed. Only after that is the year
    // compared with the period, and then the whole date with today.
    if (auto r = ReglaFechaIngresada(v.fecha, {QStringLiteral("Fecha de Mandato"), QStringLiteral("txtfecha"), kMsgSinFecha}))
        return r;
    const QDate fecha = FechaMandato(v.fecha);
    // Only the year is compared: a date in the year periodo passes wherever it falls in that year,
    // while one in periodo + 1 is refused.
    if (fecha.year() > dep_.periodo) return rechazo(kMsgFechaPosteriorPeriodo, "txtfecha");
    if (fecha > dep_.hoy) return rechazo(kMsgFechaPosteriorHoy, "txtfecha");
    return std::nullopt;
}

ResultadoValidacion ReglasRepresentante::duplicado(const ValoresRepresentante& v) const {
    // The type is dereferenced without a test because acepto reaches this step only after
    // documento has refused a missing type.
    const bool esCuit = CampoParaTipo(*v.tipoDocumento) == CampoDocumento::Cuit;
    const QString numero = (esCuit ? v.cuit : v.nroDoc).trimmed();
    // Repeatable CUIT-type numbers and an unset lookup both skip the search.
    if (DocumentoRepetible(v.tipoDocumento, numero) || !dep_.existeDocumento) return std::nullopt;
    const bool modificando = v.modo == ModoCarga::Modificacion;
    // While modifying, the edited row is left out so that it cannot match itself; while adding,
    // every row counts.
    const std::optional<qint64> excepto = modificando ? v.filaActual : std::nullopt;
    if (!dep_.existeDocumento(*v.tipoDocumento, leadingNumber(numero), excepto)) return std::nullopt;
    return Rechazo{kMsgDuplicado, modificando ? kTitulo : kTituloDuplicadoAlta, QStringLiteral("cmbDocumento")};
}
