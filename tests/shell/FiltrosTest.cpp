/*
 * Tests the keystroke filters and text normalisers of shell/Filtros with tables of cases. The
 * percentage filter is driven by folding a burst of keys through FiltroPorcentaje, each call
 * taking the Campo the previous call returned. The simpler filters are checked as accept-or-refuse
 * predicates, and the two text functions as input-to-output pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/Filtros.h"

using namespace filtros;

namespace {

// kComa makes the comma the decimal separator and kPunto makes it the point; in the cases, typing
// the other character of each pair produces the decimal one.
const Separadores kComa{u',', u'.'};
const Separadores kPunto{u'.', u','};

// Keys are applied in order and each returned field is fed back in, so an empty key string returns
// the field untouched.
Campo tecleo(Campo campo, const QString& teclas, const Separadores& separadores) {
    for (QChar tecla : teclas) campo = FiltroPorcentaje(campo, tecla, separadores);
    return campo;
}

struct CasoPorcentaje {
    const char* nombre;
    Campo inicial;
    QString teclas;
    Separadores separadores;
    Campo esperado;
};

TEST(FiltroPorcentajeTest, TypingIntoTheField) {
    const QString bs{QChar(Retroceso)};
    // Traced with kComa: typing 1, 2 and 3 fills the three integer places, so the fourth digit is
    // placed after a new comma, giving 123,4 with the caret at 5. Refusals follow the same limits:
    // backspace just after the comma of 123,45 would join 12345, five integer digits, so the field
    // is kept; a comma before 123 would leave three decimals, so it is refused.
    const std::vector<CasoPorcentaje> casos = {
        {"fourth digit opens the decimals", {}, "1234", kComa, {"123,4", 5, 0}},
        {"same in a point locale", {}, "1234", kPunto, {"123.4", 5, 0}},
        {"point becomes the comma", {}, "1.5", kComa, {"1,5", 3, 0}},
        {"comma becomes the point", {}, "1,5", kPunto, {"1.5", 3, 0}},
        {"second separator refused", {"12,5", 4, 0}, ".", kComa, {"12,5", 4, 0}},
        {"second separator refused, point locale", {"12.5", 4, 0}, ",", kPunto, {"12.5", 4, 0}},
        {"third decimal at the end is cut", {"12,34", 5, 0}, "5", kComa, {"12,34", 5, 0}},
        {"digit among two decimals pushes the last out", {"12,34", 3, 0}, "9", kComa, {"12,93", 3, 0}},
        {"digit before a three-digit integer part", {"123,45", 0, 0}, "9", kComa, {"912,34", 0, 0}},
        {"digit into a full integer part at its end", {"123,", 3, 0}, "4", kComa, {"123,4", 3, 0}},
        {"digit at the start of three digits", {"123", 0, 0}, "9", kComa, {"912,3", 2, 0}},
        {"digit inside three digits", {"123", 1, 0}, "9", kPunto, {"192.3", 3, 0}},
        {"digit into a short integer part", {"1,5", 1, 0}, "2", kComa, {"12,5", 2, 0}},
        {"decimals typed one by one", {"12,", 3, 0}, "345", kComa, {"12,34", 5, 0}},
        {"selection is replaced by the digit", {"12,50", 5, 5}, "7", kComa, {"7", 1, 0}},
        {"selection is emptied even by a refused key", {"12,50", 5, 2}, "a", kComa, {}},
        {"letters refused", {"12", 2, 0}, "a-", kComa, {"12", 2, 0}},
        {"backspace deletes before the caret", {"12,5", 4, 0}, bs, kComa, {"12,", 3, 0}},
        {"backspace at the start does nothing", {"12", 0, 0}, bs, kComa, {"12", 0, 0}},
        {"backspace may remove the separator", {"12,5", 3, 0}, bs, kComa, {"125", 2, 0}},
        {"backspace may not join five digits", {"123,45", 4, 0}, bs, kComa, {"123,45", 4, 0}},
        {"separator between digits", {"123", 1, 0}, ",", kComa, {"1,23", 2, 0}},
        {"separator leaving three decimals refused", {"123", 0, 0}, ",", kComa, {"123", 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Campo obtenido = tecleo(c.inicial, c.teclas, c.separadores);
        EXPECT_EQ(obtenido.texto, c.esperado.texto);
        EXPECT_EQ(obtenido.cursor, c.esperado.cursor);
        // Whatever the starting selection, every result must come back with none.
        EXPECT_EQ(obtenido.seleccion, 0);
    }
}

TEST(FiltroPorcentajeTest, NeverGrowsBeyondThreeIntegersAndTwoDecimals) {
    // Three bursts of 98765, with the caret moved between them, must still end with exactly three
    // integer digits before the separator and at most six characters, in both locales.
    for (const Separadores& s : {kComa, kPunto}) {
        Campo campo;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            campo = tecleo(campo, QStringLiteral("98765"), s);
            campo.cursor = vuelta;  // move the caret around between bursts
        }
        SCOPED_TRACE(campo.texto.toStdString());
        EXPECT_LE(campo.texto.size(), 6);
        EXPECT_EQ(campo.texto.indexOf(s.decimal), 3);
    }
}

struct CasoTecla {
    QChar tecla;
    bool importe;
    bool codPost;
};

TEST(FiltrosSimplesTest, AcceptOnlyTheirCharacters) {
    // In this table both filters accept digits and the Retroceso key, and only FiltroCodPost also
    // takes the letters a and Z. Neither takes ñ, punctuation, space or carriage return.
    const std::vector<CasoTecla> casos = {
        {u'0', true, true},   {u'9', true, true},   {Retroceso, true, true}, {u'a', false, true},
        {u'Z', false, true},  {u'-', false, false}, {u'.', false, false},    {u',', false, false},
        {u' ', false, false}, {u'ñ', false, false}, {u'\r', false, false},   {u'/', false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString(c.tecla).toStdString());
        EXPECT_EQ(FiltroImporte(c.tecla), c.importe);
        EXPECT_EQ(FiltroCodPost(c.tecla), c.codPost);
    }
}

struct CasoSigno {
    Campo campo;
    QChar tecla;
    bool aceptada;
};

TEST(FiltroImporteConSignoTest, MinusOnlyFirstAndOnce) {
    // Each row pairs a field and a key with whether the key is accepted: a plus or a letter is
    // refused, while a digit after a lone minus and a backspace are taken.
    const std::vector<CasoSigno> casos = {
        {{"", 0, 0}, u'-', true},     {{"12", 2, 2}, u'-', true},    {{"12", 2, 0}, u'-', false},
        {{"12", 0, 1}, u'-', false},  {{"-12", 3, 3}, u'-', false},  {{"-", 1, 0}, u'5', true},
        {{"5", 1, 0}, Retroceso, true}, {{"", 0, 0}, u'+', false},   {{"", 0, 0}, u'a', false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.campo.texto + QStringLiteral(" <- ") + c.tecla).toStdString());
        EXPECT_EQ(FiltroImporteConSigno(c.campo, c.tecla), c.aceptada);
    }
}

TEST(NormalizoEnteroTest, WholeNumberOfTheText) {
    // Leading zeros and a bare or zero sign drop away, outer spaces are ignored, anything after
    // the digits is cut, and text without digits gives 0. A twelve-digit value, past the 32-bit
    // range, comes back unchanged.
    const std::vector<std::pair<QString, QString>> casos = {
        {"", "0"},      {"0", "0"},        {"000", "0"},     {"007", "7"},
        {"120", "120"}, {"-", "0"},        {"-0", "0"},      {"-0045", "-45"},
        {" 12 ", "12"}, {"12abc", "12"},   {"abc", "0"},     {"999999999999", "999999999999"},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(NormalizoEntero(texto), esperado);
    }
}

struct CasoFormato {
    QString texto;
    QChar separador;
    PorcentajeVacio vacio;
    QString esperado;
};

TEST(FormateoPorcentajeTest, TwoDecimalsInTheLocaleSeparator) {
    const auto cero = PorcentajeVacio::Cero;
    const auto vacio = PorcentajeVacio::QuedaVacio;
    // Either separator is read in the input and the given one is written, rounding to two
    // decimals, so 12,345 becomes 12,35. A lone separator reads as zero. Empty text gives zero
    // under Cero, while empty or blank text stays empty under QuedaVacio.
    const std::vector<CasoFormato> casos = {
        {"12", u',', cero, "12,00"},     {"12", u'.', cero, "12.00"},   {"12,5", u',', cero, "12,50"},
        {"12.5", u'.', vacio, "12.50"},  {"0,05", u',', cero, "0,05"},  {"5,", u',', cero, "5,00"},
        {",5", u',', cero, "0,50"},      {"100", u'.', cero, "100.00"}, {"007", u',', cero, "7,00"},
        {"12,345", u',', cero, "12,35"}, {".", u',', cero, "0,00"},     {",", u'.', vacio, "0.00"},
        {"", u',', cero, "0,00"},        {"", u'.', vacio, ""},         {"  ", u',', vacio, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.texto + QStringLiteral(" ") + c.separador).toStdString());
        EXPECT_EQ(FormateoPorcentaje(c.texto, c.separador, c.vacio), c.esperado);
    }
}

}  // namespace
