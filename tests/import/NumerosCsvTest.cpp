/*
 * Tests the conversion of CSV cell text into fixed-position fields. DigitosDeNumero turns a number
 * into bare digits, given the field's decimals and the file's ConvencionesCsv. ValorDeCelda::campo
 * builds a whole field from a cell, either appending digits to the row's output or returning a
 * view of the cell's own text, with a fit flag and a message. Further cases cover dashed CUITs,
 * the over-width message, and PruebaDecimalDe and PruebaFechaDe, which classify what a single cell
 * proves about the file's decimal mark and date order.
 */
#include <gtest/gtest.h>

#include "import/NumerosCsv.h"
#include "import/ValorDeCelda.h"
#include "support/QtPrinters.h"

namespace {

// kPuntoYComa takes ',' as the decimal mark and '.' between thousands; kComa is the reverse, as
// the "1,234" and "12.5" cases show.
const ConvencionesCsv kPuntoYComa = ConvencionesDeDecimal(QLatin1Char(','));
const ConvencionesCsv kComa = ConvencionesDeDecimal(QLatin1Char('.'));

TEST(NumerosCsv, NumbersAsSpreadsheetsWriteThem) {
    struct Caso {
        const char* texto;
        int decimales;
        ConvencionesCsv separadores;
        std::optional<QString> digitos;
    };
    const std::optional<QString> no;
    // A mark followed by exactly three digits, as in "10,000", "1,000" or "12,500", is refused,
    // while "1234,0" and "12,5000" pass. Fractions are padded to the field's decimals: "12,5" with
    // 2 decimals gives "1250".
    const Caso casos[] = {
        {"1234", 0, kPuntoYComa, "1234"},
        {" 1234 ", 0, kPuntoYComa, "1234"},
        {"1.234", 0, kPuntoYComa, "1234"},
        {"1.234.567", 0, kPuntoYComa, "1234567"},
        {"20.123.456", 0, kPuntoYComa, "20123456"},
        // Zeros beyond the field's decimals go only where the cell shows its decimal mark.
        {"1234,0", 0, kPuntoYComa, "1234"},
        {"1.234,00", 0, kPuntoYComa, "1234"},
        {"$ 1.000,00", 0, kPuntoYComa, "1000"},
        {"$1.000", 0, kPuntoYComa, "1000"},
        {"10,000", 0, kPuntoYComa, no},
        {"10.000", 0, kComa, no},
        {"1,000", 2, kPuntoYComa, no},
        {"0001", 0, kPuntoYComa, "1"},
        {"0", 0, kPuntoYComa, "0"},
        {"12,50", 2, kPuntoYComa, "1250"},
        {"12,5", 2, kPuntoYComa, "1250"},
        {"12", 2, kPuntoYComa, "1200"},
        {"100", 2, kPuntoYComa, "10000"},
        {"0,5", 2, kPuntoYComa, "50"},
        {"12,50%", 2, kPuntoYComa, "1250"},
        {"12,5 %", 2, kPuntoYComa, "1250"},
        {"12,500", 2, kPuntoYComa, no},
        {"12,5000", 2, kPuntoYComa, "1250"},
        // The other locale: decimal point, "," between thousands.
        {"1,234", 0, kComa, "1234"},
        {"1,234.00", 0, kComa, "1234"},
        {"12.5", 2, kComa, "1250"},
        // Nothing is rounded, no separator is guessed, no sign is dropped.
        {"1234,5", 0, kPuntoYComa, no},
        {"12,505", 2, kPuntoYComa, no},
        {"1.23", 0, kPuntoYComa, no},
        {"12.34", 0, kPuntoYComa, no},
        {"1.2345", 0, kPuntoYComa, no},
        {"1234.5", 0, kPuntoYComa, no},
        {".234", 0, kPuntoYComa, no},
        {"1.234", 0, kComa, no},
        {"1234,", 0, kPuntoYComa, no},
        {",5", 2, kPuntoYComa, no},
        {"-5", 0, kPuntoYComa, no},
        {"+5", 0, kPuntoYComa, no},
        {"12a", 0, kPuntoYComa, no},
        {"1 234", 0, kPuntoYComa, no},
        {"50%", 0, kPuntoYComa, no},
        {"", 0, kPuntoYComa, no},
        {"2,01E+10", 0, kPuntoYComa, no},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DigitosDeNumero(QString::fromUtf8(c.texto), c.decimales, c.separadores), c.digitos);
    }
}

TEST(NumerosCsv, CellsBecomeTheFieldsOfAFixedPositionLine) {
    // The width is the second member: numbers are zero-padded to it ("1.234" gives twelve digits),
    // text is cut to it, and cabe turns false past it.
    const FormatoCampo texto{"Calle", 6, FormatoCampo::Clase::Texto, 0};
    const FormatoCampo acciones{"Cantidad de acciones", 12, FormatoCampo::Clase::Numero, 0};
    const FormatoCampo porcentaje{"Porcentaje de participación", 5, FormatoCampo::Clase::Numero, 2};
    const FormatoCampo entidad{"Tipo de entidad", 3, FormatoCampo::Clase::Numero, 0};
    const FormatoCampo fecha{"Fecha de inicio de la función", 8, FormatoCampo::Clase::Fecha, 0};
    // With its extra true flag, a blank cell becomes twelve zeros, where acciones leaves a blank
    // cell empty.
    const FormatoCampo valuacion{"Valuación", 12, FormatoCampo::Clase::Numero, 0, true};
    const ConvencionesCsv mesDia = ConvencionesDeDecimal(QLatin1Char('.'), OrdenFecha::MesDia);
    const ConvencionesCsv sinOrden = ConvencionesDeDecimal(QLatin1Char('.'), OrdenFecha::Desconocido);
    struct Caso {
        const char* celda;
        const FormatoCampo* formato;
        const char* campo;
        bool cabe;
        ConvencionesCsv convenciones = kPuntoYComa;
        const char* mensaje = "";
    };
    // Cases write this message as "value|decimals|mark", and it is expanded only when the split
    // gives three parts; otherwise the text is compared as written.
    const char* const decimales = "EL VALOR \"%1\" TIENE MAS DECIMALES QUE LOS %2 DEL CAMPO (LEIDO CON %3 DECIMAL).";
    // "1000" as a percentage with 2 decimals gives "100000", six digits over a width of 5, so cabe
    // is false. For the entity field, "0019" drops its extra zero to fit three digits, while
    // "1234" does not fit. Dates come out day, month, year. A serial number like "44201" is
    // refused with a message. With no known order, "5/13/2021" must be month/day because 13
    // exceeds 12, and "5/1/2021" is refused as ambiguous.
    const Caso casos[] = {
        {"SAN MARTIN", &texto, "SAN MA", false},
        {"CALLE ", &texto, "CALLE", true},
        {" CALLE", &texto, " CALLE", true},
        {"ÑANDÚ", &texto, "ÑANDÚ", true},
        {"", &texto, "", true},
        {"1.234", &acciones, "000000001234", true},
        {"", &acciones, "", true},
        {"   ", &acciones, "", true},
        {"1234,5", &acciones, "1234,5", true, kPuntoYComa, "1234,5|0|COMA"},
        {"10,000", &acciones, "10,000", true, kPuntoYComa, "10,000|0|COMA"},
        {"10.000", &acciones, "10.000", true, kComa, "10.000|0|PUNTO"},
        {"", &valuacion, "000000000000", true},
        {" ", &valuacion, "000000000000", true},
        {"$ 1.500", &valuacion, "000000001500", true},
        {"-7", &acciones, "-7", true},
        {"1.234.567.890.123", &acciones, "1234567890123", false},
        {"1.234,5", &acciones, "1.234,5", true, kPuntoYComa, "1.234,5|0|COMA"},
        {"12,50", &porcentaje, "01250", true},
        {"100", &porcentaje, "10000", true},
        {"1000", &porcentaje, "100000", false},
        {"12,505", &porcentaje, "12,505", true, kPuntoYComa, "12,505|2|COMA"},
        {"abc", &entidad, "abc", true},
        {"0", &entidad, "000", true},
        {"19", &entidad, "019", true},
        {"019", &entidad, "019", true},
        {"0019", &entidad, "019", true},
        {"1234", &entidad, "1234", false},
        {"1/3/2020", &fecha, "01032020", true},
        {"01/03/2020", &fecha, "01032020", true},
        {"1032020", &fecha, "01032020", true},
        {"0", &fecha, "00000000", true},
        {"44201", &fecha, "44201", true, kPuntoYComa,
         "EL VALOR \"44201\" NO ES UNA FECHA: DELE FORMATO DE FECHA O ESCRIBALA AAAA-MM-DD."},
        {"2021", &fecha, "2021", true, kPuntoYComa, "EL VALOR \"2021\" NO ES UNA FECHA: DELE FORMATO DE FECHA O ESCRIBALA AAAA-MM-DD."},
        {"44201,5", &fecha, "44201,5", true, kPuntoYComa,
         "EL VALOR \"44201,5\" NO ES UNA FECHA: DELE FORMATO DE FECHA O ESCRIBALA AAAA-MM-DD."},
        {"1-3-2020", &fecha, "1-3-2020", true},
        {" 31/12/2020 ", &fecha, "31122020", true},
        {"1/3/20", &fecha, "1/3/20", true},
        {"123/3/2020", &fecha, "123/3/2020", true},
        {"1/3/2020/1", &fecha, "1/3/2020/1", true},
        {"2020-03-01", &fecha, "01032020", true},
        {"2020-3-1", &fecha, "01032020", true},
        {"20-03-01", &fecha, "20-03-01", true},
        {"5/1/2021", &fecha, "01052021", true, mesDia},
        {"5/13/2021", &fecha, "13052021", true, sinOrden},
        {"13/5/2021", &fecha, "13052021", true, sinOrden},
        {"5/5/2021", &fecha, "05052021", true, sinOrden},
        {"5/1/2021", &fecha, "5/1/2021", true, sinOrden,
         "LA FECHA \"5/1/2021\" PUEDE SER DIA/MES O MES/DIA: ESCRIBALA AAAA-MM-DD."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celda);
        const QString celda = QString::fromUtf8(c.celda);
        const QString esperado = QString::fromUtf8(c.campo);
        // The ">" stands for what earlier fields of the row wrote, so appended digits must follow
        // it and never replace it.
        QString cifras = QStringLiteral(">");  // what the row wrote before
        const CampoDeCelda campo = ValorDeCelda::campo({CeldaFuente::Tipo::Texto, celda}, *c.formato, c.convenciones, cifras);
        EXPECT_EQ(campo.cabe, c.cabe);
        const QStringList m = QString::fromUtf8(c.mensaje).split('|');
        EXPECT_EQ(campo.mensaje, m.size() == 3 ? QString::fromUtf8(decimales).arg(m.at(0), m.at(1), m.at(2)) : m.at(0));
        // Digits are written after the row's earlier ones; any other field is part of the cell itself.
        if (campo.escrito) {
            EXPECT_EQ(cifras, QStringLiteral(">") + esperado);
        } else {
            EXPECT_EQ(campo.texto.toString(), esperado);
            EXPECT_EQ(cifras, QStringLiteral(">"));
            // An unwritten field must be empty or a view lying inside celda's own buffer, which
            // shows the text was not copied.
            EXPECT_TRUE(campo.texto.isEmpty() || (campo.texto.data() >= celda.data() &&
                                                  campo.texto.data() + campo.texto.size() <= celda.data() + celda.size()));
        }
    }
    QString cuit;
    // Spaces around a 2-8-1 dashed CUIT are trimmed. A missing dash, a letter O in place of a
    // zero, or an extra digit is refused.
    EXPECT_TRUE(DigitosDeCuitConGuiones(u" 20-22334455-1 ", cuit));
    EXPECT_EQ(cuit, QStringLiteral("20223344551"));
    for (const char* otro : {"20-2233445-1", "20223344551", "2O-22334455-1", "20-22334455-12"})
        EXPECT_FALSE(DigitosDeCuitConGuiones(QString::fromUtf8(otro), cuit)) << otro;
    // The field's name is upper-cased with its accents kept, as in "PARTICIPACIÓN".
    EXPECT_EQ(MensajeExcede(texto), QStringLiteral("EL CAMPO CALLE EXCEDE LOS 6 CARACTERES"));
    EXPECT_EQ(MensajeExcede(porcentaje), QStringLiteral("EL CAMPO PORCENTAJE DE PARTICIPACIÓN EXCEDE LOS 5 CARACTERES"));
}

TEST(NumerosCsv, WhatACellProvesOfTheFile) {
    using D = PruebaDecimal;
    // Repeated three-digit groups, a leading zero or more than three digits before the mark prove
    // the mark. A lone mark before exactly three digits is Ambigua; cells with no mark, or with
    // text or dates, prove nothing.
    const std::pair<const char*, D> decimales[] = {
        {"1.234,56", D::Coma}, {"1,234.56", D::Punto}, {"1.234.567", D::Coma}, {"1,234,567", D::Punto},
        {"12,5", D::Coma},     {"12.50", D::Punto},    {"1234,567", D::Coma},  {"0,500", D::Coma},
        {"$ 12,50", D::Coma},  {"25,5 %", D::Coma},    {"10,000", D::Ambigua}, {"1.234", D::Ambigua},
        {"1234", D::Ninguna},  {"", D::Ninguna},       {"PEREZ, J.", D::Ninguna}, {"5/1/2021", D::Ninguna},
    };
    for (const auto& [celda, prueba] : decimales) EXPECT_EQ(PruebaDecimalDe(QString::fromUtf8(celda)), prueba) << celda;
    using F = PruebaFecha;
    // A first part over 12 proves day/month and a second part over 12 proves month/day. Equal
    // parts like "5/5" prove nothing because either order reads alike, and ISO dates and
    // impossible ones prove nothing either.
    const std::pair<const char*, F> fechas[] = {
        {"13/1/2021", F::DiaMes}, {"1/13/2021", F::MesDia}, {"5/1/2021", F::Ambigua}, {"05/01/2021", F::Ambigua},
        {"5/5/2021", F::Ninguna}, {"2021-01-05", F::Ninguna}, {"13/13/2021", F::Ninguna}, {"0", F::Ninguna},
    };
    for (const auto& [celda, prueba] : fechas) EXPECT_EQ(PruebaFechaDe(QString::fromUtf8(celda)), prueba) << celda;
}

}  // namespace
