/*
 * Checks the rules applied to each fixed-width line of an owner import file. Each test starts from
 * a valid default line built with LineaTitularPrueba, changes one or more fields by their number,
 * and compares the returned messages with an expected list, in order. A line first goes through a
 * position cutter built from the default layout. Only a line the cutter accepts reaches
 * ValidoLineaTitular, together with reference tables loaded once per suite and the fixed informant
 * CUIT. The expected texts live in namespace M, so the order in which the rules report matters as
 * much as what they report.
 */
#include <gtest/gtest.h>
#include <memory>

#include "db/Database.h"
#include "db/ExcepcionesCuit.h"
#include "import/Disenio.h"
#include "import/FuenteCampos.h"
#include "import/ReferenciaImportacion.h"
#include "import/ReglasDocumentoImportado.h"
#include "import/ReglasImportacionTitulares.h"
#include "support/ArchivoTitulares.h"
#include "support/QtPrinters.h"
#include "support/Fixtures.h"

namespace {

// Informant CUIT passed to every validation. The "informant's own CUIT" case uses these same
// eleven digits to get MismoCuit.
const double kInformante = 30500010912.0;

namespace M {
// Each text is compared character for character with what the rules return, so spelling, accents
// and every digit or symbol must stay exactly as written.
const QString Longitud = "LA LONGITUD DEL REGISTRO ES INCORRECTA.";
const QString PersonaBlanco = "EL CAMPO TIPO DE PERSONA NO PUEDE ESTAR EN BLANCO";
const QString PersonaInvalida = "EL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'";
const QString FisicaCeros = "PARA PERSONA FISICA DEBE VENIR EN 0 CODIGO DE CARACTER Y TIPO DE ENTIDAD";
const QString JuridicaCeros = "PARA PERSONA JURIDICA NO PUEDE VENIR EN 0 (CERO) CODIGO DE CARACTER y TIPO DE ENTIDAD.";
const QString Caracter = "CODIGO DE CARACTER ERRONEO.";
const QString Entidad = "TIPO DE ENTIDAD ERRONEO.";
const QString TipoDoc = "TIPO DE DOCUMENTO ERRONEO.";
const QString DocFisica = "PARA ESE TIPO DE DOCUMENT0 EL N° DE DOCUMENTO DE SER DE PERSONA FISICA.";
const QString MismoCuit = "NO PUEDE IMPORTAR EL MISMO C.U.I.T. DEL INFORMANTE.";
const QString CuitJuridica = "C.U.I.T. ERRONEO PARA PERSONA JURIDICA.";
const QString CuitFisica = "C.U.I.T. ERRONEO PARA PERSONA FISICA.";
const QString NroDoc = "N° DE DOCUMENTO ERRONEO.";
const QString PaisFalta = "EL CAMPO PAIS ES OBLIGATORIO CUANDO TIPO DE DOCUMENTO ES 94 (Pasaporte).";
const QString PaisSobra = "TIPO DE DOCUMENTO NO ES PASAPORTE(94), EL CAMPO PAIS DEBE VENIR VACIO.";
const QString Nombre = "EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO";
const QString Calle = "EL CAMPO CALLE DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString Numero = "EL CAMPO NUMERO DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString NumeroNoNumerico =
    "EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA DEBE SER NUMERICO MAYOR A 0(CERO).";
const QString NumeroCero = "EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA NO PUEDE SER 0(CERO).";
const QString CodPostBlanco = "EL CAMPO CODIGO POSTAL DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString ProvNoNumerica = "EL CAMPO CODIGO DE PROVINCIA DEBE SER NUMERICO";
const QString ProvInvalida = "EL CAMPO CODIGO DE PROVINCIA ES INVALIDO";
const QString CodPostCapital = "EL CAMPO CODIGO POSTAL NO PUEDE SER MAYOR A 1599 CUANDO EL COD. DE PROV. ES CAP. FED.";
const QString CodPostProvincia =
    "EL CAMPO CODIGO POSTAL NO PUEDE SER MENOR A 1600 CUANDO EL COD. DE PROV. ES DISTINTO DE CAP. FED.";
const QString CodPostNoCorresponde = "EL CAMPO CODIGO POSTAL NO CORRESPONDE CON EL CODIGO DE PROVINCIA INDICADO.";
const QString Localidad = "EL CAMPO LOCALIDAD DEL DOMICILIO NO PUEDE ESTAR EN BLANCO";
const QString AmbasCero = "CANTIDAD DE ACCIONES O PORC. DE PARTICIPACION NO PUEDEN ESTAR AMBAS EN 0(CERO).";
const QString AlgunoCero = "CANTIDAD DE ACCIONES O PORC. DE PARTICIPACION DEBE VENIR ALGUNO EN 0(CERO).";
const QString PorcCero = "PORC. DE PARTICIPACION DEBE VENIR EN 0(CERO).";
const QString AccionesCero = "CANTIDAD DE ACCIONES DEBE VENIR EN 0(CERO).";
const QString Acciones = "CANTIDAD DE ACCIONES: EL VALOR ES ERRONEO.";
const QString PorcMayor = "PORC. DE PARTICIPACION NO PUEDE SER MAYOR A 100.";
// Differs from PorcMayor only by the colon. The cases expect it only for entity 027.
const QString PorcMayor027 = "PORC. DE PARTICIPACION: NO PUEDE SER MAYOR A 100.";
const QString PorcNoCero = "PORC. DE PARTICIPACION NO PUEDE VENIR EN 0(CERO).";
const QString Porc = "PORC. DE PARTICIPACION: EL VALOR ES ERRONEO.";
const QString ValorNominal = "VALOR NOMINAL: EL VALOR ES ERRONEO.";
const QString Valuacion = "VALUACION: EL VALOR ES ERRONEO.";
const QString Saldo = "SALDO ACREEDORES: EL VALOR ES ERRONEO.";
}  // namespace M

// The default layout of kind 1 (positions of the reference database).
Posiciones posicionesPorDefecto() {
    // Builds the 22 field positions in field order; the cutter is given them together with
    // kLongitudTitular.
    Posiciones p;
    // Positions are 1-based and contiguous: each field starts where the previous one ends. For
    // example, a field starting at 1 that is w wide is followed by one starting at 1+w.
    qint64 desde = 1;
    for (int k = 1; k <= 22; ++k) {
        p << PosicionCampo{desde, LineaTitularPrueba::ancho(k)};
        desde += LineaTitularPrueba::ancho(k);
    }
    return p;
}

// The static members are shared by every test in the suite. They are built once in SetUpTestSuite
// and released in TearDownTestSuite, so the database is opened only once for all cases.
class ReglasTitular : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<ProgramFolder>();
        // Only the ReferenciaImportacion built by cargo is kept; base is local to this function.
        db::Database base = db::Database::open(folder->appFolder() + "QT820547.mdb", password());
        referencia = std::make_unique<ReferenciaImportacion>(ReferenciaImportacion::cargo(base));
    }
    static void TearDownTestSuite() {
        // Releases in the reverse order of creation: the reference tables first, then the program
        // folder.
        referencia.reset();
        folder.reset();
    }

    // Messages for a line: the length message when the source refuses it, else the rules'.
    static QStringList mensajes(const QString& linea) {
        // When corto refuses the line, no rule runs and only the length message comes back. The
        // LineLength test expects this even for a line that is also wrong in other fields.
        const CortePorPosiciones fuente(posicionesPorDefecto(), kLongitudTitular);
        Campos campos;
        if (!fuente.corto(linea, kCamposTitular, campos)) return {M::Longitud};
        return ValidoLineaTitular(campos, *referencia, kInformante);
    }

    // static inline lets these be defined in the class; they are null outside the suite's setup
    // and teardown.
    static inline std::unique_ptr<ProgramFolder> folder;
    static inline std::unique_ptr<ReferenciaImportacion> referencia;
};

// One table row. nombre labels failures through SCOPED_TRACE, and esperado is the exact, ordered
// message list.
struct Caso {
    const char* nombre;
    LineaTitularPrueba linea;
    QStringList esperado;
};

// Runs every case, including after a mismatch, because EXPECT_EQ records the failure without
// stopping. The trace names the failing case.
void verifico(const std::vector<Caso>& casos, QStringList (*mensajes)(const QString&)) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(mensajes(c.linea.texto()), c.esperado);
    }
}

using L = LineaTitularPrueba;
// A CUIT with prefix 30 that passes the check, used wherever a legal-person line must otherwise be
// valid.
const QString kCuitJuridica = CuitValido(30, 70000001);

// A CUIT whose check digit fails is refused even when the host's exception lists hold it: the
// import stores only what the screens would.
TEST_F(ReglasTitular, ACuitOnlyTheHostListsAcceptIsRefused) {
    const QString listada = QStringLiteral("30500010980");  // no check digit fits its first ten digits
    // The folder is built from the default host arguments plus --exception and listada.
    ProgramFolder conExcepcion(ProgramFolder::defaultHost() + QStringList{QStringLiteral("--exception"), listada});
    // Exceptions are read from the system database next to the folder. They are reset on the
    // test's last line, which still runs when an EXPECT fails.
    ExcepcionesCuit::configurar(conExcepcion.appFolder() + QStringLiteral("../sistema.mdb"), password());
    EXPECT_EQ(mensajes(L::juridica(listada).texto()), QStringList{M::NroDoc});
    QStringList errores;
    // The shared document check for type 80 must also refuse the number, with its own message
    // text.
    ValidoDocumentoImportado(u"80", listada, u"", {80.0}, kInformante, errores);
    EXPECT_EQ(errores, QStringList{QStringLiteral("NRO DE DOCUMENTO: EL VALOR ES ERRONEO.")});
    ExcepcionesCuit::configurar(QString(), std::nullopt);
}

TEST_F(ReglasTitular, LineLength) {
    // The default line must be valid and exactly 262 characters. ASSERT stops the test here
    // because every case below depends on that length.
    const QString valida = L().texto();
    ASSERT_EQ(valida.size(), 262);
    EXPECT_EQ(mensajes(valida), QStringList());
    // Everything wrong but one character short: only the length.
    EXPECT_EQ(mensajes(L().con(1, "").con(4, "XX").con(7, "").texto().left(261)), QStringList{M::Longitud});
    // Characters past the fixed length are ignored, so a longer line is accepted.
    EXPECT_EQ(mensajes(valida + QStringLiteral("  trailing text")), QStringList());
    // An empty string fails the length check like any short line.
    EXPECT_EQ(mensajes(QString()), QStringList{M::Longitud});
}

TEST_F(ReglasTitular, KindOfPerson) {
    // A blank kind reports both the blank and the invalid message, and lower case f is accepted.
    // For J, a non-digit character is reported as a zero, while an unknown digit also makes the
    // entity wrong.
    verifico({{"blank", L().con(1, ""), {M::PersonaBlanco, M::PersonaInvalida}},
              {"other letter", L().con(1, "X"), {M::PersonaInvalida}},
              {"lower case", L().con(1, "f"), {}},
              {"F with character 1", L().con(2, "1"), {M::FisicaCeros}},
              {"F with entity 0 as one digit", L().con(3, "0"), {M::FisicaCeros}},
              {"F, 0/000 and CUIL 20", L().con(4, "86").con(5, CuitValido(20, 12345678)), {}},
              {"legal person", L::juridica(kCuitJuridica), {}},
              {"J with character 0", L::juridica(kCuitJuridica).con(2, "0"), {M::JuridicaCeros}},
              {"J with entity 000", L::juridica(kCuitJuridica).con(3, "000"), {M::JuridicaCeros}},
              {"J with unknown character", L::juridica(kCuitJuridica).con(2, "7"), {M::Caracter, M::Entidad}},
              {"J, entity of another character", L::juridica(kCuitJuridica).con(3, "086"), {M::Entidad}},
              {"J, character not a digit", L::juridica(kCuitJuridica).con(2, "A"), {M::JuridicaCeros}}},
             mensajes);
}

TEST_F(ReglasTitular, Document) {
    // CUIT prefixes are checked against the person kind. For F, 27 and 50 pass while 30 and 51
    // fail; for J, 55 passes while 51 and 20 fail. Type 86 beginning with 3 gets both DocFisica
    // and CuitFisica, type 87 beginning with 5 only DocFisica. The country must be present exactly
    // when the type is 94.
    verifico(
        {{"type not in table", L().con(4, "95"), {M::TipoDoc}},
         {"type not numeric", L().con(4, "X6"), {M::TipoDoc}},
         {"CUIL beginning with 3", L().con(4, "86").con(5, CuitValido(30, 12345678)), {M::DocFisica, M::CuitFisica}},
         {"CDI beginning with 5", L().con(4, "87").con(5, CuitValido(50, 12345678)), {M::DocFisica}},
         {"F with CUIT 30", L().con(4, "80").con(5, CuitValido(30, 12345678)), {M::CuitFisica}},
         {"F with CUIT 27", L().con(4, "80").con(5, CuitValido(27, 12345678)), {}},
         {"F with CUIT 50", L().con(4, "80").con(5, CuitValido(50, 12345678)), {}},
         {"F with CUIT 51", L().con(4, "80").con(5, CuitValido(51, 12345678)), {M::CuitFisica}},
         {"J with CUIT 55", L::juridica(CuitValido(55, 12345678)), {}},
         {"J with CUIT 51", L::juridica(CuitValido(51, 12345678)), {M::CuitJuridica}},
         {"J with CUIT 20", L::juridica(CuitValido(20, 12345678)), {M::CuitJuridica}},
         {"informant's own CUIT", L::juridica("30500010912"), {M::MismoCuit}},
         {"check digit wrong", L::juridica("30500010913"), {M::NroDoc}},
         {"number zero", L().con(5, "00000000000"), {M::NroDoc}},
         {"number with a letter", L().con(5, "1234567890A"), {M::NroDoc}},
         {"passport without country", L().con(4, "94"), {M::PaisFalta}},
         {"passport with country", L().con(4, "94").con(6, "CHILE"), {}},
         {"country without passport", L().con(6, "CHILE"), {M::PaisSobra}}},
        mensajes);
}

TEST_F(ReglasTitular, Address) {
    // In the default province the house number must be a positive number: blank gives two
    // messages, S/N one, and 0 its own. With province 01, S/N passes. Blanks on either side of the
    // number are accepted.
    verifico({{"no name", L().con(7, ""), {M::Nombre}},
              {"no street", L().con(8, ""), {M::Calle}},
              {"no number, Capital", L().con(9, ""), {M::Numero, M::NumeroNoNumerico}},
              {"number with blanks after it", L().con(9, "742"), {}},
              {"number with blanks before it", L().con(9, "  742"), {}},
              {"number S/N, Capital", L().con(9, "S/N"), {M::NumeroNoNumerico}},
              {"number 0, Capital", L().con(9, "0"), {M::NumeroCero}},
              {"number S/N, Buenos Aires", L().con(9, "S/N").con(16, "01").con(15, "1900"), {}},
              {"no locality", L().con(17, ""), {M::Localidad}}},
             mensajes);
}

TEST_F(ReglasTitular, PostalCodeAndProvince) {
    // The boundaries are one step apart. In the default province 1599 passes and 1600 fails; in
    // province 01 1599 fails and 1600 passes. A letter form must start with the letter of its
    // province, and five digits never match. Province 99 skips every postal code check. A province
    // with a blank reports the postal code before the province.
    verifico({{"Capital 1599", L().con(15, "1599"), {}},
              {"Capital 1600", L().con(15, "1600"), {M::CodPostCapital}},
              {"Capital letter form", L().con(15, "C1425ABC"), {}},
              {"Capital blank", L().con(15, ""), {M::CodPostBlanco}},
              {"Buenos Aires 1900", L().con(16, "01").con(15, "1900"), {}},
              {"Buenos Aires 1599", L().con(16, "01").con(15, "1599"), {M::CodPostProvincia}},
              {"Buenos Aires 1600", L().con(16, "01").con(15, "1600"), {}},
              {"Buenos Aires letter form", L().con(16, "01").con(15, "B1900ABC"), {}},
              {"Buenos Aires with a Capital code", L().con(16, "01").con(15, "C1425ABC"), {M::CodPostNoCorresponde}},
              {"Buenos Aires five digits", L().con(16, "01").con(15, "19000"), {M::CodPostNoCorresponde}},
              {"Cordoba blank", L().con(16, "03").con(15, "").con(9, "12"), {M::CodPostBlanco}},
              {"province 99 blank", L().con(16, "99").con(15, ""), {}},
              {"province 99 anything", L().con(16, "99").con(15, "XYZ"), {}},
              {"province not numeric", L().con(16, "AB"), {M::ProvNoNumerica}},
              {"province with a blank", L().con(16, " 1").con(15, ""), {M::CodPostBlanco, M::ProvNoNumerica}},
              {"province not in table", L().con(16, "15").con(15, "1900"), {M::ProvInvalida}}},
             mensajes);
}

TEST_F(ReglasTitular, SharesAndPercentage) {
    // Amounts zero-padded to their width, as a file writes them.
    const auto cantidades = [](L linea, const char* acciones, const char* porcentaje) {
        // Amounts are zero-padded to widths 12 and 5. The cases read the percentage with two
        // implied decimals: 10000 is 100 %, and 10001 is 100.01 % and fails.
        return linea.con(18, QString::fromLatin1(acciones).rightJustified(12, '0'))
            .con(19, QString::fromLatin1(porcentaje).rightJustified(5, '0'));
    };
    // J gives a legal-person line with the given entity code; F keeps the default natural-person
    // line.
    const auto J = [&](const char* entidad, const char* acciones, const char* porcentaje) {
        return cantidades(L::juridica(kCuitJuridica).con(3, entidad), acciones, porcentaje);
    };
    const auto F = [&](const char* acciones, const char* porcentaje) { return cantidades(L(), acciones, porcentaje); };
    // Entity 019 allows shares only and 043 percentage only. Entity 027 allows both at once and
    // has its own above-100 message. Other entities, like a natural person, need exactly one of
    // the two to be non-zero. Unpadded, blank or signed values in fields 18 to 22 get that field's
    // "value is wrong" message.
    verifico({{"F both zero", F("0", "0"), {M::AmbasCero}},
              {"F both", F("100", "1000"), {M::AlgunoCero}},
              {"F 100 %", F("0", "10000"), {}},
              {"F 100.01 %", F("0", "10001"), {M::PorcMayor}},
              {"J 019 both", J("019", "100", "100"), {M::AlgunoCero}},
              {"J 019 percentage", J("019", "0", "500"), {M::PorcCero}},
              {"J 043 shares", J("043", "100", "0"), {M::AccionesCero, M::PorcNoCero}},
              {"J 043 percentage", J("043", "0", "500"), {}},
              {"J 043 above 100 %", J("043", "0", "10001"), {M::PorcMayor}},
              {"J 027 both", J("027", "100", "500"), {}},
              {"J 027 above 100 %", J("027", "100", "10001"), {M::PorcMayor027}},
              {"J 027 100 %", J("027", "100", "10000"), {}},
              {"J other entity above 100 %",
               J("086", "0", "10001").con(2, "2"),
               {M::PorcMayor}},
              {"J other entity above 100 % with shares", J("086", "100", "10001").con(2, "2"), {M::AlgunoCero}},
              {"shares not numeric", L().con(18, "ABC"), {M::Acciones}},
              {"shares with blanks", L().con(18, "100"), {M::Acciones}},
              {"percentage not numeric", L().con(19, "1,5"), {M::Porc}},
              {"nominal value", L().con(20, "1.000"), {M::ValorNominal}},
              {"valuation", L().con(21, ""), {M::Valuacion}},
              {"creditor balance", L().con(22, "-5"), {M::Saldo}}},
             mensajes);
}

TEST_F(ReglasTitular, ManyFailuresInRuleOrder) {
    // Six faulty fields in one line. The messages come in field order, with the blank kind
    // contributing two and every other fault one.
    const L linea = L().con(1, "").con(4, "95").con(7, "").con(17, "").con(18, "X").con(22, "X");
    EXPECT_EQ(mensajes(linea.texto()),
              (QStringList{M::PersonaBlanco, M::PersonaInvalida, M::TipoDoc, M::Nombre, M::Localidad, M::Acciones,
                           M::Saldo}));
}

}  // namespace
