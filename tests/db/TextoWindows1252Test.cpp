/*
 * Tests text conversion to Windows-1252 and the Spanish order of names. TextoWindows1252 turns any
 * text into printable characters of the code page, folding, blanking or dropping the rest, and
 * BytesWindows1252 gives one byte per resulting character. BytesExactosWindows1252 converts only
 * texts whose every character the code page holds. AgregoUtf8Windows1252 appends a field straight
 * from UTF-8 and must match the route through QString, TextoWindows1252 and CompletoBlancos.
 * db::ComparoEspanol compares names, and db::TerminoOrden builds the ORDER BY term that applies
 * the same order in a query.
 */
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/OrdenEspanol.h"
#include "db/Rutinas.h"
#include "db/TextoWindows1252.h"

namespace {

// Each case checks the converted text and that its byte form has one byte per resulting character;
// e.g. "JOSE" with a combining acute composes to the four characters JOSÉ, so four bytes.
TEST(TextoWindows1252Test, EveryCharacterBecomesOnePrintableCharacterOfTheCodePage) {
    const struct {
        const char* caso;
        QString texto;
        QString esperado;
    } casos[] = {
        {"letters of the code page stay", QStringLiteral("PEÑA MÜLLER Ç €Œš"), QStringLiteral("PEÑA MÜLLER Ç €Œš")},
        {"stroked L", QStringLiteral("ŁUKASZ łódź"), QStringLiteral("LUKASZ lódz")},
        {"acute S", QStringLiteral("ŚWIĘTY"), QStringLiteral("SWIETY")},
        {"double acute o", QStringLiteral("SZŐKE ő"), QStringLiteral("SZOKE o")},
        {"S with comma below", QStringLiteral("ȘTEFAN"), QStringLiteral("STEFAN")},
        {"dotted I and dotless i", QStringLiteral("İNCE ıi"), QStringLiteral("INCE ii")},
        {"combining accent joins its letter", QStringLiteral("JOSE\u0301"), QStringLiteral("JOSÉ")},
        {"combining accent without a composed form is dropped", QStringLiteral("Q\u0301R"), QStringLiteral("QR")},
        {"emoji", QStringLiteral("A\U0001F600B"), QStringLiteral("A?B")},
        {"mathematical letter outside the Basic Plane", QStringLiteral("\U0001D518X"), QStringLiteral("?X")},
        {"lone surrogate", QString(QChar(0xD800)) + QLatin1Char('X'), QStringLiteral("?X")},
        {"Chinese", QStringLiteral("中文"), QStringLiteral("??")},
        {"control characters become blanks", QStringLiteral("A\nB\tC\x1A"), QStringLiteral("A B C ")},
        {"C1 control and DEL", QString(QChar(0x81)) + QChar(0x7F), QStringLiteral("  ")},
        {"invisible characters are dropped", QStringLiteral("DE\u200BLA\u200C\u200D\u2060\uFEFF FUENTE"),
         QStringLiteral("DELA FUENTE")},
        {"soft hyphen is dropped", QStringLiteral("FUEN\u00ADTE"), QStringLiteral("FUENTE")},
        {"every kind of space is a blank",
         QStringLiteral("DE\u00A0LA\u2002FUENTE\u3000Y\u202FSOL\u2028A\u2029B"),
         QStringLiteral("DE LA FUENTE Y SOL A B")},
        {"full-width letters", QStringLiteral("ＰＥＲＥＺ　ＪＵＡＮ"), QStringLiteral("PEREZ JUAN")},
        {"ligatures", QStringLiteral("\uFB01NCA \u0132SSEL"), QStringLiteral("fiNCA IJSSEL")},
        {"signs of the code page are not rewritten", QStringLiteral("Nº 5… ½\u200B"), QStringLiteral("Nº 5… ½")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TextoWindows1252(c.texto), c.esperado);
        EXPECT_EQ(BytesWindows1252(c.texto).size(), c.esperado.size());
    }
}

// Every code point from U+0001 to U+2FFF and two beyond the Basic Plane are converted. No
// resulting byte may be below 0x20, be 0x7F, or be one of 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
TEST(TextoWindows1252Test, NoByteOutsideThePrintableCodePage) {
    QString todo;
    for (char32_t u = 1; u < 0x3000; ++u) todo += QString::fromUcs4(&u, 1);
    todo += QStringLiteral("\U0001F600\U0001D518");
    const QByteArray bytes = BytesWindows1252(todo);
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        EXPECT_TRUE(u >= 0x20 && u != 0x7F && u != 0x81 && u != 0x8D && u != 0x8F && u != 0x90 && u != 0x9D)
            << int(u);
    }
}

// The no-break space and the soft hyphen aside: a blank and nothing.
TEST(TextoWindows1252Test, EveryPrintableByteRoundTrips) {
    EXPECT_EQ(BytesWindows1252(QString(QChar(CaracterWindows1252(0xA0)))), QByteArray(" "));
    EXPECT_EQ(BytesWindows1252(QString(QChar(CaracterWindows1252(0xAD)))), QByteArray());
    // Every other byte from 0x20 to 0xFF, turned into its character by CaracterWindows1252, must
    // come back as that same single byte.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0xA0 || b == 0xAD)
            continue;
        const QChar c(CaracterWindows1252(static_cast<unsigned char>(b)));
        EXPECT_EQ(BytesWindows1252(QString(c)), QByteArray(1, static_cast<char>(b))) << b;
    }
}

// The strict conversion: every character the code page holds is its own byte, controls and the
// no-break space included; a text with any other character gives nothing.
TEST(TextoWindows1252Test, ExactBytesOnlyWhenTheCodePageHoldsEveryCharacter) {
    // std::nullopt marks texts with a character the code page lacks, such as Ł, the raw code point
    // U+0080 or an emoji; an empty text gives an empty array, not nullopt.
    const struct {
        QString texto;
        std::optional<QByteArray> bytes;
    } casos[] = {
        {QStringLiteral("PEÑA, JOSÉ\tÁ\u00A0ü\r\n"), QByteArray("PE\xD1" "A, JOS\xC9\t\xC1\xA0\xFC\r\n")},
        {QStringLiteral("€ Š Œ Ž š œ ž Ÿ ƒ ˆ ˜ – — ‘ ’ “ ” • … ‰ ‹ › ™ † ‡ ‚ „"),
         QByteArray("\x80 \x8A \x8C \x8E \x9A \x9C \x9E \x9F \x83 \x88 \x98 \x96 \x97 \x91 \x92 \x93 \x94 \x95 "
                    "\x85 \x89 \x8B \x9B \x99 \x86 \x87 \x82 \x84")},
        {QString(), QByteArray()},
        {QStringLiteral("Łódź"), std::nullopt},
        {QStringLiteral("a\u0080"), std::nullopt},
        {QStringLiteral("\U0001F600"), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(BytesExactosWindows1252(c.texto), c.bytes);
    }
    // All 256 bytes, controls and unprintable positions included, must survive CaracterWindows1252
    // followed by the strict conversion.
    for (int b = 0; b <= 0xFF; ++b)
        EXPECT_EQ(BytesExactosWindows1252(QString(QChar(CaracterWindows1252(static_cast<unsigned char>(b))))),
                  QByteArray(1, static_cast<char>(b)))
            << b;
}

// Straight from UTF-8 bytes to a field: the same bytes the text's way through QString gives, for
// the texts it takes; any other it leaves, appending nothing.
TEST(TextoWindows1252Test, UsualTextsGoFromUtf8ToTheirFieldAsThroughTheText) {
    // tomado says whether AgregoUtf8Windows1252 takes the input. Plain text and letters of the
    // code page are taken. Combining marks, the no-break space, the soft hyphen, controls, NUL,
    // characters outside the code page, byte-order marks and malformed UTF-8 are not.
    const struct {
        const char* caso;
        QByteArray utf8;
        bool tomado;
    } casos[] = {
        {"plain letters", "PEREZ JUAN", true},
        {"letters of the code page", QStringLiteral("PEÑA MÜLLER Ç €Œš ª").toUtf8(), true},
        {"empty", "", true},
        {"combining accent", QStringLiteral("JOSE\u0301").toUtf8(), false},
        {"combining accent past the width", QStringLiteral("ABCDEFGHIJKLE\u0301").toUtf8(), false},
        {"no-break space", QStringLiteral("DE\u00A0LA").toUtf8(), false},
        {"soft hyphen", QStringLiteral("FUEN\u00ADTE").toUtf8(), false},
        {"control character", "A\tB", false},
        {"NUL", QByteArray("A\0B", 3), false},
        {"C1 control", QStringLiteral("A\u0081").toUtf8(), false},
        {"letter outside the code page", QStringLiteral("ŁUKASZ").toUtf8(), false},
        {"outside the Basic Plane", QStringLiteral("A\U0001F600").toUtf8(), false},
        {"byte-order mark", QStringLiteral("\uFEFFA").toUtf8(), false},
        {"overlong two-byte form", "A\xC1\x81", false},
        {"overlong three-byte form", "A\xE0\x81\x81", false},
        {"encoded surrogate", "A\xED\xA0\x80", false},
        {"sequence cut at the end", "PE\xC3", false},
        {"lone continuation byte", "PE\x91" "A", false},
    };
    for (const auto& c : casos) {
        // Each input is tried at widths 0, 3, 12 and 60, so the comparison covers widths both
        // shorter and longer than the texts.
        for (const int ancho : {0, 3, 12, 60}) {
            SCOPED_TRACE(std::string(c.caso) + ", width " + std::to_string(ancho));
            // The field is appended after "01", so the check proves the function appends. On a
            // declined input it must leave the array exactly as it was.
            QByteArray directo("01");
            ASSERT_EQ(AgregoUtf8Windows1252(c.utf8, ancho, directo), c.tomado);
            if (!c.tomado) {
                EXPECT_EQ(directo, QByteArray("01"));
                continue;
            }
            // The expected bytes come from the other route: decode the UTF-8, map it to printable
            // code-page text, fit it to the width with CompletoBlancos, then convert to bytes.
            const QString texto = CompletoBlancos(TextoWindows1252(QString::fromUtf8(c.utf8)), ancho);
            EXPECT_EQ(directo, QByteArray("01") + BytesWindows1252(texto));
        }
    }
}

// The expected order puts Á with A (ÁLVAREZ before ARIAS by its second letter), NUÑEZ between
// NUNEZ and NUOVO, and ÑANDU after every N-name but before Z.
TEST(OrdenEspanolTest, NamesSortAsASpanishReaderExpects) {
    QStringList nombres{QStringLiteral("ZAPATA"), QStringLiteral("ÑANDU"), QStringLiteral("NUÑEZ"),
                        QStringLiteral("NUOVO"),  QStringLiteral("NUNEZ"), QStringLiteral("ÁLVAREZ"),
                        QStringLiteral("ARIAS")};
    std::sort(nombres.begin(), nombres.end(),
              [](const QString& a, const QString& b) { return db::ComparoEspanol(a, b) < 0; });
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("ÁLVAREZ"), QStringLiteral("ARIAS"), QStringLiteral("NUNEZ"),
                                    QStringLiteral("NUÑEZ"), QStringLiteral("NUOVO"), QStringLiteral("ÑANDU"),
                                    QStringLiteral("ZAPATA")}));
    // A nonzero result shows the accent still separates names that are otherwise equal.
    EXPECT_NE(db::ComparoEspanol(QStringLiteral("ALVAREZ"), QStringLiteral("ÁLVAREZ")), 0);
}

TEST(OrdenEspanolTest, EveryConnectionOrdersNamesWithIt) {
    QTemporaryDir carpeta;
    // The database has no password and lives in a temporary folder; the ORDER BY term from
    // db::TerminoOrden must give the same order on this fresh connection as ComparoEspanol gives
    // in memory.
    db::Database base = db::Database::create(carpeta.filePath(QStringLiteral("orden.mdb")), std::nullopt);
    base.execute(QStringLiteral("CREATE TABLE t (ApellidoyNombre TEXT, CodigoDocumento DOUBLE)"));
    for (const char* nombre : {"ZAPATA", "ÑANDU", "NUÑEZ", "NUOVO", "NUNEZ", "ÁLVAREZ", "ARIAS"})
        base.run(QStringLiteral("INSERT INTO t VALUES (?1, 96)"), {QString::fromUtf8(nombre)});
    db::Statement st = base.prepare(QStringLiteral("SELECT ApellidoyNombre FROM t ORDER BY %1")
                                        .arg(db::TerminoOrden(QStringLiteral("ApellidoyNombre"))));
    QStringList leidos;
    while (st.next()) leidos << st.value(0).toString();
    EXPECT_EQ(leidos.join(' '), QStringLiteral("ÁLVAREZ ARIAS NUNEZ NUÑEZ NUOVO ÑANDU ZAPATA"));
    // Code columns keep their plain order (and their indexes).
    EXPECT_EQ(db::TerminoOrden(QStringLiteral("CodigoDocumento")), db::Database::quoted(QStringLiteral("CodigoDocumento")));
}

}  // namespace
