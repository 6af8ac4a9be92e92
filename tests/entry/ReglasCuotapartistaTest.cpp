/*
 * Tests the rules that accept or refuse a fund-holder entry. Each case starts from valido(),
 * applies one change and runs ReglasCuotapartista. Its dependencies are faked by the fixture:
 * postal codes are checked against a three-province table, and duplicates are looked up in
 * enElFondo_. The first test pins the order in which checks fire, with each message and focus
 * field. The second covers duplicates and the CUIT prefixes exempt in add or modify mode. The
 * remaining tests cover in-place emptying of a zero number, how ArmoFilaCuotapartista writes a row
 * and how fund list items are formatted.
 */
#include <QHash>
#include <functional>
#include <vector>

#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/Cuotapartistas.h"
#include "entry/Fondos.h"
#include "entry/ReglasCuotapartista.h"
#include "CasosReglas.h"

namespace {

// A DNI holder in the province of Buenos Aires: every check passes.
ValoresCuotapartista valido() {
    ValoresCuotapartista v;
    v.tipoDocumento = 96;
    v.nroDoc = QStringLiteral("20123456");
    v.apellidoyNombre = QStringLiteral("Perez, Juan");
    v.calle = QStringLiteral("Rivadavia");
    v.numero = QStringLiteral("100");
    // Province 1 is the "B" entry of the fixture's province table, and postal code 1900 passes the
    // above-1599 rule.
    v.provincia = 1;
    v.codPost = QStringLiteral("1900");
    v.localidad = QStringLiteral("La Plata");
    v.cuotaParte = QStringLiteral("1000");
    v.valuacion = QStringLiteral("25000");
    return v;
}

// Switches to a CUIT-type document and clears nroDoc, so the number is carried only by the cuit
// field.
void cuit(ValoresCuotapartista& v, int tipo, const char* numero) {
    v.tipoDocumento = tipo;
    v.nroDoc.clear();
    v.cuit = QString::fromLatin1(numero);
}

using Caso = CasoRegla<ValoresCuotapartista>;

class ReglasCuotapartistaTest : public ::testing::Test {
protected:
    // Takes the values by non-const reference because the rules may rewrite them, as
    // ZeroDocumentNumberIsEmptied shows.
    ResultadoValidacion acepto(ValoresCuotapartista& v) const {
        DependenciasCuotapartista dep;
        dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
            return VerificoCodPost(provincias_, provincia, codPost);
        };
        // Matches type and number exactly; enElFondo_ starts empty, so nothing counts as a
        // duplicate unless a test fills it.
        dep.existeDocumento = [this](int tipo, double numero) {
            for (const auto& [t, n] : enElFondo_)
                if (t == tipo && n == numero) return true;
            return false;
        };
        return ReglasCuotapartista(dep).acepto(v);
    }

    void correr(const std::vector<Caso>& casos) const {
        // Passes the cases to CorroCasos with valido as the base values and acepto as the check.
        CorroCasos(casos, valido, [this](ValoresCuotapartista& v) { return acepto(v); });
    }

    // Code 0 is the province where the street number must be numeric (named the capital in the
    // cases), and 99 is the one that needs neither locality nor postal code (named abroad).
    Provincias provincias_{QHash<double, QString>{{0, QStringLiteral("C")}, {1, QStringLiteral("B")}, {99, QString()}}};
    std::vector<std::pair<int, double>> enElFondo_;
};

TEST_F(ReglasCuotapartistaTest, ChecksInOrderWithTheirMessages) {
    // Shared by the two type-86 cases whose number starts with 3 or 5.
    const char* kCuil = "Para este Tipo de Documento debe designar un N° de Documento de Persona Física.";
    correr({
        {"valid", [](auto&) {}, std::nullopt},
        {"no document type", [](auto& v) { v.tipoDocumento.reset(); },
         error("Debe designar el TIPO de DOCUMENTO.", "cmbTipoDoc")},
        {"empty number", [](auto& v) { v.nroDoc.clear(); }, error(" Debe ingresar el Número de Documento", "txtNroDoc")},
        {"number 0", [](auto& v) { v.nroDoc = QStringLiteral("000"); },
         error(" El Número de documento no es válido ", "txtNroDoc")},
        {"empty CUIT", [](auto& v) { cuit(v, 80, ""); }, error("La CUIT del informado debe ser ingresada.", "TxtCUIT")},
        {"CUIL of a company", [=](auto& v) { cuit(v, 86, "30712345678"); }, error(kCuil, "TxtCUIT")},
        {"CUIL beginning 5", [=](auto& v) { cuit(v, 86, "50712345678"); }, error(kCuil, "TxtCUIT")},
        {"CUIT 51", [](auto& v) { cuit(v, 80, "51712345678"); },
         error("Este Tipo de CUIT no es válido para este proceso.", "TxtCUIT")},
        {"the informant's own CUIT is accepted", [](auto& v) { cuit(v, 80, "30500010912"); }, std::nullopt},
        {"passport without country", [](auto& v) { v.tipoDocumento = 94; },
         error(" Debe ingresar el nombre del PAIS ", "txtPais")},
        {"no name", [](auto& v) { v.apellidoyNombre = QStringLiteral("  "); },
         error("El Apellido y Nombre o Denominación del informado deben ser ingresados.", "txtApyNom")},
        {"no street", [](auto& v) { v.calle.clear(); }, error("La Calle del domicilio debe ser ingresada.", "txtCalle")},
        {"no street number", [](auto& v) { v.numero.clear(); },
         error("El Número de la calle debe ser ingresado.", "TxtNumero")},
        {"no province", [](auto& v) { v.provincia.reset(); }, error("Debe designar una Provincia.", "CmbProv")},
        {"capital number not numeric",
         [](auto& v) {
             // "12B" would pass in province 1; only province 0 demands digits.
             v.provincia = 0;
             v.numero = QStringLiteral("12B");
         },
         error("El Número de la Calle para Capital Federal debe ser Numérico.", "TxtNumero")},
        {"no locality", [](auto& v) { v.localidad.clear(); }, error("La Localidad debe ser ingresada.", "txtLocal")},
        {"no locality comes before no postal code",
         [](auto& v) {
             // With both fields failing, the locality message wins, which shows that locality is
             // checked before postal code.
             v.localidad.clear();
             v.codPost.clear();
         },
         error("La Localidad debe ser ingresada.", "txtLocal")},
        {"no postal code", [](auto& v) { v.codPost.clear(); }, error("Debe informar el Código Postal.", "TxtCodPost")},
        {"postal code below 1600 outside the capital", [](auto& v) { v.codPost = QStringLiteral("1599"); },
         error("Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599.", "TxtCodPost")},
        {"abroad needs neither locality nor postal code",
         [](auto& v) {
             // Province 99 skips both the locality and the postal code checks, so this case is
             // accepted.
             v.provincia = 99;
             v.localidad.clear();
             v.codPost.clear();
         },
         std::nullopt},
        {"no units", [](auto& v) { v.cuotaParte.clear(); },
         error("Debe ingresar CANTIDAD CUOTA PARTE.", "TxtCuota", " ERROR!!! ")},
        {"zero units", [](auto& v) { v.cuotaParte = QStringLiteral("0"); },
         error("CANTIDAD DE CUOTAS PARTE no puede ser igual ó menor a 0(cero).", "TxtCuota", " ERROR!!! ")},
        {"no valuation", [](auto& v) { v.valuacion = QStringLiteral("-"); },
         error("Debe ingresar la VALUACION.", "TxtValor", " ERROR!!! ")},
        {"zero valuation is a value", [](auto& v) { v.valuacion = QStringLiteral("0"); }, std::nullopt},
    });
}

TEST_F(ReglasCuotapartistaTest, DuplicateInTheFundAndItsExemptions) {
    // Holds valido's own DNI plus three CUITs beginning 50, 52 and 30.
    enElFondo_ = {{96, 20123456}, {80, 50712345678.0}, {80, 52712345678.0}, {80, 30712345678.0}};
    const Rechazo repetido = error("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados", "cmbTipoDoc", " ERROR!!! ");
    auto modificando = [](ValoresCuotapartista& v) { v.modo = ModoCuotapartista::Modificacion; };
    // Adding skips the duplicate check for a CUIT beginning 52 but still checks 30. Modifying
    // checks 52 and skips 50.
    correr({
        {"same DNI", [](auto&) {}, repetido},
        {"same number, another type", [](auto& v) { v.tipoDocumento = 89; }, std::nullopt},
        {"CUIT beginning 3", [](auto& v) { cuit(v, 80, "30712345678"); }, repetido},
        {"adding: CUIT beginning 52 exempt", [](auto& v) { cuit(v, 80, "52712345678"); }, std::nullopt},
        {"modifying: CUIT beginning 52 tested",
         [=](auto& v) {
             cuit(v, 80, "52712345678");
             modificando(v);
         },
         repetido},
        {"modifying: CUIT beginning 50 exempt",
         [=](auto& v) {
             cuit(v, 80, "50712345678");
             modificando(v);
         },
         std::nullopt},
    });
}

// A number of "000" is refused in the first test, but a lone "0" is accepted and emptied in place.
TEST_F(ReglasCuotapartistaTest, ZeroDocumentNumberIsEmptied) {
    ValoresCuotapartista v = valido();
    v.nroDoc = QStringLiteral("0");
    ASSERT_TRUE(acepto(v));
    EXPECT_TRUE(v.nroDoc.isEmpty());
}

// ArmoFilaCuotapartista turns document, units and valuation into numbers. It trims and upper-cases
// country, name, street and locality, while floor and postal code are only trimmed and keep their
// case.
TEST(FilaCuotapartistaTest, RowWrittenFromTheEditArea) {
    ValoresCuotapartista v = valido();
    v.tipoDocumento = 94;
    v.nroDoc = QStringLiteral("123456");
    v.pais = QStringLiteral(" uruguay ");
    v.calle = QStringLiteral(" rivadavia ");
    v.piso = QStringLiteral(" 3a ");
    v.codPost = QStringLiteral(" b1900abc ");
    const FilaCuotapartista f = ArmoFilaCuotapartista(v);
    EXPECT_EQ(f.codigoDocumento, 94);
    EXPECT_EQ(f.numeroDocumento, 123456);
    EXPECT_EQ(f.pais, QStringLiteral("URUGUAY"));
    EXPECT_EQ(f.apellidoyNombre, QStringLiteral("PEREZ, JUAN"));
    EXPECT_EQ(f.calle, QStringLiteral("RIVADAVIA"));
    EXPECT_EQ(f.piso, QStringLiteral("3a"));
    EXPECT_EQ(f.codPost, QStringLiteral("b1900abc"));
    EXPECT_EQ(f.localidad, QStringLiteral("LA PLATA"));
    EXPECT_EQ(f.cuotaParte, 1000);
    EXPECT_EQ(f.valorNominal, 25000);

    v.tipoDocumento = 96;
    // Here the type is a DNI (96), so no country is written even though v.pais still holds
    // "uruguay".
    EXPECT_EQ(ArmoFilaCuotapartista(v).pais, QString()) << "the country only for a passport";
}

TEST(FondoTest, ListItemCarriesTheNumberInFourDigits) {
    // The name is padded to 50 characters and the number follows in four zero-filled digits: 120
    // gives "0120", and the item is 50 + 4 = 54 characters long.
    EXPECT_EQ(ItemFondo({QStringLiteral("RENTA FIJA"), 7}), QStringLiteral("RENTA FIJA").leftJustified(50) + "0007");
    EXPECT_EQ(ItemFondo({QStringLiteral("ACCIONES"), 120}).right(4), QStringLiteral("0120"));
    EXPECT_EQ(ItemFondo({QStringLiteral("ACCIONES"), 120}).size(), 54);
    // A name made only of spaces counts as empty.
    EXPECT_EQ(ReglaNombreFondo(QStringLiteral("   ")),
              Rechazo(error("Debe ingresar el Nombre del Fondo común de Inversión.", "TxtNombre")));
    EXPECT_FALSE(ReglaNombreFondo(QStringLiteral("Renta")));
}

}  // namespace
