/*
 * Checks the fixed-width records of the generated declaration, field by field. It covers the
 * shared field writers (PongoA, PongoN, PongoT, PongoS12, PongoF, PongoP5), each section's record
 * built by Seccion::armo from a row of values, the header, totals and closing records, and the
 * shown counts and totals. Records are Windows-1252 bytes, so helpers decode them back to text and
 * read a field by the 1-based position and width the layouts give. Each section record checked
 * starts with its two-character type and then the common key.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

#include "db/Database.h"
#include "db/TextoWindows1252.h"

#include "generation/Campos.h"
#include "generation/Registros.h"
#include "generation/Totales.h"

using namespace generation;

namespace {

// Windows-1252 bytes read back as text.
QString texto(const QByteArray& bytes) {
    QString r;
    // Each byte is taken as unsigned so that bytes 0x80 to 0xFF map to their code-page characters
    // and are never read as negative values.
    for (const char b : bytes) r += QChar(CaracterWindows1252(static_cast<unsigned char>(b)));
    return r;
}

// The field at a 1-based position, as the record layouts give them.
QString en(const QByteArray& registro, int posicion, int ancho) { return texto(registro.mid(posicion - 1, ancho)); }

// A row of the section from values by column name; the others are null.
FilaValores fila(const Seccion& s, const QVariantMap& valores) {
    // Values are placed in the section's own column order. A column missing from the map gets an
    // invalid QVariant, so each test lists only the columns it cares about.
    QVariantList lista;
    for (const QString& c : s.columnas) lista << valores.value(c);
    return FilaValores(lista);
}

// Looks for the type among the share-holder sections; any type not found there gives
// SeccionFundaciones.
const Seccion& seccion(const char* tipo) {
    for (const Seccion& s : SeccionesPartSoc())
        if (s.tipoRegistro == QLatin1String(tipo)) return s;
    return SeccionFundaciones();
}

// The key is 18 characters: the 11-digit CUIT, then "2024", "00" and "1", giving
// "305000109122024001" at positions 3 to 20 of every section record.
const QByteArray kClave = ClaveComun(30500010912.0, QStringLiteral("2024"), QStringLiteral("00"), QStringLiteral("1"));

// A legal person with every share-holder column set. Pais, Sector and Manzana are null and Torre
// is empty, so blank fields are checked beside filled ones.
QVariantMap titular() {
    return {{"TipoPersona", "J"},        {"Caracter", 3.0},          {"Entidad", 45.0},
            {"CodigoDocumento", 80.0},   {"NumeroDocumento", 30707070707.0},
            {"Pais", QString()},         {"ApellidoyNombre", QStringLiteral("PEÑA HNOS S.A.")},
            {"Calle", "ALEM"},           {"Numero", "100"},          {"Piso", "1"},
            {"Depto", "A"},              {"Sector", QVariant()},     {"Torre", ""},
            {"Manzana", QVariant()},     {"CodPost", "C1001AAB"},    {"Provincia", 1.0},
            {"Localidad", "CABA"},       {"CantidadAcciones", 1500.0}, {"PorcentajeParticipacion", 50.0},
            {"ValorNominal", 15000.0},   {"Valuacion", 18000.0},     {"SaldoAcreedores", 7.0}};
}

// Each formatter writes into an empty buffer, and the bytes are decoded back to text. Fixed widths
// are kept except where a case expects the value written whole. For example, T of 1234567 in 4
// positions gives all 7 digits, and S12 marks a negative with a leading 1 before 11 digits.
TEST(CamposTest, FormatsOverTheSharedRoutines) {
    struct Caso {
        const char* nombre;
        QString (*formato)(const Valor&);
        QVariant valor;
        QString esperado;
    };
    const auto a5 = [](const Valor& v) { QByteArray r; PongoA(r, v, 5); return texto(r); };
    const auto a60 = [](const Valor& v) { QByteArray r; PongoA(r, v, 60); return texto(r); };
    const auto n12 = [](const Valor& v) { QByteArray r; PongoN(r, v, 12); return texto(r); };
    const auto t4 = [](const Valor& v) { QByteArray r; PongoT(r, v, 4); return texto(r); };
    const auto s12 = [](const Valor& v) { QByteArray r; PongoS12(r, v); return texto(r); };
    const auto f8 = [](const Valor& v) { QByteArray r; PongoF(r, v, 8); return texto(r); };
    const auto f3 = [](const Valor& v) { QByteArray r; PongoF(r, v, 3); return texto(r); };
    const auto p5 = [](const Valor& v) { QByteArray r; PongoP5(r, v); return texto(r); };
    const QString nombre61 = QString(60, QLatin1Char('X')) + QLatin1Char('Y');
    const Caso casos[] = {
        {"A pads", a5, QStringLiteral("AB"), QStringLiteral("AB   ")},
        {"A null", a5, QVariant(), QStringLiteral("     ")},
        {"A empty", a5, QString(), QStringLiteral("     ")},
        {"A cuts a 61-character name", a60, nombre61, QString(60, QLatin1Char('X'))},
        {"A keeps Ñ as one character", a5, QStringLiteral("PEÑA"), QStringLiteral("PEÑA ")},
        {"A line break keeps its place", a5, QStringLiteral("A\nB"), QStringLiteral("A B  ")},
        {"A letter outside the code page keeps its base letter", a5, QStringLiteral("ŁÓDŹ"), QStringLiteral("LÓDZ ")},
        {"A combining accent joins its letter", a5, QStringLiteral("JOSE\u0301"), QStringLiteral("JOSÉ ")},
        {"A character outside the Basic Plane is one question mark", a5, QStringLiteral("A\U0001F600B"), QStringLiteral("A?B  ")},
        {"A whole number", a5, QVariant(qlonglong(12)), QStringLiteral("12   ")},
        {"A tab inside plain letters", a5, QStringLiteral("A\tB"), QStringLiteral("A B  ")},
        {"N positive", n12, 1234.0, QStringLiteral("000000001234")},
        {"N negative as absolute", n12, -1234.0, QStringLiteral("000000001234")},
        {"N null", n12, QVariant(), QStringLiteral("000000000000")},
        {"N lowest whole number written whole, without its sign", n12, QVariant(std::numeric_limits<qlonglong>::min()),
         QStringLiteral("9223372036854775808")},
        {"N text with separators", n12, QStringLiteral("1.234,00"), QStringLiteral("000000123400")},
        {"T wider than its field written whole", t4, 1234567.0, QStringLiteral("1234567")},
        {"T text with blanks", t4, QStringLiteral(" 12 "), QStringLiteral("0012")},
        {"T negative", t4, -12.0, QStringLiteral("0-12")},
        {"T integer column", t4, QVariant(qlonglong(12)), QStringLiteral("0012")},
        {"S12 negative", s12, -1234.0, QStringLiteral("100000001234")},
        {"S12 lowest whole number", s12, QVariant(std::numeric_limits<qlonglong>::min()),
         QStringLiteral("19223372036854775808")},
        {"S12 positive", s12, 1234.0, QStringLiteral("000000001234")},
        {"S12 zero", s12, 0.0, QStringLiteral("000000000000")},
        {"S12 negative text total", s12, QStringLiteral("-1234"), QStringLiteral("100000001234")},
        {"F restores the leading zero of a date", f8, 5032026.0, QStringLiteral("05032026")},
        {"F rounds", f3, 44.6, QStringLiteral("045")},
        {"P5 of 50", p5, 50.0, QStringLiteral("05000")},
        {"P5 of 12.5", p5, 12.5, QStringLiteral("01250")},
        {"P5 of 33.33", p5, 33.33, QStringLiteral("03333")},
    };
    // The same value held in memory and read from the database, where texts are read in place.
    QTemporaryDir carpeta;
    // A database with no key in a temporary folder, used only to echo values back.
    db::Database base = db::Database::create(carpeta.filePath(QStringLiteral("campos.db")), std::nullopt);
    // "SELECT ?1" returns the bound value unchanged, so each case is formatted a second time from
    // a value read out of a statement row.
    db::Statement leido = base.prepare(QStringLiteral("SELECT ?1"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.formato(Valor::de(c.valor)), c.esperado);
        // Reset before binding again, so the same prepared statement runs once per case.
        leido.reset();
        leido.bind(1, c.valor);
        ASSERT_TRUE(leido.next());
        // The value read back must format exactly like the one held in memory.
        EXPECT_EQ(c.formato(FilaSentencia(leido).valor(0)), c.esperado);
    }
    // TextoNumero writes no trailing zeros or decimal point for whole numbers, and no exponent for
    // a 15-digit value.
    EXPECT_EQ(TextoNumero(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(TextoNumero(-7.0), QStringLiteral("-7"));
    EXPECT_EQ(TextoNumero(123456789012345.0), QStringLiteral("123456789012345"));
}

// A row holding every share-holder column is built for each type. The record's length must equal
// both the listed width and the section's declared ancho.
TEST(RegistrosTest, EachRecordHasItsWidth) {
    const QVariantMap todo = titular();
    const struct {
        const char* tipo;
        int ancho;
    } casos[] = {{"02", 284}, {"03", 73}, {"04", 236}, {"06", 74}, {"07", 254}, {"10", 149}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const Seccion& s = seccion(c.tipo);
        const QByteArray r = s.armo(kClave, fila(s, todo));
        EXPECT_EQ(r.size(), c.ancho);
        EXPECT_EQ(s.ancho, c.ancho);
        EXPECT_EQ(r.left(2), QByteArray(c.tipo));
        EXPECT_EQ(en(r, 3, 18), QStringLiteral("305000109122024001"));
    }
    // Totals records built from empty data still have their full widths.
    EXPECT_EQ(Registro08(kClave, {}).size(), 134);
    EXPECT_EQ(Registro09(kClave, {}).size(), 68);
    // Record 11 is "11", then the key, then the count in six digits: 2 + 18 + 6 = 26 bytes.
    EXPECT_EQ(Registro11(kClave, 3), QByteArray("11305000109122024001000003"));
}

TEST(RegistrosTest, HeaderFieldsAndVerificationNumberLength) {
    // Header data: name, CUIT, period, a two-character field, type, dependency, a one-letter flag,
    // net worth, count and two six-character codes.
    DatosRegistro01 d{QStringLiteral("EMPRESA DE PRUEBA S.A."), 30500010912.0, QStringLiteral("2024"),
                      QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("S"),
                      -1234.0, 42, QStringLiteral("140509"), QStringLiteral("654321")};
    const QByteArray r = Registro01(d);
    ASSERT_EQ(r.size(), 276);
    EXPECT_EQ(en(r, 1, 6), QStringLiteral("017316"));
    EXPECT_EQ(en(r, 7, 200).trimmed(), QStringLiteral("EMPRESA DE PRUEBA S.A."));
    EXPECT_EQ(en(r, 207, 11), QStringLiteral("30500010912"));
    // Period, the two-character field and the type run together: "2024" + "01" + "1".
    EXPECT_EQ(en(r, 218, 7), QStringLiteral("2024011"));
    EXPECT_EQ(en(r, 225, 2), QStringLiteral("00"));
    EXPECT_EQ(en(r, 227, 3), QStringLiteral("101"));
    EXPECT_EQ(en(r, 230, 1), QStringLiteral("S"));
    // A net worth of -1234 written as S12: a leading 1, then 11 digits.
    EXPECT_EQ(en(r, 231, 12), QStringLiteral("100000001234"));
    // The count 42, zero-padded to six digits.
    EXPECT_EQ(en(r, 243, 6), QStringLiteral("000042"));
    EXPECT_EQ(en(r, 249, 6), QStringLiteral("140509"));
    EXPECT_EQ(en(r, 255, 7), QStringLiteral("0103984"));
    EXPECT_EQ(en(r, 262, 6), QStringLiteral("654321"));
    EXPECT_EQ(en(r, 268, 9), QStringLiteral("058300301"));

    d.patrimonioNeto = 1234.0;
    EXPECT_EQ(en(Registro01(d), 231, 12), QStringLiteral("000000001234"));
    // An 8-character verifier in place of 6 is written whole. The record grows from 276 to 278
    // bytes, and the closing 9 characters move two places right.
    d.nroVerificador = QStringLiteral("ABCDEFGH");
    const QByteArray largo = Registro01(d);
    EXPECT_EQ(largo.size(), 278);
    EXPECT_EQ(largo.right(17), QByteArray("ABCDEFGH058300301"));
}

TEST(RegistrosTest, ShareHolderFieldsAtTheirPositions) {
    // Positions below are those of record 02, whose width is 284.
    const Seccion& s = seccion("02");
    const QByteArray j = s.armo(kClave, fila(s, titular()));
    EXPECT_EQ(en(j, 21, 5), QStringLiteral("J3045"));
    // The document code 80 in two digits, followed by the 11-digit document number.
    EXPECT_EQ(en(j, 26, 13), QStringLiteral("8030707070707"));
    // A null country leaves its 35 positions blank.
    EXPECT_EQ(en(j, 39, 35), QString(35, QLatin1Char(' ')));
    EXPECT_EQ(en(j, 74, 60).trimmed(), QStringLiteral("PEÑA HNOS S.A."));
    EXPECT_EQ(en(j, 134, 30).trimmed(), QStringLiteral("ALEM"));
    EXPECT_EQ(en(j, 164, 6), QStringLiteral("100   "));
    // Piso "1" and Depto "A", each padded to five positions.
    EXPECT_EQ(en(j, 170, 10), QStringLiteral("1    A    "));
    EXPECT_EQ(en(j, 180, 15), QString(15, QLatin1Char(' ')));  // Sector, Torre, Manzana null or empty
    EXPECT_EQ(en(j, 195, 10), QStringLiteral("C1001AAB  "));
    EXPECT_EQ(en(j, 205, 2), QStringLiteral("01"));
    EXPECT_EQ(en(j, 207, 25).trimmed(), QStringLiteral("CABA"));
    EXPECT_EQ(en(j, 232, 12), QStringLiteral("000000001500"));
    // A 50 percent share in P5 is 50 × 100 in five digits.
    EXPECT_EQ(en(j, 244, 5), QStringLiteral("05000"));
    EXPECT_EQ(en(j, 249, 12), QStringLiteral("000000015000"));
    EXPECT_EQ(en(j, 261, 12), QStringLiteral("000000018000"));  // valuation before creditor balance
    EXPECT_EQ(en(j, 273, 12), QStringLiteral("000000000007"));

    // One byte per character: Ñ moves nothing.
    EXPECT_EQ(j.size(), 284);
    // Index 75 is position 76, the third letter of the name at 74. Ñ is the single byte 0xD1.
    EXPECT_EQ(j.at(75), '\xD1');

    QVariantMap persona = titular();
    persona["TipoPersona"] = "F";
    persona["PorcentajeParticipacion"] = 12.5;
    persona["ApellidoyNombre"] = QString(61, QLatin1Char('Z'));
    const QByteArray f = s.armo(kClave, fila(s, persona));
    // For "F", the character and entity are written as zeros, even though the row holds 3 and 45.
    EXPECT_EQ(en(f, 21, 5), QStringLiteral("F0000"));  // character and entity of a natural person
    EXPECT_EQ(en(f, 74, 60), QString(60, QLatin1Char('Z')));
    // The 61-character name is cut to 60, so the street still starts at 134.
    EXPECT_EQ(en(f, 134, 4), QStringLiteral("ALEM"));
    EXPECT_EQ(en(f, 244, 5), QStringLiteral("01250"));

    // A type stored in lower case is still a legal person: written as stored, with its character and entity.
    QVariantMap minuscula = titular();
    minuscula["TipoPersona"] = "j";
    // Only an upper-case "F" zeroes character and entity. "j" keeps 3 and 45 and is written as
    // stored.
    EXPECT_EQ(en(s.armo(kClave, fila(s, minuscula)), 21, 5), QStringLiteral("j3045"));

    // A character outside the Basic Multilingual Plane is one position, never two.
    QVariantMap emoji = titular();
    emoji["ApellidoyNombre"] = QStringLiteral("ACME \U0001F600 S.A.");
    const QByteArray conEmoji = s.armo(kClave, fila(s, emoji));
    EXPECT_EQ(conEmoji.size(), 284);
    // The emoji becomes one '?', so the record stays 284 bytes and the street still sits at 134.
    EXPECT_EQ(en(conEmoji, 74, 60).trimmed(), QStringLiteral("ACME ? S.A."));
    EXPECT_EQ(en(conEmoji, 134, 4), QStringLiteral("ALEM"));

    // The twelve digits are written whole at position 28, after the code at 26 and 27. Everything
    // after moves one place, and the record reaches 285.
    persona["NumeroDocumento"] = 123456789012.0;  // twelve digits in an eleven-digit field
    const QByteArray ancho = s.armo(kClave, fila(s, persona));
    EXPECT_EQ(ancho.size(), 285);
    EXPECT_EQ(en(ancho, 28, 12), QStringLiteral("123456789012"));
}

TEST(RegistrosTest, RepresentativeFundAndFoundationFields) {
    // One map serves several sections. Each section takes only its own columns from it, and the
    // rest are ignored.
    const QVariantMap v{{"CodigoDocumento", 80.0}, {"NumeroDocumento", 20111111112.0}, {"CodigoCaracter", 1.0},
                        {"ApellidoyNombre", "GOMEZ ANA"}, {"FechaVtoMandato", 5032026.0}, {"Numero", "7"},
                        {"Nombre", "FONDO UNO"}, {"NroFondo", 3.0}, {"CuotaParte", -250.0},
                        {"ValorNominal", 2500.0}, {"DenominacionCargo", 2.0}, {"CaracterAutoridad", 1.0},
                        {"FechaInicio", 1012020.0}, {"TerminoMandato", 4.0}, {"FechaCese", 31122024.0}};
    const QByteArray r04 = seccion("04").armo(kClave, fila(seccion("04"), v));
    EXPECT_EQ(en(r04, 21, 13), QStringLiteral("8020111111112"));
    EXPECT_EQ(en(r04, 69, 2), QStringLiteral("01"));
    EXPECT_EQ(en(r04, 71, 60).trimmed(), QStringLiteral("GOMEZ ANA"));
    EXPECT_EQ(en(r04, 177, 15), QString(15, QLatin1Char(' ')));
    // The date 5032026 regains its leading zero as "05032026". It fills 229 to 236, the last eight
    // bytes of record 04.
    EXPECT_EQ(en(r04, 229, 8), QStringLiteral("05032026"));

    const QByteArray r06 = seccion("06").armo(kClave, fila(seccion("06"), {{"Numero", 3.0}, {"Nombre", "FONDO UNO"}}));
    // Numero 3, zero-padded to four positions.
    EXPECT_EQ(en(r06, 21, 4), QStringLiteral("0003"));
    EXPECT_EQ(en(r06, 25, 50).trimmed(), QStringLiteral("FONDO UNO"));

    const QByteArray r07 = seccion("07").armo(kClave, fila(seccion("07"), v));
    EXPECT_EQ(en(r07, 21, 4), QStringLiteral("0003"));
    EXPECT_EQ(en(r07, 73, 60).trimmed(), QStringLiteral("GOMEZ ANA"));
    // CuotaParte -250 is written without its sign as "000000000250", followed by ValorNominal 2500
    // in twelve digits.
    EXPECT_EQ(en(r07, 231, 24), QStringLiteral("000000000250000000002500"));

    const QByteArray r10 = seccion("10").armo(kClave, fila(seccion("10"), v));
    EXPECT_EQ(en(r10, 34, 35), QString(35, QLatin1Char(' ')));  // null country
    // "02" + "1" + "01012020" + "04" + "31122024" from DenominacionCargo, CaracterAutoridad,
    // FechaInicio, TerminoMandato and FechaCese. Together they fill 21 positions, ending at 149,
    // the record's width.
    EXPECT_EQ(en(r10, 129, 21), QStringLiteral("021010120200431122024"));
}

TEST(RegistrosTest, TotalsRecords) {
    // Text totals and counts in the order record 08 writes them.
    DatosRegistro08 d{QStringLiteral("500"), QStringLiteral("5000"), 2, 2, QStringLiteral("1500"),
                      QStringLiteral("15000"), QStringLiteral("7"), QStringLiteral("18000"), 1, 1};
    const QByteArray r = Registro08(kClave, d);
    // "500" and "5000" in 15 digits each, then the counts 2 and 2 in six digits each: 15 + 15 + 6
    // + 6 = 42 positions.
    EXPECT_EQ(en(r, 21, 42), QStringLiteral("000000000000500000000000005000000002000002"));
    // Four 15-digit totals: 1500, 15000, 7 and 18000.
    EXPECT_EQ(en(r, 63, 60), QStringLiteral("000000000001500000000000015000000000000000007000000000018000"));
    // The last two counts, 1 and 1, in six digits each. They end at 134, the record's width.
    EXPECT_EQ(en(r, 123, 12), QStringLiteral("000001000001"));

    // Without unit holders the fund part is zeros, whatever funds were written.
    d.cantCuotapartistas = 0;
    EXPECT_EQ(en(Registro08(kClave, d), 21, 42), QString(42, QLatin1Char('0')));

    // Four S12 fields: -1234 becomes "100000001234", 10 and 750000 are zero-padded, and the null
    // fourth value becomes twelve zeros.
    const QByteArray r09 = Registro09(kClave, {-1234.0, 10.0, 750000.0, QVariant()});
    EXPECT_EQ(en(r09, 21, 48), QStringLiteral("100000001234000000000010000000750000000000000000"));
    // A negative exempt net worth keeps its sign mark too.
    EXPECT_EQ(en(Registro09(kClave, {10.0, -55.0, 0.0, 0.0}), 33, 12), QStringLiteral("100000000055"));
}

}  // namespace

namespace {

TEST(TotalesTest, ShownCountsAndTotals) {
    // Counts are padded to six digits. A wider count is written whole.
    EXPECT_EQ(generation::MuestroCantidad(0), QStringLiteral("000000"));
    EXPECT_EQ(generation::MuestroCantidad(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(generation::MuestroTotal(0), QStringLiteral("0"));
    // A total of 0 is the single digit "0". A 19-digit total keeps only its rightmost 15 digits.
    EXPECT_EQ(generation::MuestroTotal(1152921504606846976.0), QStringLiteral("921504606846976"));
}

}  // namespace
