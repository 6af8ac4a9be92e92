/*
 * Runs ReglasTitulares, the checks on a titular row before saving, through tables of cases, and
 * also tests VisibilidadDe and RelacionDeCaracter. reglas() builds the rules from fixture
 * dependencies: the informant CUIT, a postal-code check over a three-province table, a CUIT
 * checker that refuses only kCuitMalDigito, and a duplicate lookup over guardadas_. Each table
 * case starts from valido(), a legal person with "," as decimal separator, applies one change, and
 * compares acepto's refusal with the expected one. Besides refusing, the rules can rewrite the row
 * they get, emptying rejected or hidden fields, which VaciaLoRechazadoYLoOculto checks.
 */
#include <QHash>
#include <functional>
#include <vector>

#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/ReglasTitulares.h"
#include "CasosReglas.h"

namespace {

// The informant's CUIT. Typed as CUIT it is refused as the informant's own; typed as CDI it
// passes.
constexpr double kInformante = 30500010912.0;
// The only number the test verificoCuit rejects. Every other CUIT counts as having a valid check
// digit, so the prefix cases can use any trailing digits.
const QString kCuitMalDigito = QStringLiteral("30712345679");
constexpr int kDni = 96;

// A saved row as the duplicate lookup sees it. edit is the row number compared with excepto when
// modifying, held as a double to match ValoresTitular::numeroFilaActual.
struct FilaGuardada {
    int tipo;
    double numero;
    double edit;
};

// A legal person in the Capital Federal with shares, in a "," locale: every check passes.
ValoresTitular valido() {
    ValoresTitular v;
    // Percentages in these cases are written with a comma to match this separator;
    // PorcentajeConPuntoDecimal switches it to '.'.
    v.separadorDecimal = QLatin1Char(',');
    v.tipoPersona = TipoPersona::Juridica;
    v.caracter = 1;
    v.entidad = 1;
    v.apellidoyNombre = QStringLiteral("ACME S.A.");
    v.calle = QStringLiteral("Corrientes");
    v.numero = QStringLiteral("1234");
    v.codPost = QStringLiteral("1425");
    v.provincia = kProvCapitalFederal;
    v.localidad = QStringLiteral("CABA");
    v.tipoDocumento = kDocCuit;
    v.cuit = QStringLiteral("30712345678");
    v.cantidadAcciones = QStringLiteral("100");
    // Zero counts as empty, so this row carries shares only. That satisfies entity 1, which
    // refuses non-zero values in both quantities.
    v.porcentaje = QStringLiteral("0,00");
    v.valorNominal = QStringLiteral("1000");
    v.valuacion = QStringLiteral("5000");
    v.saldoAcreedores = QStringLiteral("0");
    return v;
}

using Caso = CasoRegla<ValoresTitular>;

class ReglasTitularesTest : public ::testing::Test {
protected:
    // Builds fresh rules on each call. The lambdas capture this, so they read provincias_ and
    // guardadas_ as they stand at check time; this lets DocumentoRepetido fill guardadas_ before
    // running.
    ReglasTitulares reglas() const {
        DependenciasTitular dep;
        dep.informanteCuit = kInformante;
        dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
            return VerificoCodPost(provincias_, provincia, codPost);
        };
        // Any string other than kCuitMalDigito passes, so the check-digit refusal appears only in
        // the "digito verificador" case.
        dep.verificoCuit = [](const QString& cuit) { return cuit != kCuitMalDigito; };
        // A saved row clashes when type and number match, unless a modification is under way and
        // the row's edit equals excepto. With no excepto, every match counts.
        dep.existeDocumento = [this](int tipo, double numero, std::optional<double> excepto) {
            for (const FilaGuardada& f : guardadas_)
                if (f.tipo == tipo && f.numero == numero && (!excepto || f.edit != *excepto)) return true;
            return false;
        };
        return ReglasTitulares(dep);
    }

    // Takes the row by value, so table cases never see the rules' rewrites;
    // VaciaLoRechazadoYLoOculto calls reglas().acepto directly on its own row instead.
    ResultadoValidacion acepto(ValoresTitular v) const { return reglas().acepto(v); }

    // Each case changes one thing of a valid row and expects that refusal, or none.
    void correr(const std::vector<Caso>& casos) const {
        CorroCasos(casos, valido, [this](ValoresTitular& v) { return acepto(v); });
    }

    // Province ids 0, 1 and 99. Province 5 is absent, which the "provincia desconocida" case uses
    // to get a postal-code refusal even with a numeric 1900.
    Provincias provincias_{QHash<double, QString>{
        {0, QStringLiteral("C")}, {1, QStringLiteral("B")}, {99, QString()}}};
    std::vector<FilaGuardada> guardadas_;
};

// Switches to a natural person and clears carácter and entidad, the two lists the legal-person
// cases require.
void fisica(ValoresTitular& v) {
    v.tipoPersona = TipoPersona::Fisica;
    v.caracter.reset();
    v.entidad.reset();
}

// Only a natural person triggers fisica; for a legal person the valid row's lists stay, so only
// type and CUIT change.
void documentoCuit(ValoresTitular& v, TipoPersona persona, int tipo, const char* cuit) {
    if (persona == TipoPersona::Fisica) fisica(v);
    v.tipoDocumento = tipo;
    v.cuit = QString::fromLatin1(cuit);
}

// Clears cuit so the number lives only in nroDoc, as a DNI row would.
void dni(ValoresTitular& v, const char* numero) {
    v.tipoDocumento = kDni;
    v.cuit.clear();
    v.nroDoc = QString::fromLatin1(numero);
}

// Sets province and postal code together, so a case never pairs a new province with the valid
// row's Capital Federal code.
void enProvincia(ValoresTitular& v, int provincia, const char* codPost) {
    v.provincia = provincia;
    v.codPost = QString::fromLatin1(codPost);
}

// Sets entidad with both quantities at once; the entity decides which of the two quantities the
// rules require or hide.
void cantidades(ValoresTitular& v, std::optional<int> entidad, const char* acciones, const char* porcentaje) {
    v.entidad = entidad;
    v.cantidadAcciones = QString::fromLatin1(acciones);
    v.porcentaje = QString::fromLatin1(porcentaje);
}

// Short aliases for the person type, used by the documentoCuit calls in the tables.
const auto F = TipoPersona::Fisica;
const auto J = TipoPersona::Juridica;

const char* kJuridicaConFisica = "Ha seleccionado que es Persona Jurídica y el N° de Documento es de Persona Física.";
const char* kFisicaConJuridica = "Ha seleccionado que es Persona Física y el N° de Documento es de Persona Jurídica.";
// Refusal for a CUIL whose prefix belongs to a legal person, given whichever tipoPersona is
// chosen.
const char* kCuilJuridico = "Para este Tipo de Documento debe designar un N° de Documento de Persona Física.";
const char* kSinCantidades =
    "Debe ingresar datos en el campo CANTIDAD DE ACCIONES\nó en PORCENTAJE DE PARTICIPACION.";
const char* kMayorCien = "El PORCENTAJE de PARTICIPACION no puede ser > a 100,00.";

TEST_F(ReglasTitularesTest, PersonaListasYPrefijosDelCuit) {
    // For CUIT, the prefix must match tipoPersona: 20, 23, 27 and a leading 4 refuse a legal
    // person, 30, 33 and 55 refuse a natural one, and 50 refuses a legal one. 51 is refused for
    // both. A CDI still fails on 24 and 34 but passes with 50, 51 and 55 for either person.
    const std::vector<Caso> casos = {
        {"fila valida", [](ValoresTitular&) {}, std::nullopt},
        {"sin tipo de persona", [](ValoresTitular& v) { v.tipoPersona = TipoPersona::Ninguna; },
         error("Debe seleccionar el Tipo de Persona.", "Option1")},
        {"juridica sin caracter", [](ValoresTitular& v) { v.caracter.reset(); },
         error("Debe seleccionar el Código de Carácter de la Tabla.", "CmbCodCara")},
        {"juridica sin entidad", [](ValoresTitular& v) { v.entidad.reset(); },
         error("Debe seleccionar el Tipo de Entidad de la Tabla.", "CmbEntidad")},
        {"fisica sin listas", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "20123456786"); }, std::nullopt},
        {"cuil 3 juridica", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuil, "30712345678"); },
         error(kCuilJuridico, "txtCUIT")},
        {"cuil 5 fisica", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuil, "50712345678"); },
         error(kCuilJuridico, "txtCUIT")},
        {"cuil 20 fisica", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuil, "20123456786"); }, std::nullopt},
        {"51 fisica", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "51123456786"); },
         error("Este Tipo de CUIT no es válido para este proceso.", "txtCUIT")},
        {"51 juridica", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "51123456786"); },
         error("Este Tipo de CUIT no es válido para este proceso.", "txtCUIT")},
        // The 51 refusal is for CUIT only: a CUIL follows its own prefix rule, a CDI passes.
        {"cuil 51 fisica", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuil, "51123456786"); },
         error(kCuilJuridico, "txtCUIT")},
        {"cdi 51 fisica", [](ValoresTitular& v) { documentoCuit(v, F, kDocCdi, "51123456786"); }, std::nullopt},
        {"cdi 51 juridica", [](ValoresTitular& v) { documentoCuit(v, J, kDocCdi, "51123456786"); }, std::nullopt},
        {"juridica 20", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "20123456786"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"juridica 23", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "23123456786"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"juridica 24 cdi", [](ValoresTitular& v) { documentoCuit(v, J, kDocCdi, "24123456786"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"juridica 27", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "27123456786"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"juridica 4", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "40123456786"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"fisica 30", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "30712345678"); },
         error(kFisicaConJuridica, "txtCUIT")},
        {"fisica 33", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "33712345678"); },
         error(kFisicaConJuridica, "txtCUIT")},
        {"fisica 34 cdi", [](ValoresTitular& v) { documentoCuit(v, F, kDocCdi, "34712345678"); },
         error(kFisicaConJuridica, "txtCUIT")},
        {"fisica 50", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "50712345678"); }, std::nullopt},
        {"fisica 55", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "55712345678"); },
         error(kFisicaConJuridica, "txtCUIT")},
        {"fisica 55 cdi", [](ValoresTitular& v) { documentoCuit(v, F, kDocCdi, "55712345678"); }, std::nullopt},
        {"juridica 55", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "55712345678"); }, std::nullopt},
        {"juridica 50", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "50712345678"); },
         error(kJuridicaConFisica, "txtCUIT")},
        {"juridica 50 cdi", [](ValoresTitular& v) { documentoCuit(v, J, kDocCdi, "50712345678"); }, std::nullopt},
        {"prefijo antes que el nombre",
         [](ValoresTitular& v) {
             // The prefix refusal wins over an empty name, so the document check comes before the
             // name check.
             documentoCuit(v, J, kDocCuit, "20123456786");
             v.apellidoyNombre.clear();
         },
         error(kJuridicaConFisica, "txtCUIT")},
    };
    correr(casos);
}

TEST_F(ReglasTitularesTest, NombreDomicilioYCodigoPostal) {
    // Shared by the Capital Federal bounds cases: 0999 and 1600 get it, while 1000 and 1599 pass.
    const char* kCapital = "Si el Código Postal es numérico y es de Capital Federal, debe ser entre  1000 y  1599.";
    // Given to province 1 with 1599; 1600 is the lowest numeric code the cases accept there.
    const char* kInterior = "Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599.";
    const std::vector<Caso> casos = {
        {"nombre en blanco", [](ValoresTitular& v) { v.apellidoyNombre = QStringLiteral("   "); },
         error("El Apellido y Nombre o Denominación del informado deben ser ingresados.", "txtApyNom")},
        {"sin calle", [](ValoresTitular& v) { v.calle.clear(); },
         error("La Calle del domicilio debe ser ingresada.", "TxtCalle")},
        {"sin numero", [](ValoresTitular& v) { v.numero = QStringLiteral(" "); },
         error("El Número de la calle debe ser ingresado.", "TxtNumero")},
        {"sin provincia", [](ValoresTitular& v) { v.provincia.reset(); },
         error("Debe designar una Provincia.", "CmbProv")},
        {"capital numero con letras", [](ValoresTitular& v) { v.numero = QStringLiteral("12A"); },
         error("El Número de la Calle para Capital Federal debe ser Numérico.", "TxtNumero")},
        {"capital numero cero", [](ValoresTitular& v) { v.numero = QStringLiteral("000"); },
         error("El Número de la Calle para Capital Federal no puede ser 0(cero).", "TxtNumero")},
        {"provincia numero con letras",
         [](ValoresTitular& v) {
             // Outside Capital Federal a non-numeric street number such as S/N is accepted, once a
             // valid province-1 code is set.
             enProvincia(v, 1, "1900");
             v.numero = QStringLiteral("S/N");
         },
         std::nullopt},
        {"sin codigo postal", [](ValoresTitular& v) { v.codPost.clear(); },
         error("Debe informar el Código Postal.", "TxtCodPost")},
        {"codigo postal cero", [](ValoresTitular& v) { v.codPost = QStringLiteral("0000"); },
         error("Debe informar el Código Postal.", "TxtCodPost")},
        {"codigo postal de 3 cifras", [](ValoresTitular& v) { v.codPost = QStringLiteral("142"); },
         error("El Código Postal es numérico, debe ser de 4 cifras.", "TxtCodPost")},
        {"capital 0999", [](ValoresTitular& v) { v.codPost = QStringLiteral("0999"); }, error(kCapital, "TxtCodPost")},
        {"capital 1000", [](ValoresTitular& v) { v.codPost = QStringLiteral("1000"); }, std::nullopt},
        {"capital 1599", [](ValoresTitular& v) { v.codPost = QStringLiteral("1599"); }, std::nullopt},
        {"capital 1600", [](ValoresTitular& v) { v.codPost = QStringLiteral("1600"); }, error(kCapital, "TxtCodPost")},
        {"provincia 1599", [](ValoresTitular& v) { enProvincia(v, 1, "1599"); }, error(kInterior, "TxtCodPost")},
        {"provincia 1600", [](ValoresTitular& v) { enProvincia(v, 1, "1600"); }, std::nullopt},
        {"capital con letra", [](ValoresTitular& v) { v.codPost = QStringLiteral("C1425ABC"); }, std::nullopt},
        {"capital con letra ajena", [](ValoresTitular& v) { v.codPost = QStringLiteral("B1425ABC"); },
         error("El Código Postal es Incorrecto.", "TxtCodPost")},
        {"provincia con letra", [](ValoresTitular& v) { enProvincia(v, 1, "B1900ABC"); }, std::nullopt},
        {"provincia con letra bajo 1600", [](ValoresTitular& v) { enProvincia(v, 1, "B1599ABC"); },
         error("El Código Postal es Incorrecto.", "TxtCodPost")},
        {"provincia desconocida", [](ValoresTitular& v) { enProvincia(v, 5, "1900"); },
         error("El Código Postal es Incorrecto.", "TxtCodPost")},
        {"exterior sin codigo postal", [](ValoresTitular& v) { enProvincia(v, kProvExterior, ""); }, std::nullopt},
        {"sin localidad", [](ValoresTitular& v) { v.localidad = QStringLiteral("  "); },
         error("La localidad del informado debe ser ingresada.", "TxtLocal")},
    };
    correr(casos);
}

TEST_F(ReglasTitularesTest, DocumentoCuitYPais) {
    // The empty-DNI refusal names no control. The informant's digits as CDI pass, so the self-CUIT
    // refusal applies to type CUIT only. pais is required only for a passport, and a DNI row
    // without one passes.
    const std::vector<Caso> casos = {
        {"sin tipo de documento", [](ValoresTitular& v) { v.tipoDocumento.reset(); },
         error("Debe designar el TIPO de DOCUMENTO.", "cmbtipodoc")},
        {"dni vacio", [](ValoresTitular& v) { dni(v, ""); },
         error(" Debe ingresar el Número de Documento", "")},
        {"dni cero", [](ValoresTitular& v) { dni(v, "0"); },
         error(" El Número de documento no es válido ", "txtNroDoc")},
        {"dni", [](ValoresTitular& v) { dni(v, "12345678"); }, std::nullopt},
        {"cuit vacia", [](ValoresTitular& v) { v.cuit.clear(); },
         error("La CUIT del informado debe ser ingresada.", "txtCUIT")},
        {"cuit propia", [](ValoresTitular& v) { v.cuit = QStringLiteral("30500010912"); },
         error("No puede cargar el CUIT propio del informante.", "txtCUIT")},
        {"cuit propia como cdi", [](ValoresTitular& v) { documentoCuit(v, J, kDocCdi, "30500010912"); },
         std::nullopt},
        {"digito verificador", [](ValoresTitular& v) { v.cuit = kCuitMalDigito; },
         error("CUIT invalida", "txtCUIT")},
        {"pasaporte sin pais",
         [](ValoresTitular& v) {
             // dni() fills nroDoc and clears cuit; switching the type afterwards gives a passport
             // with a number but no country.
             dni(v, "12345678");
             v.tipoDocumento = kDocPasaporte;
         },
         error(" Debe ingresar el nombre del PAIS ", "txtpais")},
        {"pasaporte con pais",
         [](ValoresTitular& v) {
             dni(v, "12345678");
             v.tipoDocumento = kDocPasaporte;
             v.pais = QStringLiteral("Uruguay");
         },
         std::nullopt},
        {"pais ignorado sin pasaporte", [](ValoresTitular& v) { dni(v, "12345678"); }, std::nullopt},
    };
    correr(casos);
}

TEST_F(ReglasTitularesTest, CantidadesPorTipoDeEntidad) {
    // Entity 1 needs exactly one non-zero quantity. Entity 19 needs shares, and 43 needs a
    // percentage from 0,01 to 100,00. Entity 27 allows both, but no percentage may exceed 100,00.
    // Zero counts as empty, and "-" counts as missing for valor nominal and valuación.
    const char* kAmbas =
        "No puede ingresar datos en CANTIDAD de ACCIONES y\n PORC. de PARTICIPACION en un mismo registro.";
    const char* kFisicaAmbas = "No puede ingresar datos en el campo CANTIDAD DE ACCIONES\n"
                               "y en PORCENTAJE DE PARTICIPACION, cunado es Persona Física.";
    const char* kSinPorcentaje = "Debe ingresar datos en PORCENTAJE de PARTICIPACION.";
    const std::vector<Caso> casos = {
        {"ambas vacias", [](ValoresTitular& v) { cantidades(v, 1, "", ""); }, error(kSinCantidades, "txtcantaccio")},
        {"ambas cero", [](ValoresTitular& v) { cantidades(v, 1, "0", "0,00"); }, error(kSinCantidades, "txtcantaccio")},
        {"acciones cero", [](ValoresTitular& v) { cantidades(v, 1, "0", ""); }, error(kSinCantidades, "txtcantaccio")},
        {"porcentaje cero", [](ValoresTitular& v) { cantidades(v, 1, "", "0,00"); },
         error(kSinCantidades, "txtcantaccio")},
        {"solo porcentaje", [](ValoresTitular& v) { cantidades(v, 1, "0", "12,50"); }, std::nullopt},
        {"acciones y porcentaje", [](ValoresTitular& v) { cantidades(v, 1, "10", "12,50"); },
         error(kAmbas, "txtcantaccio")},
        {"porcentaje sobre cien", [](ValoresTitular& v) { cantidades(v, 1, "0", "100,01"); },
         error(kMayorCien, "TxtPorcPart")},
        {"027 ambas", [](ValoresTitular& v) { cantidades(v, 27, "10", "100,00"); }, std::nullopt},
        {"027 sobre cien", [](ValoresTitular& v) { cantidades(v, 27, "10", "100,01"); },
         error(kMayorCien, "TxtPorcPart")},
        {"fisica ambas con 027 anterior",
         [](ValoresTitular& v) {
             // cantidades runs after documentoCuit, so entidad 27 survives fisica's reset. A
             // natural person is still refused both quantities even with that entity.
             documentoCuit(v, F, kDocCuit, "20123456786");
             cantidades(v, 27, "5", "10,00");
         },
         error(kFisicaAmbas, "txtcantaccio")},
        {"fisica con porcentaje",
         [](ValoresTitular& v) {
             documentoCuit(v, F, kDocCuit, "20123456786");
             cantidades(v, std::nullopt, "", "50,00");
         },
         std::nullopt},
        {"019 acciones cero", [](ValoresTitular& v) { cantidades(v, 19, "0", "50,00"); },
         error("Debe ingresar la Cantidad de Acciones. ", "txtcantaccio")},
        {"019 acciones vacias", [](ValoresTitular& v) { cantidades(v, 19, "", ""); },
         error("Debe ingresar la Cantidad de Acciones. ", "txtcantaccio")},
        {"019 acciones", [](ValoresTitular& v) { cantidades(v, 19, "10", "50,00"); }, std::nullopt},
        {"043 porcentaje vacio", [](ValoresTitular& v) { cantidades(v, 43, "10", ""); },
         error(kSinPorcentaje, "TxtPorcPart")},
        {"043 porcentaje cero", [](ValoresTitular& v) { cantidades(v, 43, "", "0,00"); },
         error(kSinPorcentaje, "TxtPorcPart")},
        {"043 minimo", [](ValoresTitular& v) { cantidades(v, 43, "", "0,01"); }, std::nullopt},
        {"043 cien", [](ValoresTitular& v) { cantidades(v, 43, "", "100,00"); }, std::nullopt},
        {"043 sobre cien", [](ValoresTitular& v) { cantidades(v, 43, "", "100,01"); },
         error(kMayorCien, "TxtPorcPart")},
        {"sin valor nominal", [](ValoresTitular& v) { v.valorNominal.clear(); },
         error("Debe ingresar VALOR NOMINAL.", "TxtValor")},
        {"valor nominal guion", [](ValoresTitular& v) { v.valorNominal = QStringLiteral("-"); },
         error("Debe ingresar VALOR NOMINAL.", "TxtValor")},
        {"sin valuacion", [](ValoresTitular& v) { v.valuacion = QStringLiteral("-"); },
         error("Debe ingresar la VALUACION.", "txtpat")},
        {"sin saldo", [](ValoresTitular& v) { v.saldoAcreedores.clear(); },
         error(" Debe ingresar el SALDO de ACREEDORES ", "txtacre")},
        {"importes negativos", [](ValoresTitular& v) { v.saldoAcreedores = QStringLiteral("-5"); }, std::nullopt},
    };
    correr(casos);
}

TEST_F(ReglasTitularesTest, PorcentajeConPuntoDecimal) {
    // With '.' as separator, "100.01" is read as over a hundred and "99.99" passes, so the
    // percentage is parsed with the row's own separator.
    ValoresTitular v = valido();
    v.separadorDecimal = QLatin1Char('.');
    cantidades(v, 43, "", "100.01");
    EXPECT_EQ(acepto(v), error(kMayorCien, "TxtPorcPart"));
    v.porcentaje = QStringLiteral("99.99");
    EXPECT_EQ(acepto(v), std::nullopt);
}

TEST_F(ReglasTitularesTest, DocumentoRepetido) {
    // Saved edits 1 to 5. The valid row's CUIT 30712345678 matches edit 5, so an unchanged alta is
    // a repeat.
    guardadas_ = {{kDni, 12345678, 1}, {kDocCuit, 55712345678, 2}, {kDocCuit, 50712345678, 3},
                  {kDni, 50123456, 4}, {kDocCuit, 30712345678, 5}};
    // Fields in order: message, title and control. The modification copy differs only in its
    // title.
    const Rechazo enAlta{QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"),
                         QStringLiteral(" ERROR!!! "), QStringLiteral("cmbtipodoc")};
    Rechazo enModificacion = enAlta;
    enModificacion.titulo = QStringLiteral("ERROR");
    // Marks the row as a modification of the given edit number, which the lookup leaves out of the
    // clash search.
    auto modificando = [](ValoresTitular& v, double edit) {
        v.modo = ModoTitular::Modificacion;
        v.numeroFilaActual = edit;
    };
    const std::vector<Caso> casos = {
        {"dni repetido", [](ValoresTitular& v) { dni(v, "12345678"); }, enAlta},
        {"otro tipo mismo numero", [](ValoresTitular& v) { dni(v, "12345678"); v.tipoDocumento = 89; },
         std::nullopt},
        {"cuit repetida", [](ValoresTitular&) {}, enAlta},
        {"55 exento", [](ValoresTitular& v) { documentoCuit(v, J, kDocCuit, "55712345678"); }, std::nullopt},
        {"50 exento", [](ValoresTitular& v) { documentoCuit(v, F, kDocCuit, "50712345678"); }, std::nullopt},
        {"dni 50 no exento", [](ValoresTitular& v) { dni(v, "50123456"); }, enAlta},
        {"modificar la misma fila", [&](ValoresTitular& v) { modificando(v, 5); }, std::nullopt},
        {"modificar otra fila", [&](ValoresTitular& v) { modificando(v, 1); }, enModificacion},
        {"modificar con el documento de otra",
         [&](ValoresTitular& v) {
             // Modifying edit 5 with the DNI of edit 1 still clashes; leaving out its own row does
             // not hide the others.
             dni(v, "12345678");
             modificando(v, 5);
         },
         enModificacion},
    };
    correr(casos);
}

TEST_F(ReglasTitularesTest, VaciaLoRechazadoYLoOculto) {
    // Checks the rewrites acepto makes on the caller's row, which the table cases cannot see
    // because acepto copies the row.
    ValoresTitular v = valido();
    // A zero DNI is refused and nroDoc is emptied; the refusal itself is not checked here.
    dni(v, "000");
    reglas().acepto(v);
    EXPECT_EQ(v.nroDoc, QString());

    v = valido();
    // Entity 19 hides the percentage, so the row is accepted with porcentaje emptied and the
    // shares kept.
    cantidades(v, 19, "10", "50,00");
    EXPECT_EQ(reglas().acepto(v), std::nullopt);
    EXPECT_EQ(v.porcentaje, QString());
    EXPECT_EQ(v.cantidadAcciones, QStringLiteral("10"));

    v = valido();
    // Entity 43 hides the shares instead, so cantidadAcciones is emptied while the percentage
    // decides acceptance.
    cantidades(v, 43, "10", "50,00");
    EXPECT_EQ(reglas().acepto(v), std::nullopt);
    EXPECT_EQ(v.cantidadAcciones, QString());
}

TEST(VisibilidadTitularTest, PorPersonaEntidadYDocumento) {
    // The lists show only for a legal person. Without carácter chosen, the entity does not limit
    // quantities. 19 and 35 show shares only; 43, 51, 67 and 78 percentage only; 27 both. CUIT,
    // CUIL and CDI show cuit instead of nroDoc, and a passport adds pais.
    struct CasoVis {
        const char* nombre;
        TipoPersona persona;
        std::optional<int> caracter, entidad, documento;
        VisibilidadTitular esperada;
    };
    //                       listas  acciones porcentaje nroDoc cuit  pais
    const VisibilidadTitular ambas{false, true, true, true, false, false};
    const VisibilidadTitular juridica{true, true, true, true, false, false};
    const VisibilidadTitular soloAcciones{true, true, false, true, false, false};
    const VisibilidadTitular soloPorcentaje{true, false, true, true, false, false};
    const VisibilidadTitular conCuit{false, true, true, false, true, false};
    const VisibilidadTitular pasaporte{false, true, true, true, false, true};
    const std::vector<CasoVis> casos = {
        {"sin persona", TipoPersona::Ninguna, {}, {}, {}, ambas},
        {"fisica", F, {}, {}, kDni, ambas},
        {"fisica con entidad anterior", F, 1, 19, {}, ambas},
        {"juridica sin elegir", J, {}, {}, {}, juridica},
        {"juridica sin caracter", J, {}, 19, {}, juridica},
        {"019", J, 1, 19, {}, soloAcciones},
        {"035", J, 1, 35, {}, soloAcciones},
        {"043", J, 2, 43, {}, soloPorcentaje},
        {"051", J, 2, 51, {}, soloPorcentaje},
        {"067", J, 3, 67, {}, soloPorcentaje},
        {"078", J, 4, 78, {}, soloPorcentaje},
        {"027", J, 1, 27, {}, juridica},
        {"cuit", F, {}, {}, kDocCuit, conCuit},
        {"cuil", F, {}, {}, kDocCuil, conCuit},
        {"cdi", F, {}, {}, kDocCdi, conCuit},
        {"pasaporte", F, {}, {}, kDocPasaporte, pasaporte},
    };
    for (const CasoVis& c : casos) {
        // Tags any failure with the case name, since all cases run inside one test.
        SCOPED_TRACE(c.nombre);
        ValoresTitular v;
        v.tipoPersona = c.persona;
        v.caracter = c.caracter;
        v.entidad = c.entidad;
        v.tipoDocumento = c.documento;
        EXPECT_EQ(VisibilidadDe(v), c.esperada);
    }
}

TEST(VisibilidadTitularTest, RelacionDeLasEntidadesPorCaracter) {
    // Carácter 1 and 4 map to themselves, 12 to 2 and 23 to 3. 0, 5, 10 and 99 have no relation.
    const std::vector<std::pair<int, std::optional<int>>> casos = {
        {1, 1}, {4, 4}, {12, 2}, {23, 3}, {0, std::nullopt}, {5, std::nullopt}, {10, std::nullopt}, {99, std::nullopt}};
    for (const auto& [caracter, relacion] : casos) {
        // Tags failures with the carácter being checked.
        SCOPED_TRACE(caracter);
        EXPECT_EQ(RelacionDeCaracter(caracter), relacion);
    }
}

}  // namespace
