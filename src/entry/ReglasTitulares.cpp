/*
 * Acceptance rules of the holders screen. VisibilidadDe derives which controls show from the
 * person type, the entity code and the document type, and most checks consult it. Hidden amounts
 * are cleared, only the shown document field is judged, and the country is required only for a
 * passport. acepto runs the steps in a fixed order and returns the first refusal. documento and
 * cantidades may change v, so the screen writes v back.
 */
#include "entry/ReglasTitulares.h"

#include <utility>

#include "db/Rutinas.h"
#include "entry/ReglasPersona.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");
const QString kTituloDuplicadoAlta = QStringLiteral(" ERROR!!! ");
// Line break inside a message box.
const QString kSalto = QStringLiteral("\n");

const QString kMsgSinPersona = QStringLiteral("Debe seleccionar el Tipo de Persona.");
const QString kMsgSinCaracter = QStringLiteral("Debe seleccionar el Código de Carácter de la Tabla.");
const QString kMsgSinEntidad = QStringLiteral("Debe seleccionar el Tipo de Entidad de la Tabla.");
const QString kMsgFisicaConJuridica =
    QStringLiteral("Ha seleccionado que es Persona Física y el N° de Documento es de Persona Jurídica.");
const QString kMsgJuridicaConFisica =
    QStringLiteral("Ha seleccionado que es Persona Jurídica y el N° de Documento es de Persona Física.");
const QString kMsgSinLocalidad = QStringLiteral("La localidad del informado debe ser ingresada.");
const QString kMsgSinTipoDoc = QStringLiteral("Debe designar el TIPO de DOCUMENTO.");
const QString kMsgSinPais = QStringLiteral(" Debe ingresar el nombre del PAIS ");
const QString kMsgSinCantidades = QStringLiteral("Debe ingresar datos en el campo CANTIDAD DE ACCIONES") + kSalto +
                                  QStringLiteral("ó en PORCENTAJE DE PARTICIPACION.");
const QString kMsgAccionesYPorcentaje = QStringLiteral("No puede ingresar datos en CANTIDAD de ACCIONES y") +
                                        kSalto + QStringLiteral(" PORC. de PARTICIPACION en un mismo registro.");
const QString kMsgPorcentajeMayor = QStringLiteral("El PORCENTAJE de PARTICIPACION no puede ser > a 100,00.");
const QString kMsgFisicaAmbas = QStringLiteral("No puede ingresar datos en el campo CANTIDAD DE ACCIONES") + kSalto +
                                QStringLiteral("y en PORCENTAJE DE PARTICIPACION, cunado es Persona Física.");
const QString kMsgSinAcciones = QStringLiteral("Debe ingresar la Cantidad de Acciones. ");
const QString kMsgSinPorcentaje = QStringLiteral("Debe ingresar datos en PORCENTAJE de PARTICIPACION.");
const QString kMsgSinValorNominal = QStringLiteral("Debe ingresar VALOR NOMINAL.");
const QString kMsgSinValuacion = QStringLiteral("Debe ingresar la VALUACION.");
const QString kMsgSinSaldo = QStringLiteral(" Debe ingresar el SALDO de ACREEDORES ");
const QString kMsgDuplicado = QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados");

Rechazo rechazo(const QString& mensaje, const char* foco) {
    return Rechazo{mensaje, kTitulo, QString::fromLatin1(foco)};
}

}  // namespace

VisibilidadTitular VisibilidadDe(const ValoresTitular& v) {
    VisibilidadTitular vis;
    // Fields not set in this function keep the values VisibilidadTitular starts with.
    vis.listasJuridica = v.tipoPersona == TipoPersona::Juridica;
    // Some kinds of entity report only shares, others only a percentage.
    if (vis.listasJuridica && v.caracter && v.entidad) {
        switch (*v.entidad) {
        case 19:
        case 35:
            vis.porcentaje = false;
            break;
        case 43:
        case 51:
        case 67:
        case 78:
            vis.cantidadAcciones = false;
            break;
        default:
            break;
        }
    }
    // An unset document type is not CUIT-type, so the number control shows and the country control
    // does not.
    vis.cuit = EsDocumentoCuit(v.tipoDocumento);
    vis.nroDoc = !vis.cuit;
    vis.pais = v.tipoDocumento == kDocPasaporte;
    return vis;
}

std::optional<int> RelacionDeCaracter(int codigoCaracter) {
    // The relation is the last digit of a code in 0..99. For example, 23 gives 3, 25 gives nullopt
    // because 5 is above 4, and 100 gives nullopt because it is out of range.
    const int relacion = codigoCaracter % 10;
    if (codigoCaracter < 0 || codigoCaracter > 99 || relacion < 1 || relacion > 4) return std::nullopt;
    return relacion;
}

QString TextoNumeroDocumento(const ValoresTitular& v) {
    // Reads whichever document field is shown, trimmed.
    return (VisibilidadDe(v).nroDoc ? v.nroDoc : v.cuit).trimmed();
}

double ValorPorcentaje(const QString& texto, QChar separadorDecimal) {
    QString t = texto.trimmed();
    // The given decimal separator becomes a point, then the longest prefix of digits with at most
    // one point is read. With ',' as separator, "12,5 %" gives 12.5, "1.2.3" gives 1.2, and "-5"
    // or an empty text gives 0.
    t.replace(separadorDecimal, QLatin1Char('.'));
    int fin = 0;
    bool punto = false;
    for (; fin < t.size(); ++fin) {
        const QChar c = t.at(fin);
        if (c == QLatin1Char('.') && !punto) punto = true;
        else if (!c.isDigit()) break;
    }
    return t.left(fin).toDouble();
}

ReglasTitulares::ReglasTitulares(DependenciasTitular dependencias) : dep_(std::move(dependencias)) {}

ResultadoValidacion ReglasTitulares::acepto(ValoresTitular& v) const {
    // The order sets which message the user sees first. codigoPostal dereferences the province,
    // which domicilio has already required, and duplicado dereferences the document type, which
    // documento has already required.
    if (auto r = personaYListas(v)) return r;
    if (auto r = prefijoCuit(v)) return r;
    if (auto r = domicilio(v)) return r;
    if (auto r = codigoPostal(v)) return r;
    if (EnBlanco(v.localidad)) return rechazo(kMsgSinLocalidad, "TxtLocal");
    if (auto r = documento(v)) return r;
    if (auto r = cuitDelControl(v)) return r;
    if (VisibilidadDe(v).pais && EnBlanco(v.pais)) return rechazo(kMsgSinPais, "txtpais");
    if (auto r = cantidades(v)) return r;
    if (auto r = importes(v)) return r;
    return duplicado(v);
}

// Person type first: every later CUIT rule depends on it.
ResultadoValidacion ReglasTitulares::personaYListas(const ValoresTitular& v) const {
    // A natural person needs neither the character nor the entity list.
    if (v.tipoPersona == TipoPersona::Ninguna) return rechazo(kMsgSinPersona, "Option1");
    if (v.tipoPersona == TipoPersona::Juridica) {
        if (!v.caracter) return rechazo(kMsgSinCaracter, "CmbCodCara");
        if (!v.entidad) return rechazo(kMsgSinEntidad, "CmbEntidad");
    }
    return std::nullopt;
}

// The CUIT's leading digits tell natural from legal persons.
ResultadoValidacion ReglasTitulares::prefijoCuit(const ValoresTitular& v) const {
    // An empty CUIT is left for cuitDelControl to refuse.
    if (!VisibilidadDe(v).cuit || v.cuit.isEmpty()) return std::nullopt;
    const int d1 = PrimerDigito(v.cuit);
    const int d12 = DosPrimerosDigitos(v.cuit);
    const bool fisica = v.tipoPersona == TipoPersona::Fisica;
    const bool esCuit = v.tipoDocumento == kDocCuit;
    // The shared CUIL and "51" rule runs first, so its message takes precedence over a person-type
    // mismatch.
    if (auto r = ReglaPrefijoCuilOCuit51(v.tipoDocumento, v.cuit, QStringLiteral("txtCUIT"))) return r;
    // With a first digit other than 5, a natural person with "30..." or "4..." is refused, a legal
    // person with "20..." is refused, and the test ends here.
    if (d1 != 5) {
        if (fisica && (d1 == 3 || d1 == 4)) return rechazo(kMsgFisicaConJuridica, "txtCUIT");
        if (!fisica && d1 != 3) return rechazo(kMsgJuridicaConFisica, "txtCUIT");
        return std::nullopt;
    }
    // With a first digit of 5 and type 80, a natural person may not have a prefix above 50, such
    // as "55", and a legal person must have exactly "55". Other types beginning with 5 pass these
    // two tests.
    if (fisica && d12 > 50 && esCuit) return rechazo(kMsgFisicaConJuridica, "txtCUIT");
    if (!fisica && d12 != 55 && esCuit) return rechazo(kMsgJuridicaConFisica, "txtCUIT");
    return std::nullopt;
}

ResultadoValidacion ReglasTitulares::domicilio(const ValoresTitular& v) const {
    return ReglaNombreYDomicilio(v.apellidoyNombre, v.calle, v.numero, v.provincia, QStringLiteral("txtApyNom"),
                                 QStringLiteral("TxtCalle"));
}

// Abroad (province 99) there is no postal code to check.
ResultadoValidacion ReglasTitulares::codigoPostal(const ValoresTitular& v) const {
    // The province is set here because domicilio refuses a missing one before this step runs.
    return ReglaCodigoPostal(*v.provincia, v.codPost, dep_.verificoCodPost, QStringLiteral("TxtCodPost"));
}

// An empty number leaves the focus where it is; a zero is wiped so that it is typed again.
ResultadoValidacion ReglasTitulares::documento(ValoresTitular& v) const {
    if (!v.tipoDocumento) return rechazo(kMsgSinTipoDoc, "cmbtipodoc");
    if (!VisibilidadDe(v).nroDoc) return std::nullopt;
    // A CUIT-type document has no number control to judge. The empty focus name means an empty
    // number leaves the focus where it is.
    return ReglaNumeroDocumento(v.nroDoc, QString(), QStringLiteral("txtNroDoc"));
}

// The CUIL prefix test is not repeated here: it already ran on the same value.
ResultadoValidacion ReglasTitulares::cuitDelControl(const ValoresTitular& v) const {
    if (!VisibilidadDe(v).cuit) return std::nullopt;
    const QString cuit = v.cuit.trimmed();
    if (auto r = ReglaCuitDelInformado(v.tipoDocumento, cuit, dep_.informanteCuit, QStringLiteral("txtCUIT"))) return r;
    return ReglaDigitoCuit(v.tipoDocumento, cuit, dep_.verificoCuit, MensajesCuit::Titulares, QStringLiteral("txtCUIT"));
}

ResultadoValidacion ReglasTitulares::cantidades(ValoresTitular& v) const {
    const VisibilidadTitular vis = VisibilidadDe(v);
    // Hidden amounts are cleared in v, so a value typed before the entity changed is neither
    // checked nor kept.
    if (!vis.cantidadAcciones) v.cantidadAcciones.clear();
    if (!vis.porcentaje) v.porcentaje.clear();
    if (vis.cantidadAcciones && vis.porcentaje) return ambasCantidades(v);
    if (vis.cantidadAcciones) {
        if (leadingNumber(v.cantidadAcciones) == 0) return rechazo(kMsgSinAcciones, "txtcantaccio");
        return std::nullopt;
    }
    // Here only the percentage shows: 0, including an empty field, is refused, and so is any value
    // above 100.
    const double porcentaje = ValorPorcentaje(v.porcentaje, v.separadorDecimal);
    if (porcentaje == 0) return rechazo(kMsgSinPorcentaje, "TxtPorcPart");
    if (porcentaje > 100) return rechazo(kMsgPorcentajeMayor, "TxtPorcPart");
    return std::nullopt;
}

// Shares or percentage, not both, except for the kind of entity that reports both. An empty
// field counts as zero.
ResultadoValidacion ReglasTitulares::ambasCantidades(const ValoresTitular& v) const {
    const double acciones = leadingNumber(v.cantidadAcciones);
    const double porcentaje = ValorPorcentaje(v.porcentaje, v.separadorDecimal);
    // Example: shares "100" with percentage "25" are refused unless the entity is
    // kEntidadAccionesYPorcentaje. A percentage of 150 is refused before the natural-person rule
    // is reached.
    if (acciones == 0 && porcentaje == 0) return rechazo(kMsgSinCantidades, "txtcantaccio");
    if (v.entidad != kEntidadAccionesYPorcentaje && acciones != 0 && porcentaje > 0)
        return rechazo(kMsgAccionesYPorcentaje, "txtcantaccio");
    if (porcentaje > 100) return rechazo(kMsgPorcentajeMayor, "TxtPorcPart");
    // A natural person may not give both amounts even when the entity allows them.
    if (v.tipoPersona == TipoPersona::Fisica && acciones != 0 && porcentaje != 0)
        return rechazo(kMsgFisicaAmbas, "txtcantaccio");
    return std::nullopt;
}

ResultadoValidacion ReglasTitulares::importes(const ValoresTitular& v) const {
    // A field holding only "-" counts as empty, and the amounts are checked in this order.
    if (ImporteFaltante(v.valorNominal)) return rechazo(kMsgSinValorNominal, "TxtValor");
    if (ImporteFaltante(v.valuacion)) return rechazo(kMsgSinValuacion, "txtpat");
    if (ImporteFaltante(v.saldoAcreedores)) return rechazo(kMsgSinSaldo, "txtacre");
    return std::nullopt;
}

// CUIT-type numbers beginning 50 or 55 may repeat.
ResultadoValidacion ReglasTitulares::duplicado(const ValoresTitular& v) const {
    const QString numero = TextoNumeroDocumento(v);
    if (DocumentoRepetible(v.tipoDocumento, numero) || !dep_.existeDocumento) return std::nullopt;
    const bool modificando = v.modo == ModoTitular::Modificacion;
    // While modifying, the edited row is excluded so that it cannot match itself.
    const std::optional<double> excepto = modificando ? v.numeroFilaActual : std::nullopt;
    if (!dep_.existeDocumento(*v.tipoDocumento, leadingNumber(numero), excepto))
        return std::nullopt;
    return Rechazo{kMsgDuplicado, modificando ? kTitulo : kTituloDuplicadoAlta, QStringLiteral("cmbtipodoc")};
}
