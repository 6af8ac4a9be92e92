/*
 * Tests the rules for an authority entry of a foundation declaration. The fixture fixes the
 * informant's CUIT, period 2023 and today as 30/06/2023, and looks up duplicates in guardados_.
 * Each case starts from valido() and changes one thing. The cases cover amounts (asked only while
 * importesPendientes is set), document and CUIT, name and position, the start, term and cease
 * dates, and duplicates in add and modify modes. Further tests check the fields acepto rewrites in
 * place and how ArmoFilaFundacion writes a row that ValoresDeFila turns back into screen values.
 */
#include <functional>
#include <vector>

#include "entry/Fundaciones.h"
#include "entry/ReglasFundacion.h"
#include "CasosReglas.h"

namespace {

// The same digits as the "own CUIT" case, so type 80 with this number is refused as the
// informant's own, while type 87 is accepted.
constexpr double kInformante = 30500010912.0;

// The first authority of a declaration, amounts given: every check passes.
ValoresFundacion valido() {
    ValoresFundacion v;
    // While set, the amount checks apply; the "amounts not asked once stored" case clears it and
    // leaves annual income empty without a refusal.
    v.importesPendientes = true;
    v.patrimonioNeto = QStringLiteral("1500000");
    // A negative exempt net worth passes, because only the annual totals are tested for being
    // below zero.
    v.pnActividadExenta = QStringLiteral("-2000");
    v.totalesAnuales = QStringLiteral("800000");
    v.taActividadExenta = QStringLiteral("100");
    v.tipoDocumento = 96;
    v.nroDoc = QStringLiteral("17123456");
    v.apellidoyNombre = QStringLiteral("Suarez, Elena");
    v.cargo = 1;
    v.caracter = CaracterAutoridad::Permanente;
    // Start, term in months, cease: 01/01/2005 to 01/01/2006 is 12 months, which agrees with the
    // term of 12.
    v.fechas = {QStringLiteral("01/01/2005"), QStringLiteral("12"), QStringLiteral("01/01/2006")};
    return v;
}

void cuit(ValoresFundacion& v, int tipo, const char* numero) {
    v.tipoDocumento = tipo;
    v.nroDoc.clear();
    v.cuit = QString::fromLatin1(numero);
}

// The arguments go in the order start, term, cease, the same order used in the cases.
void fechas(ValoresFundacion& v, const char* inicio, const char* termino, const char* cese) {
    v.fechas = {QString::fromLatin1(inicio), QString::fromLatin1(termino), QString::fromLatin1(cese)};
}

using Caso = CasoRegla<ValoresFundacion>;

class ReglasFundacionTest : public ::testing::Test {
protected:
    ResultadoValidacion acepto(ValoresFundacion& v) const {
        DependenciasFundacion dep;
        dep.informanteCuit = kInformante;
        dep.periodo = 2023;
        // A fixed day keeps the "after today" case stable: 01/07/2023 is one day later and
        // refused, while 30/06/2023 itself passes.
        dep.hoy = QDate(2023, 6, 30);
        // Matches a stored document only when both type and number are equal.
        dep.existeDocumento = [this](int tipo, double numero) {
            for (const DocumentoFundacion& d : guardados_)
                if (d.tipo == tipo && d.numero == numero) return true;
            return false;
        };
        return ReglasFundacion(dep).acepto(v);
    }

    void correr(const std::vector<Caso>& casos) const {
        CorroCasos(casos, valido, [this](ValoresFundacion& v) { return acepto(v); });
    }

    std::vector<DocumentoFundacion> guardados_;
};

const char* kNoCoincide =
    "No coincide la cantidad de Meses que indica en Término del\n Mandato con la diferencia entre la Fecha de "
    "Inicio de Mandato\n y la Fecha de Cese del Mandato.";

TEST_F(ReglasFundacionTest, AmountsDocumentAndName) {
    correr({
        {"valid", [](auto&) {}, std::nullopt},
        {"no annual income", [](auto& v) { v.totalesAnuales.clear(); },
         error("Ingrese el importe de Ingresos Totales Anuales.", "txtTA")},
        {"negative annual income", [](auto& v) { v.totalesAnuales = QStringLiteral("-5"); },
         error("Los Ingresos Totales Anuales no pueden ser menor a cero.", "txtTA")},
        {"negative exempt income", [](auto& v) { v.taActividadExenta = QStringLiteral("-5"); },
         error("Los Ingresos Totales Anuales Actividad Exenta no pueden ser menor a cero.", "txtTAActividadExenta")},
        {"amounts not asked once stored",
         [](auto& v) {
             // Only the amounts stop being asked; every other check still runs on the rest of
             // valido.
             v.importesPendientes = false;
             v.totalesAnuales.clear();
         },
         std::nullopt},
        {"no document type", [](auto& v) { v.tipoDocumento.reset(); },
         error("Debe designar el TIPO de DOCUMENTO.", "cmbTipoDoc")},
        {"empty number", [](auto& v) { v.nroDoc.clear(); }, error("Debe ingresar el Número de Documento", "txtNroDoc")},
        {"number 0", [](auto& v) { v.nroDoc = QStringLiteral("0"); },
         error("El Número de documento no es válido ", "txtNroDoc")},
        {"passport without country", [](auto& v) { v.tipoDocumento = 94; },
         error(" Debe ingresar el nombre del PAIS ", "txtPais")},
        {"empty CUIT", [](auto& v) { cuit(v, 87, ""); }, error("La CUIT del informado debe ser ingresada.", "TxtCUIT")},
        {"own CUIT", [](auto& v) { cuit(v, 80, "30500010912"); },
         error("No puede cargar el CUIT propio del informante.", "TxtCUIT")},
        {"own CUIT as CDI", [](auto& v) { cuit(v, 87, "30500010912"); }, std::nullopt},
        {"CUIL of a company", [](auto& v) { cuit(v, 86, "30712345678"); },
         error("Para este Tipo de Documento debe designar un N° de Documento de Persona Física.", "TxtCUIT")},
        {"CUIT 51", [](auto& v) { cuit(v, 80, "51712345678"); },
         error("Este Tipo de CUIT no es válido para este proceso.", "TxtCUIT")},
        {"no name", [](auto& v) { v.apellidoyNombre.clear(); },
         error("El Apellido y Nombre o Denominación del informado deben ser ingresados.", "txtApyNom")},
        {"no position", [](auto& v) { v.cargo.reset(); },
         error("Debe indicar la Denominación del Cargo.", "cmbDenominacionCargo")},
    });
}

TEST_F(ReglasFundacionTest, DatesAndTerm) {
    // Empty and "0" both count as no start date; 30/02 and 31/04 are impossible dates. From
    // 01/01/2005, the cease 01/07/2005 is 6 months away, so 5 is refused and 6 accepted. A term of
    // 0, an empty term or a missing cease skips the comparison.
    correr({
        {"no start", [](auto& v) { fechas(v, "", "", ""); },
         error("La Fecha de Inicio de la Función debe ser ingresada.", "txtFechaInicio")},
        {"start 0", [](auto& v) { fechas(v, "0", "", ""); },
         error("La Fecha de Inicio de la Función debe ser ingresada.", "txtFechaInicio")},
        {"start incomplete", [](auto& v) { fechas(v, "05/03/", "", ""); },
         error("La Fecha de Inicio de la Función ingresada no es válida.", "txtFechaInicio")},
        {"start impossible", [](auto& v) { fechas(v, "30/02/2020", "", ""); },
         error("La Fecha de Inicio de la Función ingresada no es válida.", "txtFechaInicio")},
        {"cease impossible", [](auto& v) { fechas(v, "01/01/2005", "", "31/04/2006"); },
         error("La Fecha de Cese de la Función ingresada no es válida.", "txtFechaCese")},
        {"cease incomplete", [](auto& v) { fechas(v, "01/01/2005", "", "01/01/20"); },
         error("La Fecha de Cese de la Función ingresada no es válida.", "txtFechaCese")},
        {"start after the period", [](auto& v) { fechas(v, "01/01/2024", "", ""); },
         error("La Fecha Inicio no puede ser mayor a la del Período que informa.", "txtFechaInicio")},
        {"start after today", [](auto& v) { fechas(v, "01/07/2023", "", ""); },
         error("La Fecha Inicio no puede ser mayor a la fecha actual.", "txtFechaInicio")},
        {"start today", [](auto& v) { fechas(v, "30/06/2023", "", ""); }, std::nullopt},
        {"cease before the start", [](auto& v) { fechas(v, "01/01/2005", "", "31/12/2004"); },
         error("La Fecha de Cese de la Función no puede ser anterior a la de Inicio.", "txtFechaCese")},
        {"term one month off", [](auto& v) { fechas(v, "01/01/2005", "13", "01/01/2006"); },
         error(kNoCoincide, "txtTermino")},
        {"term one month short", [](auto& v) { fechas(v, "01/01/2005", "5", "01/07/2005"); },
         error(kNoCoincide, "txtTermino")},
        {"term that agrees", [](auto& v) { fechas(v, "01/01/2005", "6", "01/07/2005"); }, std::nullopt},
        {"term 0 never compared", [](auto& v) { fechas(v, "01/01/2005", "0", "01/07/2009"); }, std::nullopt},
        {"no term, no comparison", [](auto& v) { fechas(v, "01/01/2005", "", "01/07/2009"); }, std::nullopt},
        {"term without cease", [](auto& v) { fechas(v, "01/01/2005", "99", ""); }, std::nullopt},
    });
}

TEST_F(ReglasFundacionTest, DuplicateDocument) {
    // Holds valido's DNI and two CUITs, one beginning 50 (exempt) and one beginning 30 (checked).
    guardados_ = {{96, 17123456}, {80, 50712345678.0}, {80, 30712345678.0}};
    const Rechazo repetido = error("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados", "cmbTipoDoc", " ERROR!!! ");
    // In modify mode, an entered document equal to documentoOriginal is not a duplicate. With
    // original 22000000, re-entering the stored 17123456 is refused.
    auto modificando = [](ValoresFundacion& v, int tipo, double numero) {
        v.modo = ModoFundacion::Modificacion;
        v.documentoOriginal = DocumentoFundacion{tipo, numero};
    };
    correr({
        {"adding the same DNI", [](auto&) {}, repetido},
        {"CUIT beginning 50 exempt", [](auto& v) { cuit(v, 80, "50712345678"); }, std::nullopt},
        {"CUIT beginning 30 tested", [](auto& v) { cuit(v, 80, "30712345678"); }, repetido},
        {"modifying without changing the document", [=](auto& v) { modificando(v, 96, 17123456); }, std::nullopt},
        {"modifying into a stored document", [=](auto& v) { modificando(v, 96, 22000000); }, repetido},
    });
}

TEST_F(ReglasFundacionTest, EmptiesAndCompletesAsTheScreenShows) {
    ValoresFundacion v = valido();
    v.taActividadExenta.clear();
    // The empty exempt income is accepted and filled with "0" in place.
    EXPECT_FALSE(acepto(v));
    EXPECT_EQ(v.taActividadExenta, QStringLiteral("0"));
    v.totalesAnuales = QStringLiteral("-1");
    // A negative annual total is refused, and acepto also empties the field.
    EXPECT_TRUE(acepto(v));
    EXPECT_TRUE(v.totalesAnuales.isEmpty());
}

TEST(FilaFundacionTest, RowWritten) {
    ValoresFundacion v = valido();
    v.caracter = CaracterAutoridad::Ninguno;
    v.fechas = {QStringLiteral("05/03/2004"), QString(), QString()};
    FilaFundacion f = ArmoFilaFundacion(v, true);
    // Both Ninguno and Temporaria are written as 2; only Permanente is written as 1.
    EXPECT_EQ(f.caracterAutoridad, 2) << "neither option stores 2";
    // A date is written as day, month and year digits run together: 05/03/2004 gives 5 032 004,
    // and empty term and cease become 0.
    EXPECT_EQ(f.fechaInicio, 5032004);
    EXPECT_EQ(f.terminoMandato, 0);
    EXPECT_EQ(f.fechaCese, 0);
    EXPECT_EQ(f.apellidoyNombre, QStringLiteral("SUAREZ, ELENA"));
    EXPECT_EQ(f.patrimonioNeto, 1500000);
    EXPECT_EQ(f.pnActividadExenta, -2000);
    EXPECT_TRUE(f.llevaImportes());

    v.caracter = CaracterAutoridad::Temporaria;
    EXPECT_EQ(ArmoFilaFundacion(v, true).caracterAutoridad, 2);
    v.caracter = CaracterAutoridad::Permanente;
    // The second argument says whether this row carries the amounts; with false the amounts are
    // written as zeros.
    f = ArmoFilaFundacion(v, false);
    EXPECT_EQ(f.caracterAutoridad, 1);
    EXPECT_FALSE(f.llevaImportes()) << "rows after the amounts row carry zeros";

    // Reading back gives dates in dd/MM/yyyy, the document number as text and the negative amount
    // unchanged.
    const ValoresFundacion mostrado = ValoresDeFila(ArmoFilaFundacion(valido(), true));
    EXPECT_EQ(mostrado.fechas.inicio, QStringLiteral("01/01/2005"));
    EXPECT_EQ(mostrado.fechas.cese, QStringLiteral("01/01/2006"));
    EXPECT_EQ(mostrado.nroDoc, QStringLiteral("17123456"));
    EXPECT_EQ(mostrado.pnActividadExenta, QStringLiteral("-2000"));
}

}  // namespace
