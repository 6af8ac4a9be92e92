/*
 * Tests two import helpers in campo: AgregoImportado appends a field's staged text to a byte
 * buffer, and Blanco tells whether a field holds only blank characters. Each staged text is
 * checked against a written-out result and against the reference built from NormalizoTexto.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/Rutinas.h"
#include "import/CamposTexto.h"

namespace {

// A staged text is the field trimmed, normalised, trimmed again and upper-cased, whatever way it
// is worked out: the composition of those steps is the reference.
TEST(CamposTextoTest, AnImportedTextIsTheFieldTrimmedNormalisedTrimmedAndUpperCased) {
    struct Caso {
        const char* nombre;
        QString campo;
        const char* esperado;  // UTF-8
    };
    // One character outside the basic plane, held in QString as a surrogate pair.
    const QString par = QString::fromUcs4(U"\U0001F600");
    const std::vector<Caso> casos = {
        {"padding", QStringLiteral("  Gomez ana      "), "GOMEZ ANA"},
        {"only blanks", QStringLiteral("     "), ""},
        {"empty", QString(), ""},
        {"accents and eñe", QStringLiteral("Peña José Müller"), "PENA JOSE MULLER"},
        {"ampersand and apostrophe", QStringLiteral("O'Brien & Cía"), "O BRIEN   CIA"},
        {"a character normalising blanks at the edge", QStringLiteral("ßanco ø"), "ANCO"},
        {"a no-break space and a tab at the edges", QStringLiteral("\u00a0\tcalle 1\u00a0"), "CALLE 1"},
        {"control characters inside", QStringLiteral("a\tb\u0001c"), "A B C"},
        {"the euro sign", QStringLiteral(" 5 €uros "), "5 \xE2\x82\xACUROS"},
        {"a pair outside the basic plane", QStringLiteral("x") + par + QStringLiteral("y") + par, "X Y"},
        {"a lone surrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), "A B"},
        {"DOS-coded eñes", QStringLiteral("MU¥OZ mu¤oz"), "MUNOZ MUNOZ"},
        {"an em space at the edge, one inside", QStringLiteral("\u2003uno\u2003dos\u2003"), "UNO DOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Prefilled so the test proves the text is appended, not written over.
        std::string bytes = "previo";
        campo::AgregoImportado(c.campo, bytes);
        EXPECT_EQ(bytes, std::string("previo") + c.esperado) << "appended after what the buffer held";
        const QByteArray referencia = NormalizoTexto(QStringView(c.campo).trimmed()).trimmed().toUpper().toUtf8();
        // The six bytes of "previo" are skipped before comparing with the reference.
        EXPECT_EQ(bytes.substr(6), referencia.toStdString());
    }
}

TEST(CamposTextoTest, AFieldIsBlankWhenItHoldsOnlySpaces) {
    struct Caso {
        QString campo;
        bool blanco;
    };
    const std::vector<Caso> casos = {
        {QString(), true},        {QStringLiteral("   "), true},     {QStringLiteral("\t\u00a0\u2003"), true},
        {QStringLiteral(" a "), false}, {QStringLiteral("0"), false}, {QStringLiteral("    .    "), false},
    };
    // Tab, no-break space and em space count as blank; a digit or a period does not.
    for (const Caso& c : casos) EXPECT_EQ(campo::Blanco(c.campo), c.blanco) << c.campo.toStdString();
}

}  // namespace
