/*
 * Runs ReglasRepresentante through tables of cases. Each case starts from the row that valido
 * builds, applies one change, and compares the refusal that acepto returns with the expected one,
 * or with none. The fixture fixes every dependency the rules read: the informant CUIT, period
 * 2023, a clock set to 15/09/2023, a postal-code check over a three-province table, and a
 * duplicate lookup over guardadas_. Because of that, each result depends only on the changed row.
 * The last two tests leave the rules aside and check that ArmoFilaRepresentante and
 * ValoresDeRepresentante turn a row into stored columns and back again.
 */
#include <QHash>
#include <functional>
#include <vector>

#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/ReglasRepresentante.h"
#include "entry/Representantes.h"
#include "CasosReglas.h"

namespace {

// The informant's own CUIT as given to the rules. The "cuit propio" case types the same digits to
// get the self-CUIT refusal.
constexpr double kInformante = 30500010912.0;
// Document type used by every DNI case. It is outside the CUIT/CUIL/CDI group, so documento writes
// its number into nroDoc.
constexpr int kDni = 96;
// Shared refusal for CUIT or CUIL numbers whose prefix does not belong to a natural person. It is
// always attached to control txtCUIT.
const char* const kNoEsFisica = "Para este Tipo de Documento debe designar un N° de Documento de Persona Física.";

// A saved row as the duplicate lookup sees it. tipo and numero identify the document, and rowid is
// compared with the row being modified so that row can be left out.
struct FilaGuardada {
    int tipo;
    double numero;
    qint64 rowid;
};

// A director in the Capital Federal with a DNI and a mandate begun in the period: every check passes.
ValoresRepresentante valido() {
    ValoresRepresentante v;
    v.apellidoyNombre = QStringLiteral("Pérez, Juan");
    v.calle = QStringLiteral("Corrientes");
    v.numero = QStringLiteral("1234");
    v.codPost = QStringLiteral("1043");
    v.provincia = kProvCapitalFederal;
    v.localidad = QStringLiteral("CABA");
    v.tipoDocumento = kDni;
    v.nroDoc = QStringLiteral("20123456");
    v.caracter = 3;
    v.fecha = QStringLiteral("05/03/2023");
    return v;
}

using Caso = CasoRegla<ValoresRepresentante>;

// Returns a change that sets the type and writes the number into the field that type uses: cuit
// for CUIT, CUIL and CDI, nroDoc otherwise. It clears the other field so the valid row's DNI never
// stays next to a CUIT.
std::function<void(ValoresRepresentante&)> documento(int tipo, const char* numero) {
    return [=](ValoresRepresentante& v) {
        v.tipoDocumento = tipo;
        const bool cuit = tipo == kDocCuit || tipo == kDocCuil || tipo == kDocCdi;
        (cuit ? v.cuit : v.nroDoc) = QString::fromLatin1(numero);
        (cuit ? v.nroDoc : v.cuit).clear();
    };
}

// Returns a change that replaces province and postal code together. An empty optional leaves the
// row with no province.
std::function<void(ValoresRepresentante&)> domicilio(std::optional<int> provincia, const char* codPost) {
    return [=](ValoresRepresentante& v) {
        v.provincia = provincia;
        v.codPost = QString::fromLatin1(codPost);
    };
}

// Returns a change that sets only the mandate date text, leaving the rest of the valid row intact.
std::function<void(ValoresRepresentante&)> fecha(const char* texto) {
    return [=](ValoresRepresentante& v) { v.fecha = QString::fromLatin1(texto); };
}

class ReglasRepresentanteTest : public ::testing::Test {
protected:
    // Builds fresh dependencies on each call, so changes to guardadas_ made inside a test are seen
    // by the next check.
    ResultadoValidacion acepto(ValoresRepresentante& v) const {
        DependenciasRepresentante dep;
        dep.informanteCuit = kInformante;
        dep.periodo = 2023;
        dep.hoy = QDate(2023, 9, 15);
        // Delegates to VerificoCodPost with the fixture's province table, so postal-code letters
        // are judged against provincias_.
        dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
            return VerificoCodPost(provincias_, provincia, codPost);
        };
        // Reports a clash when a saved row has the same type and number and a different rowid. If
        // excepto is empty (an alta), a qint64 never equals it, so any match counts.
        dep.existeDocumento = [this](int tipo, double numero, std::optional<qint64> excepto) {
            for (const FilaGuardada& f : guardadas_)
                if (f.tipo == tipo && f.numero == numero && f.rowid != excepto) return true;
            return false;
        };
        // The row is passed by reference, so the rules can rewrite it;
        // UnNumeroDeDocumentoCeroSeBorra relies on this.
        return ReglasRepresentante(dep).acepto(v);
    }

    // Each case changes a valid row and expects that refusal, or none.
    void correr(const std::vector<Caso>& casos) const {
        // Gives the runner valido as the starting row for every case and acepto as the check that
        // produces the refusal.
        CorroCasos(casos, valido, [this](ValoresRepresentante& v) { return acepto(v); });
    }

    // Province ids 0, 1 and 99 with their letters. The cases treat 0 as Capital Federal, 1 as
    // another province, and 99 as one that passes with no postal code.
    Provincias provincias_{QHash<double, QString>{
        {0, QStringLiteral("C")}, {1, QStringLiteral("B")}, {99, QStringLiteral("-")}}};
    std::vector<FilaGuardada> guardadas_;
};

TEST_F(ReglasRepresentanteTest, NombreDomicilioYProvincia) {
    // Postal-code bounds: in province 0, 1599 passes and 1600 fails; in province 1, 1599 fails and
    // 1900 passes. "0000" counts as missing, like a blank code.
    correr({
        {"fila valida", [](ValoresRepresentante&) {}, std::nullopt},
        {"sin nombre", [](ValoresRepresentante& v) { v.apellidoyNombre = QStringLiteral("  "); },
         error("El Apellido y Nombre o Denominación del informado deben ser ingresados.", "txtApynom")},
        {"sin calle", [](ValoresRepresentante& v) { v.calle.clear(); },
         error("La Calle del domicilio del informado debe ser ingresada.", "TxtCalle")},
        {"sin numero", [](ValoresRepresentante& v) { v.numero = QStringLiteral(" "); },
         error("El Número de la calle debe ser ingresado.", "TxtNumero")},
        {"provincia sin codigo postal", domicilio(1, " "), error("Debe informar el Código Postal.", "TxtCodPost")},
        {"sin provincia ni codigo postal", domicilio(std::nullopt, ""),
         error("Debe designar una Provincia.", "CmbProv")},
        {"exterior sin codigo postal", domicilio(99, ""), std::nullopt},
        {"codigo postal 0", domicilio(1, "0000"), error("Debe informar el Código Postal.", "TxtCodPost")},
        {"codigo postal de 3 cifras", domicilio(1, "160"),
         error("El Código Postal es numérico, debe ser de 4 cifras.", "TxtCodPost")},
        {"capital con 1600", domicilio(0, "1600"),
         error("Si el Código Postal es numérico y es de Capital Federal, debe ser entre  1000 y  1599.",
               "TxtCodPost")},
        {"capital con 1599", domicilio(0, "1599"), std::nullopt},
        {"interior con 1599", domicilio(1, "1599"),
         error("Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599.", "TxtCodPost")},
        {"interior con 1900", domicilio(1, "1900"), std::nullopt},
        {"codigo postal numerico antes que numero de calle",
         [](ValoresRepresentante& v) {
             // A three-digit code combined with a non-numeric street number gives the postal-code
             // refusal. So the postal-code check runs before the Capital Federal street-number
             // check.
             v.codPost = QStringLiteral("999");
             v.numero = QStringLiteral("S/N");
         },
         error("El Código Postal es numérico, debe ser de 4 cifras.", "TxtCodPost")},
        {"capital con numero no numerico", [](ValoresRepresentante& v) { v.numero = QStringLiteral("S/N"); },
         error("El Número de la Calle para Capital Federal debe ser Numérico.", "TxtNumero")},
        {"capital con numero 0", [](ValoresRepresentante& v) { v.numero = QStringLiteral("000"); },
         error("El Número de la Calle para Capital Federal no puede ser 0(cero).", "TxtNumero")},
        {"interior con numero no numerico",
         [](ValoresRepresentante& v) {
             // Moving to province 1 with a valid code first isolates the street-number rule, which
             // demands digits only in Capital Federal.
             domicilio(1, "1900")(v);
             v.numero = QStringLiteral("S/N");
         },
         std::nullopt},
        {"codigo postal con letras de otra provincia", domicilio(1, "C1043AAA"),
         error("El Código Postal es Incorrecto.", "TxtCodPost")},
        {"codigo postal con letras correcto", domicilio(0, "C1043AAB"), std::nullopt},
        {"sin localidad", [](ValoresRepresentante& v) { v.localidad = QStringLiteral(" "); },
         error("La Localidad debe ser ingresada.", "TxtLocal")},
    });
}

TEST_F(ReglasRepresentanteTest, DocumentoDePersonaFisica) {
    // For CUIT, prefixes 30, 33, 55 and 51 are refused and 50 passes. For CUIL, a leading 3 or 5
    // is refused. The CDI cases pass whatever their prefix. The informant's digits typed as CUIL
    // get the prefix refusal, not the self-CUIT one.
    correr({
        {"cuit de persona", documento(kDocCuit, "20123456786"), std::nullopt},
        {"cuit vacia", documento(kDocCuit, ""), error("La CUIT del informado debe ser ingresada.", "txtCUIT")},
        {"cuit propio", documento(kDocCuit, "30500010912"),
         error("No puede cargar el CUIT propio del informante.", "txtCUIT")},
        {"cuit propio como cuil", documento(kDocCuil, "30500010912"), error(kNoEsFisica, "txtCUIT")},
        {"cuit 30", documento(kDocCuit, "30712345678"), error(kNoEsFisica, "txtCUIT")},
        {"cuit 33", documento(kDocCuit, "33712345678"), error(kNoEsFisica, "txtCUIT")},
        {"cuit 55", documento(kDocCuit, "55000000018"), error(kNoEsFisica, "txtCUIT")},
        {"cuit 51", documento(kDocCuit, "51000000018"), error(kNoEsFisica, "txtCUIT")},
        {"cuit 50", documento(kDocCuit, "50000000018"), std::nullopt},
        {"cuil 3", documento(kDocCuil, "30712345678"), error(kNoEsFisica, "txtCUIT")},
        {"cuil 5", documento(kDocCuil, "50000000018"), error(kNoEsFisica, "txtCUIT")},
        {"cuil 2", documento(kDocCuil, "20123456786"), std::nullopt},
        {"cdi 30 no se juzga por su prefijo", documento(kDocCdi, "30712345678"), std::nullopt},
        {"cdi 55", documento(kDocCdi, "55000000018"), std::nullopt},
        {"sin tipo de documento", [](ValoresRepresentante& v) { v.tipoDocumento.reset(); },
         error("Debe seleccionar un Tipo de Documento de la Tabla.", "cmbDocumento")},
        {"dni vacio", documento(kDni, ""), error(" Debe ingresar el Número de Documento", "txtNrodoc")},
        {"dni 0", documento(kDni, "000"), error(" El Número de documento no es válido ", "txtNrodoc")},
        {"pasaporte sin pais", documento(kDocPasaporte, "123456"),
         error(" Debe ingresar el nombre del PAIS ", "txtPais")},
        {"pasaporte con pais",
         [](ValoresRepresentante& v) {
             // A passport is accepted only with pais filled in; the same number without a country
             // is refused at txtPais.
             documento(kDocPasaporte, "123456")(v);
             v.pais = QStringLiteral("Uruguay");
         },
         std::nullopt},
        {"sin caracter", [](ValoresRepresentante& v) { v.caracter.reset(); },
         error("Debe seleccionar el Código de Carácter de la Tabla.", "cmbCodCara")},
    });
}

// A zero document number is refused, and as a side effect acepto empties nroDoc in the caller's
// row.
TEST_F(ReglasRepresentanteTest, UnNumeroDeDocumentoCeroSeBorra) {
    ValoresRepresentante v = valido();
    v.nroDoc = QStringLiteral("0");
    // Stops the test if the zero is not refused, since the cleared field is only checked after a
    // refusal.
    ASSERT_TRUE(acepto(v).has_value());
    EXPECT_TRUE(v.nroDoc.isEmpty());
}

// The clock says 15/09/2023 and the period is 2023.
TEST_F(ReglasRepresentanteTest, FechaDeMandato) {
    // Bounds around the fixed clock: 15/09/2023 passes and 16/09/2023 is later than today.
    // 01/01/2024 is refused as past the period year, 31/12/1949 is below the minimum, and "0"
    // counts as no date. 31/02/2020 fails as an impossible date.
    correr({
        {"sin fecha", fecha(""), error("Debe ingresar la Fecha de Mandato", "txtfecha")},
        {"fecha 0", fecha("0"), error("Debe ingresar la Fecha de Mandato", "txtfecha")},
        {"fecha incompleta", fecha("05/03/"), error("La Fecha de Mandato ingresada no es válida.", "txtfecha")},
        {"fecha imposible", fecha("31/02/2020"), error("La Fecha de Mandato ingresada no es válida.", "txtfecha")},
        {"anterior al minimo", fecha("31/12/1949"),
         error("La fecha ingresada no alcanza el mínimo permitido", "txtfecha")},
        {"anio posterior al periodo", fecha("01/01/2024"),
         error("La Fecha inicio de Mandato no puede ser mayor a la del período.", "txtfecha")},
        {"en el periodo pero posterior a hoy", fecha("16/09/2023"),
         error("La Fecha de inicio de Mandato no puede ser mayor a la actual.", "txtfecha")},
        {"hoy", fecha("15/09/2023"), std::nullopt},
        {"anio anterior", fecha("31/12/1990"), std::nullopt},
    });
}

TEST_F(ReglasRepresentanteTest, DocumentoRepetido) {
    // Saved rowids 7, 8 and 9. The valid row's DNI 20123456 matches rowid 7, so an alta of the
    // unchanged row is a repeat.
    guardadas_ = {{kDni, 20123456, 7}, {kDocCuit, 50000000018, 8}, {kDocCdi, 55000000018, 9}};
    // Marks the row as a modification of the given rowid. The expected results show that only that
    // rowid is left out of the lookup: 7 passes, while 3 still clashes with 7.
    auto modificando = [](qint64 fila) {
        return [=](ValoresRepresentante& v) {
            v.modo = ModoCarga::Modificacion;
            v.filaActual = fila;
        };
    };
    const char* kRepetido = "Este TIPO y NUMERO de DOCUMENTO ya han sido cargados";
    // Both refusals share message and control but differ in title: " ERROR!!! " for an alta and
    // "ERROR" when modifying. The saved CUIT 50000000018 and CDI 55000000018 still pass, so those
    // numbers escape the repeat check.
    correr({
        {"alta repetida", [](ValoresRepresentante&) {}, error(kRepetido, "cmbDocumento", " ERROR!!! ")},
        {"otro tipo con el mismo numero", documento(89, "20123456"), std::nullopt},
        {"modificar la misma fila", modificando(7), std::nullopt},
        {"modificar otra fila con ese documento", modificando(3), error(kRepetido, "cmbDocumento", "ERROR")},
        {"cuit 50 repetible", documento(kDocCuit, "50000000018"), std::nullopt},
        {"cdi 55 repetible", documento(kDocCdi, "55000000018"), std::nullopt},
    });
}

TEST(FilaRepresentanteTest, LaFechaPierdeElCeroDelDiaYLoRecuperaAlMostrarse) {
    // ArmoFilaRepresentante upper-cases text and trims calle, piso and pais, but keeps the leading
    // space of apellidoyNombre. The date 05/03/2023 is stored as the number 5032023, losing the
    // day's leading zero.
    ValoresRepresentante v = valido();
    v.apellidoyNombre = QStringLiteral(" pérez juan");
    v.calle = QStringLiteral(" corrientes ");
    v.piso = QStringLiteral(" 3a ");
    v.tipoDocumento = kDocPasaporte;
    v.pais = QStringLiteral(" uruguay ");
    const FilaRepresentante f = ArmoFilaRepresentante(v);
    EXPECT_EQ(f.fechaVtoMandato, 5032023.0);
    EXPECT_EQ(f.apellidoyNombre, QStringLiteral(" PÉREZ JUAN"));
    EXPECT_EQ(f.calle, QStringLiteral("CORRIENTES"));
    EXPECT_EQ(f.piso, QStringLiteral("3A"));
    EXPECT_EQ(f.pais, QStringLiteral("URUGUAY"));
    EXPECT_EQ(f.numeroDocumento, 20123456.0);
    EXPECT_EQ(f.codigoCaracter, 3.0);

    // Rebuilds a stored record keyed by lower-cased column names, pairing each name with the value
    // at the same index of f.valores(). It is then read back as grid row 42.
    QHash<QString, QVariant> guardada;
    const QStringList columnas = Representantes::columnas();
    for (int i = 0; i < columnas.size(); ++i) guardada.insert(columnas[i].toLower(), f.valores().at(i));
    const ValoresRepresentante mostrada = ValoresDeRepresentante(FilaGrilla(42, guardada));
    // Reading back pads the day to two digits, so the stored 5032023 shows as 05/03/2023 again.
    EXPECT_EQ(mostrada.fecha, QStringLiteral("05/03/2023"));
    EXPECT_EQ(mostrada.nroDoc, QStringLiteral("20123456"));
    EXPECT_EQ(mostrada.pais, QStringLiteral("URUGUAY"));
    EXPECT_EQ(mostrada.filaActual, 42);
}

TEST(FilaRepresentanteTest, ElNumeroDeCuitSaleDelControlYNoGuardaPais) {
    ValoresRepresentante v = valido();
    // documento puts the CUIL in cuit and clears nroDoc, so the stored number can only come from
    // cuit.
    documento(kDocCuil, "20123456786")(v);
    v.pais = QStringLiteral("Uruguay");
    const FilaRepresentante f = ArmoFilaRepresentante(v);
    EXPECT_EQ(f.numeroDocumento, 20123456786.0);
    // pais is dropped because the document type is not a passport, even though the row carried a
    // country.
    EXPECT_TRUE(f.pais.isEmpty());
}

}  // namespace
