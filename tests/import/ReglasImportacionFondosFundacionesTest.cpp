/*
 * Tests the validation rules for unit-holder lines and foundation lines. The reference tables are
 * loaded once per suite from the program's database. Each case starts from a valid sample line,
 * replaces one or more fields, cuts the text by the sample's positions and compares the full
 * message list, order included. A line of the wrong length yields only the length message and is
 * never validated further. Foundation rules also receive the informant, the period and today's
 * date, so the date cases depend on that context.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "db/Database.h"
#include "import/FuenteCampos.h"
#include "import/ReferenciaImportacion.h"
#include "import/ReglasImportacionCuotapartistas.h"
#include "import/ReglasImportacionFundaciones.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"

namespace {

// The informant's CUIT, passed to the foundation rules, which refuse it as a holder.
const double kInformante = 30500010912.0;

namespace M {
// The messages are compared verbatim, including the trailing space here.
const QString Longitud = "LA LONGITUD DEL REGISTRO ES INCORRECTA ";
const QString TipoDoc = "TIPO DE DOCUMENTO: EL VALOR ES ERRONEO.";
const QString NroCero = "NRO DE DOCUMENTO: ERRONEO, NO PUEDE SER CERO.";
const QString DocFisica = "PARA ESE TIPO DE DOCUMENT0 EL N° DE DOCUMENTO DE SER DE PERSONA FISICA.";
const QString MismoCuit = "NO PUEDE IMPORTAR EL MISMO C.U.I.T. DEL INFORMANTE.";
const QString NroDoc = "NRO DE DOCUMENTO: EL VALOR ES ERRONEO.";
const QString PaisFalta = "EL CAMPO PAIS ES OBLIGATORIO CUANDO TIPO DE DOCUMENTO ES 94 (Pasaporte).";
const QString PaisSobra = "TIPO DE DOCUMENTO NO ES PASAPORTE(94), EL CAMPO PAIS DEBE VENIR VACIO.";
const QString Nombre = "EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO";
const QString Calle = "EL CAMPO CALLE DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString NumeroNoNumerico =
    "EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA DEBE SER NUMERICO MAYOR A 0(CERO).";
const QString NumeroCero = "EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA NO PUEDE SER 0(CERO).";
const QString CodPostBlanco = "EL CAMPO CODIGO POSTAL DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString ProvNoNumerica = "EL CAMPO CODIGO DE PROVINCIA DEBE SER NUMERICO";
const QString CodPostCapital = "EL CAMPO CODIGO POSTAL NO PUEDE SER MAYOR A 1599 CUANDO EL COD. DE PROV. ES CAP. FED.";
const QString Localidad = "EL CAMPO LOCALIDAD DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString NroFondo = "NRO DE FONDO: EL VALOR ES ERRONEO.";
const QString Cuotas = "CANTIDAD DE CUOTAS PARTE: EL VALOR ES ERRONEO.";
const QString Valuacion = "VALUACION: EL VALOR ES ERRONEO.";
const QString Cargo = "DENOMINACION DEL CARGO: EL VALOR ES ERRONEO.";
const QString Caracter = "CARACTER DE ESA AUTORIDAD: EL VALOR ES ERRONEO.";
const QString Inicio = "FECHA DE INICIO DE LA FUNCION: EL VALOR ES ERRONEO.";
const QString InicioPeriodo = "LA FECHA DE INICIO DE LA FUNCION NO PUEDE SER MAYOR AL PERIODO.";
const QString Termino = "TERMINO DEL MANDATO: EL VALOR ES ERRONEO.";
const QString Cese = "FECHA DE CESE DE MANDATO: EL VALOR ES ERRONEO.";
const QString NoCoincide =
    "EL TERMINO DEL MANDATO NO COINCIDE CON LA DIFERENCIA ENTRE LA FECHA DE CESE Y DE INICIO DE MANDATO.";
const QString CeseMenor = "LA FECHA DE CESE DE LA FUNCION ES MENOR A LA FECHA DE INICIO DE LA FUNCION.";
// The fund number is quoted exactly as read, leading zeros included, e.g. "0007".
QString FondoNoDado(const QString& leido) {
    return "N° DE FONDO(" + leido + "): NO HA SIDO DADO DE ALTA, CARGUELO MANUALMENTE POR LA PANTALLA 'DENOMINACION'.";
}
}  // namespace M

using L = LineaPrueba;

struct Caso {
    const char* nombre;
    LineaPrueba linea;
    QStringList esperado;
};

class ReglasImportacion : public ::testing::Test {
protected:
    // The database handle lives only in this function. Only the loaded reference outlives it.
    static void SetUpTestSuite() {
        folder = std::make_unique<ProgramFolder>();
        db::Database base = db::Database::open(folder->appFolder() + "QT820547.mdb", password());
        referencia = std::make_unique<ReferenciaImportacion>(ReferenciaImportacion::cargo(base));
    }
    static void TearDownTestSuite() {
        // Released in reverse order of creation.
        referencia.reset();
        folder.reset();
    }

    // Messages for a line of either kind: the length message when the source refuses it.
    static QStringList mensajes(const LineaPrueba& l, const QString& texto, int campos, int longitud,
                                const std::function<QStringList(const Campos&)>& reglas) {
        const CortePorPosiciones fuente(l.posiciones(), longitud);
        Campos f;
        // A failed cut returns only the length message, so the rules never see a short or long
        // line.
        if (!fuente.corto(texto, campos, f)) return {M::Longitud};
        return reglas(f);
    }
    static QStringList cuotapartista(const LineaPrueba& l, const QString& texto) {
        return mensajes(l, texto, kCamposCuotapartista, kLongitudCuotapartista, [](const Campos& f) {
            return ValidoLineaCuotapartista(f, *referencia, {1, 2});
        });
    }
    static QStringList fundacion(const LineaPrueba& l, const QString& texto) {
        return mensajes(l, texto, kCamposFundacion, kLongitudFundacion, [](const Campos& f) {
            // Period 2023 and today 30/06/2024 apply to every foundation case in `verifico`.
            return ValidoLineaFundacion(f, *referencia, {kInformante, 2023, QDate(2024, 6, 30)});
        });
    }
    void verifico(const std::vector<Caso>& casos, bool fundaciones) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            const QString texto = c.linea.texto();
            // Lists are compared whole, so an extra, missing or reordered message fails the case.
            EXPECT_EQ(fundaciones ? fundacion(c.linea, texto) : cuotapartista(c.linea, texto), c.esperado);
        }
    }

    // Static members, shared by every test of the suite between setup and teardown.
    static inline std::unique_ptr<ProgramFolder> folder;
    static inline std::unique_ptr<ReferenciaImportacion> referencia;
};

TEST_F(ReglasImportacion, LengthOfBothKinds) {
    const L c = L::cuotapartista();
    // 232 characters. Cutting one off yields only the length message, even with the wrong document
    // type "XX" in field 2.
    ASSERT_EQ(c.texto().size(), 232);
    EXPECT_EQ(cuotapartista(c, c.texto()), QStringList());
    EXPECT_EQ(cuotapartista(c, L::cuotapartista().con(2, "XX").texto().left(231)), QStringList{M::Longitud});
    const L f = L::fundacion();
    // 129 characters, with the same one-character cut.
    ASSERT_EQ(f.texto().size(), 129);
    EXPECT_EQ(fundacion(f, f.texto()), QStringList());
    EXPECT_EQ(fundacion(f, f.texto().left(128)), QStringList{M::Longitud});
}

TEST_F(ReglasImportacion, UnitHolderFundAndDocument) {
    // A CUIL with prefix 20 and number 12345678.
    const QString cuil = CuitValido(20, 12345678);
    // The informant's own CUIT is accepted for a unit holder here, but refused for a foundation
    // below.
    verifico({{"fund 2 entered", L::cuotapartista().con(1, "0002"), {}},
              {"fund not entered, quoted as read", L::cuotapartista().con(1, "0007"), {M::FondoNoDado("0007")}},
              {"fund with blanks", L::cuotapartista().con(1, " 1  "), {M::NroFondo}},
              {"wrong type, valid number: only the type", L::cuotapartista().con(2, "55"), {M::TipoDoc}},
              {"number zero", L::cuotapartista().con(3, "00000000000"), {M::NroCero}},
              {"number not numeric", L::cuotapartista().con(3, "1234567890A"), {M::NroDoc}},
              {"CUIL valid", L::cuotapartista().con(2, "86").con(3, cuil), {}},
              {"CUIL of a legal person", L::cuotapartista().con(2, "86").con(3, CuitValido(30, 70000001)),
               {M::DocFisica}},
              {"CUIT with a wrong check digit", L::cuotapartista().con(2, "80").con(3, "30700000010"), {M::NroDoc}},
              {"informant's own CUIT is not refused", L::cuotapartista().con(2, "80").con(3, "30500010912"), {}},
              {"passport without country", L::cuotapartista().con(2, "94"), {M::PaisFalta}},
              {"passport with country", L::cuotapartista().con(2, "94").con(4, "URUGUAY"), {}},
              {"country without passport", L::cuotapartista().con(4, "URUGUAY"), {M::PaisSobra}}},
             false);
}

TEST_F(ReglasImportacion, UnitHolderAddressAndAmounts) {
    // In the Capital, the street number must be a number above 0, and leading blanks are accepted.
    // Province 99 accepts a blank postal code. Units of 0 are refused, but a valuation of 0 is
    // accepted.
    verifico({{"no name", L::cuotapartista().con(5, ""), {M::Nombre}},
              {"no street", L::cuotapartista().con(6, ""), {M::Calle}},
              {"street number with blanks in the Capital", L::cuotapartista().con(7, " 742"), {}},
              {"street number letters in the Capital", L::cuotapartista().con(7, "S/N"), {M::NumeroNoNumerico}},
              {"street number 0 in the Capital", L::cuotapartista().con(7, "0"), {M::NumeroCero}},
              {"postal code blank", L::cuotapartista().con(13, ""), {M::CodPostBlanco}},
              {"province letters", L::cuotapartista().con(14, "XX"), {M::ProvNoNumerica}},
              {"postal code above 1599 in the Capital", L::cuotapartista().con(13, "1900"), {M::CodPostCapital}},
              {"abroad", L::cuotapartista().con(14, "99").con(13, ""), {}},
              {"no locality", L::cuotapartista().con(15, ""), {M::Localidad}},
              {"units 0 refused", L::cuotapartista().con(16, "000000000000"), {M::Cuotas}},
              {"units not numeric", L::cuotapartista().con(16, "12.5"), {M::Cuotas}},
              {"valuation 0 accepted", L::cuotapartista().con(17, "000000000000"), {}},
              {"valuation not numeric", L::cuotapartista().con(17, ""), {M::Valuacion}}},
             false);
}

TEST_F(ReglasImportacion, FoundationDocumentTitleAndCharacter) {
    // Character 2 is accepted and 3 is refused. A title outside the table and a non-numeric title
    // get the same message.
    verifico({{"informant's own CUIT", L::fundacion().con(1, "80").con(2, "30500010912"), {M::MismoCuit}},
              {"wrong type, valid number", L::fundacion().con(1, "55"), {M::TipoDoc}},
              {"number zero", L::fundacion().con(2, "00000000000"), {M::NroCero}},
              {"no name", L::fundacion().con(4, ""), {M::Nombre}},
              {"title not in the table", L::fundacion().con(5, "98"), {M::Cargo}},
              {"title not numeric", L::fundacion().con(5, "A1"), {M::Cargo}},
              {"character 2", L::fundacion().con(6, "2"), {}},
              {"character 3 refused", L::fundacion().con(6, "3"), {M::Caracter}},
              {"character blank", L::fundacion().con(6, ""), {M::Caracter}}},
             true);
}

// Dates are DDMMYYYY and the term counts months: 01/03/2020 to 01/03/2022 is 24, and 31/01 to
// 01/02 counts as 1. An end of 00000000 or a term of 00 skips the comparison. The last two cases
// show that two faults give two messages in order.
TEST_F(ReglasImportacion, FoundationDatesAndTerm) {
    // The period is 2023 and today 30/06/2024.
    verifico({{"24 months between two March dates", L::fundacion().con(7, "01032020").con(8, "24").con(9, "01032022"), {}},
              {"23 months refused", L::fundacion().con(7, "01032020").con(8, "23").con(9, "01032022"), {M::NoCoincide}},
              {"31 January to 1 February, term 1", L::fundacion().con(7, "31012021").con(8, "01").con(9, "01022021"), {}},
              {"end 00000000, any term", L::fundacion().con(8, "99").con(9, "00000000"), {}},
              {"term 00 with an end date: not compared", L::fundacion().con(8, "00").con(9, "01032021"), {}},
              {"start year after the period: only its message", L::fundacion().con(7, "31022024").con(9, "00000000"),
               {M::InicioPeriodo}},
              {"start 29/02 of a leap year", L::fundacion().con(7, "29022020").con(8, "00").con(9, "00000000"), {}},
              {"start 29/02 of another year", L::fundacion().con(7, "29022021").con(8, "00").con(9, "00000000"),
               {M::Inicio}},
              {"start month 13", L::fundacion().con(7, "01132021").con(8, "00").con(9, "00000000"), {M::Inicio}},
              {"start not numeric", L::fundacion().con(7, "01/03/20").con(8, "00").con(9, "00000000"), {M::Inicio}},
              {"term not numeric", L::fundacion().con(8, "  "), {M::Termino}},
              {"end not numeric", L::fundacion().con(9, "ABCDEFGH"), {M::Cese}},
              {"term blank, end impossible", L::fundacion().con(8, "").con(9, "32012022"), {M::Termino, M::Cese}},
              {"term blank, end before start", L::fundacion().con(8, "").con(9, "01012020"), {M::Termino, M::CeseMenor}}},
             true);
}

TEST_F(ReglasImportacion, FoundationStartAfterTodayThroughTheClock) {
    // Start 01/07/2023, with no term and no end, so only the start is judged.
    const L f = L::fundacion().con(7, "01072023").con(8, "00").con(9, "00000000");
    const CortePorPosiciones fuente(f.posiciones(), kLongitudFundacion);
    const QString texto = f.texto();
    Campos campos;
    ASSERT_TRUE(fuente.corto(texto, kCamposFundacion, campos));
    // On the start day itself, the date is accepted.
    EXPECT_EQ(ValidoLineaFundacion(campos, *referencia, {kInformante, 2023, QDate(2023, 7, 1)}), QStringList());
    // One day before the start, the same line gets the start-date message, since the start is then
    // after today.
    EXPECT_EQ(ValidoLineaFundacion(campos, *referencia, {kInformante, 2023, QDate(2023, 6, 30)}), QStringList{M::Inicio});
}

}  // namespace
