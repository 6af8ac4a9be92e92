/*
 * Tests how spreadsheet workbooks are read. Each case zips a sheet (with optional shared strings)
 * as an .xlsx, or a content part as an .ods, into a temporary directory. It then opens the file
 * with LibroPlanilla::abro and flattens the rows of the first sheet to "row: cell|cell". The cases
 * cover the XML forms writers produce, malformed documents refused with a message naming the part,
 * tokens split across the archive's blocks, caps on what a document makes the reader hold,
 * namespace scoping, and cell references that must not wrap. XmlEnBloques feeds LectorXml
 * fixed-size blocks directly.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "import/LibroPlanilla.h"
#include "import/XmlEntrada.h"
#include "support/LibroPrueba.h"

namespace {

// Path of the first sheet in an .xlsx, and the part named by sheet format errors.
const QString kHoja = QStringLiteral("xl/worksheets/sheet1.xml");
// Default namespace declaration carried by every generated workbook, sheet and shared-string root.
const QByteArray kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The temporary directory lives as long as each test, so every workbook written by libro goes with
// it.
struct XmlPlanillaTest : ::testing::Test {
    QTemporaryDir dir;

    // A workbook whose first sheet (or, for an .ods, whose content) is `xml` as given.
    QString libro(const QByteArray& xml, bool ods = false, const QByteArray& compartidas = {}) {
        // The .xlsx gets a workbook part listing one sheet named H, plus the sheet. The .ods gets
        // a mimetype entry and content.xml. Shared strings are added only when given.
        const QString ruta = dir.filePath(ods ? "libro.ods" : "libro.xlsx");
        QVector<QPair<QString, QByteArray>> entradas;
        if (ods) {
            entradas = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml}};
        } else {
            entradas = {{"xl/workbook.xml", "<workbook " + kNs + "><sheets><sheet name=\"H\" sheetId=\"1\"/></sheets></workbook>"},
                        {kHoja, xml}};
            if (!compartidas.isEmpty()) entradas.append({"xl/sharedStrings.xml", compartidas});
        }
        // Tests write many workbooks to the same name, so any earlier file is removed before the
        // zip is written.
        QFile::remove(ruta);
        EscriboZip(ruta, entradas);
        return ruta;
    }

    // Each row of the first sheet as "row: cell|cell", as its fields would see the cells; a
    // failure as its message.
    static QStringList leo(const QString& ruta) {
        // A workbook that does not open yields only its failure. Otherwise only the first sheet is
        // read, and any failure met while reading is appended after the rows already read.
        QString falla;
        const auto libro = LibroPlanilla::abro(ruta, falla);
        if (!libro) return {falla};
        QStringList filas;
        QString nombre, espacio;
        FilaPlanilla fila;
        if (libro->siguienteHoja(nombre))
            while (libro->siguienteFila(fila)) {
                QStringList celdas;
                // Cells are indexed from 0 to fila.columnas. Absent cells before a present one
                // render as empty, so a lone B1 holding 7 gives "|7".
                for (int c = 0; c < fila.columnas; ++c) celdas << TextoDeCelda(fila.celda(c), espacio).toString();
                filas << QString::number(fila.numero) + ": " + celdas.join('|');
            }
        if (!libro->falla().isEmpty()) filas << libro->falla();
        return filas;
    }
};

// Letters that do not compress much, so that the archive's ratio cap is not what is tested.
QByteArray letras(int cuantas) {
    // Each letter comes from a linear congruential step on a 32-bit value seeded with 1, so the
    // bytes are the same on every run. The unsigned multiply simply wraps.
    QByteArray b(cuantas, 'a');
    quint32 x = 1;
    for (char& c : b) c = static_cast<char>('a' + (x = x * 1103515245 + 12345) % 26);
    return b;
}

// Wraps rows in a namespaced worksheet root and its sheetData.
QByteArray hoja(const QByteArray& filas) { return "<worksheet " + kNs + "><sheetData>" + filas + "</sheetData></worksheet>"; }
// Builds an inline-string cell. t is inserted unescaped, so cases can put markup, entities or
// CDATA in it.
QByteArray enLinea(const QByteArray& ref, const QByteArray& t) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
}

// The forms real writers give the same cells all read alike.
TEST_F(XmlPlanillaTest, TheFormsWritersUseReadAsTheirCells) {
    const QByteArray fila1 = "<row r=\"1\">" + enLinea("A1", "A") + "<c r=\"B1\"><v>7</v></c></row>";
    // ods defaults to false and compartidas to empty, so most cases give only a label, the XML and
    // the expected rows.
    struct Caso {
        const char* que;
        QByteArray xml;
        QStringList esperado;
        bool ods = false;
        QByteArray compartidas = {};
    } const casos[] = {
        {"plain", hoja(fila1), {"1: A|7"}},
        {"namespace prefixes",
         "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData><x:row r=\"2\">"
         "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>PEREZ</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>",
         {"2: |PEREZ"}},
        {"single quotes, attributes in any order, blanks and line breaks inside tags",
         hoja("<row\n  r = '3' ><c t='inlineStr'\r\n\tr='B3' ><is ><t\n>X</t ></is></c\n></row >"), {"3: |X"}},
        {"self-closing tags", hoja("<row r=\"1\"/><row r=\"2\"><c r=\"A2\"/><c r=\"B2\" s=\"0\"><v>5</v></c></row>"), {"2: |5"}},
        {"declaration, comments and processing instructions",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<!-- antes --><?mso-application x?>" +
             hoja("<!-- fila --><row r=\"1\"><?pi dentro?>" + enLinea("A1", "A<!-- no -->B") + "</row>") + "\n<!-- después -->\n",
         {"1: AB"}},
        {"the five named entities", hoja("<row r=\"1\">" + enLinea("A1", "P&amp;B &lt;1&gt; &quot;x&quot; &apos;y&apos;") + "</row>"),
         {"1: P&B <1> \"x\" 'y'"}},
        {"decimal and hexadecimal character references",
         hoja("<row r=\"1\">" + enLinea("A1", "MU&#209;OZ &#xe9;&#x1F600;") + "</row>"), {"1: MUÑOZ é😀"}},
        {"CDATA", hoja("<row r=\"1\">" + enLinea("A1", "<![CDATA[A<B & C]]>&amp;D") + "</row>"), {"1: A<B & C&D"}},
        {"UTF-8 text as it is", hoja("<row r=\"1\">" + enLinea("A1", "MUÑOZ CÍA 東京") + "</row>"), {"1: MUÑOZ CÍA 東京"}},
        {"blanks kept as written", hoja("<row r=\"1\">" + enLinea("A1", "<t xml:space=\"preserve\">  A</t>") + "</row>"),
         {"1:   A"}},
        {"a formula's cached value", hoja("<row r=\"1\"><c r=\"A1\"><f>1+2</f><v>3</v></c><c r=\"B1\" t=\"str\"><f>A1&amp;\"x\"</f>"
                                          "<v>3x</v></c></row>"),
         {"1: 3|3x"}},
        {"unknown elements passed over",
         "<worksheet " + kNs + "><sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr><dimension ref=\"A1\"/><sheetData>"
             "<row r=\"1\"><c r=\"A1\"><extLst><ext><v>9</v></ext></extLst><v>1</v></c></row></sheetData><mergeCells/></worksheet>",
         {"1: 1"}},
        {"a tag of six megabytes, read over many blocks",
         hoja("<row r=\"1\"><c r=\"A1\" x=\"" + letras(6 << 20) + "\"><v>1</v></c></row>"), {"1: 1"}},
        {"shared rich text without its phonetic runs", hoja("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"), {"1: PEREZ"}, false,
         "<sst " + kNs + "><si><t>X</t></si><si><r><rPr><b/></rPr><t>PE</t></r><r><t>REZ</t></r><rPh sb=\"0\" eb=\"1\"><t>ペ"
                         "</t></rPh><phoneticPr fontId=\"1\"/></si></sst>"},
        {"characters written _xHHHH_, and an underscore so written where it would read as one",
         hoja("<row r=\"1\">" + enLinea("A1", "a_x000D_b_x0009__x005F_x0041_") + enLinea("B1", "_x41_ _X0041_ _x00G1_ x_x00e9") +
              "<c r=\"C1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"str\"><v>_x0031_</v></c></row>"),
         {"1: a b\t_x0041_|_x41_ _X0041_ _x00G1_ x_x00e9|\u00e9_|1"}, false,
         "<sst " + kNs + "><si><t>_x00E9__</t></si></sst>"},
        {"an .ods with prefixes of its own",
         "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:p=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
         "<o:body><o:spreadsheet><t:table t:name='H'><t:table-row><t:table-cell o:value-type='float' o:value='7'><p:p>7</p:p>"
         "</t:table-cell><t:table-cell o:value-type=\"string\"><p:p>A&amp;B</p:p></t:table-cell></t:table-row></t:table>"
         "</o:spreadsheet></o:body></o:document-content>",
         {"1: 7|A&B"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Every case must read exactly its expected rows, with no failure appended.
        EXPECT_EQ(leo(libro(c.xml, c.ods, c.compartidas)), c.esperado);
    }
}

// Whatever is no well-formed XML (or no UTF-8) is refused, naming the part. A sheet is read up
// to the end of its data, so faults after it are shown in the shared strings, read whole.
TEST_F(XmlPlanillaTest, MalformedFormsAreRefused) {
    // Puts one cell into row 1 of a sheet, so each fault sits inside the sheet's data.
    const auto fila = [](const QByteArray& celda) { return hoja("<row r=\"1\">" + celda + "</row>"); };
    // A well-formed shared-strings part. Cases append to it or cut it to place faults after or
    // inside its root.
    const QByteArray sst = "<sst " + kNs + "><si><t>A</t></si></sst>";
    struct Caso {
        const char* que;
        QByteArray xml;
        bool compartidas = false;  // the shared strings', the sheet empty
    } const casos[] = {
        {"mismatched tags", fila("<c r=\"A1\"><v>1</c></v>")},
        {"an element left open", "<worksheet><sheetData><row r=\"1\"><c><v>1</v></c>"},
        {"an end tag of another element", fila("</c>")},
        {"an unquoted attribute value", hoja("<row r=1></row>")},
        {"an attribute without its value", hoja("<row r></row>")},
        {"attributes not set apart", fila("<c r=\"A1\"t=\"n\"><v>1</v></c>")},
        {"\"<\" in an attribute value", hoja("<row r=\"<1\"></row>")},
        {"an unknown entity", fila(enLinea("A1", "&nbsp;"))},
        {"an entity without its end", fila(enLinea("A1", "&amp x"))},
        {"a reference to character 0", fila(enLinea("A1", "&#0;"))},
        {"a reference to a surrogate", fila(enLinea("A1", "&#xD800;"))},
        {"a reference past the last character", fila(enLinea("A1", "&#x110000;"))},
        {"a reference without digits", fila(enLinea("A1", "&#x;"))},
        {"a hexadecimal reference with a capital X", fila(enLinea("A1", "&#X41;"))},
        {"a namespace prefix never declared", hoja("<x:row r=\"1\"></x:row>")},
        {"a byte that is no UTF-8", fila(enLinea("A1", "MU\xD1OZ"))},
        {"an overlong UTF-8 sequence", fila(enLinea("A1", "\xC0\xAF"))},
        {"an encoded surrogate", fila(enLinea("A1", "\xED\xA0\x80"))},
        {"a control character", fila(enLinea("A1", "A\x01" "B"))},
        {"a UTF-8 sequence cut by the end", sst + "\xC3", true},
        {"text outside the root", sst + "x", true},
        {"a second root", sst + "<sst/>", true},
        {"the document ends inside the root", sst.left(sst.size() - 6), true},
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + hoja("")},
        {"a comment left open", "<!-- " + hoja("")},
        {"an empty document", ""},
        {"a tag cut by the end", "<worksheet><sheetData"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Every case expects only the single format message for its part, with no row reported
        // before it.
        const QString parte = c.compartidas ? "xl/sharedStrings.xml" : kHoja;
        const QString ruta = c.compartidas ? libro(hoja(""), false, c.xml) : libro(c.xml);
        EXPECT_EQ(leo(ruta), QStringList{"La planilla seleccionada tiene un error de formato en " + parte + "."});
    }
}

// A block of the archive may end anywhere: inside a tag, a name, an entity, a UTF-8 sequence.
TEST_F(XmlPlanillaTest, TokensCutByTheEndOfABlockReadWhole) {
    constexpr int kBloque = 64 * 1024;  // what the archive hands out at a time
    const QByteArray inicio = "<worksheet " + kNs + "><sheetData><!--";
    const QByteArray fila = "--><row r=\"1\"><c r='A1' t=\"inlineStr\"><is><t>MUÑOZ &amp; CÍA &#209;</t></is></c>"
                            "<c r=\"B1\"><v>12</v></c></row>";
    for (int corte = 0; corte < fila.size(); ++corte) {
        SCOPED_TRACE(corte);
        // The padding sits inside an XML comment, so it adds no text. It makes the first 64 KiB
        // block end corte bytes into fila, so over the loop the boundary falls on every byte of
        // the row. For example, corte 0 ends the block just before "-->", and later values split
        // the Ñ, the entity and the character reference.
        const QByteArray relleno(kBloque - inicio.size() - corte, ' ');
        EXPECT_EQ(leo(libro(inicio + relleno + fila + "</sheetData></worksheet>")), QStringList{"1: MUÑOZ & CÍA Ñ|12"});
    }
}

// A reader handed its document in blocks of a fixed size.
class XmlEnBloques : public LectorXml {
public:
    // The base reader is started with two texts. The tests below expect the first, MAL, as the
    // failure for cut or faulty UTF-8.
    XmlEnBloques(QByteArray documento, int bloque) : documento_(std::move(documento)), bloque_(bloque) {
        empiezo(QStringLiteral("MAL"), QStringLiteral("GRANDE"));
    }
    // Every token as text ("<a b=x", ">a", "t:x"), then the failure if any.
    QStringList tokens() {
        // Start tags show only attribute b, so its decoded value appears. Text tokens are prefixed
        // with t:, and the failure, if any, comes last.
        QStringList salida;
        while (siguiente()) {
            if (esInicio()) salida << "<" + DeUtf8(nombre()) + " b=" + DeUtf8(atributo("b"));
            else if (esFin()) salida << ">" + DeUtf8(nombre());
            else salida << "t:" + DeUtf8(texto());
        }
        if (!falla().isEmpty()) salida << falla();
        return salida;
    }

protected:
    // Hands out the next bloque_ bytes, and keeps returning true with an empty block once the
    // document is used up.
    bool leoBloque(QByteArray& bloque) override {
        bloque = documento_.mid(leido_, bloque_);
        leido_ += bloque.size();
        return true;
    }

private:
    QByteArray documento_;
    int bloque_;
    // Offset of the first byte not yet handed out.
    int leido_ = 0;
};

// A character cut by a block's end is never handed out in part: whole when its block comes, and
// the document refused when it ends inside one.
TEST(LectorXmlBloquesTest, ACharacterCutByABlocksEndIsNeverHandedOutInPart) {
    // Block sizes 1 to 4 move the block edge to different points inside the two-, three- and
    // four-byte sequences used here.
    for (int bloque = 1; bloque <= 4; ++bloque) {
        SCOPED_TRACE(bloque);
        EXPECT_EQ(XmlEnBloques("<a b=\"\xC3\xB1\xE2\x82\xAC\">\xC3\x91</a>", bloque).tokens(),
                  (QStringList{QString::fromUtf8("<a b=ñ€"), QString::fromUtf8("t:Ñ"), ">a"}));
        // Cut at the end, or a lead byte whose sequence turns out wrong blocks later: refused, and
        // no token made of the faulty bytes handed out before.
        for (const QByteArray& cortado : {QByteArray("<a/>\xE2\x82"), QByteArray("<a>x\xC3"), QByteArray("<a b=\"\xE2\x82"),
                                          QByteArray("<a><\xF3" "a><b/></a>")}) {
            // The failure must come last. No token may contain U+FFFD, which would mean partial
            // bytes were decoded into a replacement character.
            const QStringList tokens = XmlEnBloques(cortado, bloque).tokens();
            EXPECT_EQ(tokens.last(), "MAL") << tokens.join(' ').toStdString();
            for (const QString& t : tokens) EXPECT_FALSE(t.contains(QChar::ReplacementCharacter)) << t.toStdString();
        }
    }
}

// What a document can make the reader hold is capped: at the cap it reads, past it it is refused.
TEST_F(XmlPlanillaTest, WhatADocumentMakesTheReaderHoldIsCapped) {
    // The single data row, read as "1: |7" when the document fits.
    const QByteArray datos = "<sheetData><row r=\"1\"><c r=\"B1\"><v>7</v></c></row></sheetData>";
    // niveles nested a elements below the root. With the root, 63 of them make 64 levels.
    const auto anidado = [&](int niveles) {  // below the root
        return "<worksheet " + kNs + ">" + QByteArray("<a>").repeated(niveles) + QByteArray("</a>").repeated(niveles) + datos +
               "</worksheet>";
    };
    // cuantos includes the namespace declaration, so 256 means xmlns plus 255 other attributes.
    const auto atributos = [&](int cuantos) {  // on the root, its namespace among them
        QByteArray raiz = "<worksheet " + kNs;
        for (int i = 1; i < cuantos; ++i) raiz += " a" + QByteArray::number(i) + "=\"&amp;\"";
        return raiz + ">" + datos + "</worksheet>";
    };
    // The root gets the default declaration plus enRaiz-1 prefixed ones, and sheetData gets
    // enDatos more. So 200 and 56 put exactly 256 declarations in scope at the row.
    const auto espacios = [&](int enRaiz, int enDatos) {  // declarations in scope at once
        const auto declaro = [](int desde, int cuantos) {
            QByteArray d;
            for (int i = desde; i < desde + cuantos; ++i) d += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
            return d;
        };
        return "<worksheet " + kNs + declaro(1, enRaiz - 1) + "><sheetData" + declaro(enRaiz, enDatos) +
               "><p1:row r=\"1\"><c r=\"B1\"><v>7</v></c></p1:row></sheetData></worksheet>";
    };
    // An empty element whose name is largo bytes, placed before the data.
    const auto nombre = [&](int largo) { return "<worksheet " + kNs + "><" + QByteArray(largo, 'n') + "/>" + datos + "</worksheet>"; };
    struct Caso {
        const char* que;
        QByteArray xml;
        bool cabe;
    } const casos[] = {
        {"64 levels", anidado(63), true},
        {"65 levels", anidado(64), false},
        {"256 attributes on a tag", atributos(256), true},
        {"257 attributes on a tag", atributos(257), false},
        {"256 namespace declarations in scope", espacios(200, 56), true},
        {"257 namespace declarations in scope", espacios(200, 57), false},
        {"a name of 1024 bytes", nombre(1024), true},
        {"a name of 1025 bytes", nombre(1025), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Within each cap the sheet reads normally. One step past it, the sheet is refused with
        // the ordinary format message.
        EXPECT_EQ(leo(libro(c.xml)),
                  c.cabe ? QStringList{"1: |7"} : QStringList{"La planilla seleccionada tiene un error de formato en " + kHoja + "."});
    }
}

// A prefix stands for the URI of its innermost declaration in scope, and for the one before once
// the element that declared it ends: a table of another namespace is no sheet.
TEST_F(XmlPlanillaTest, APrefixMeansItsInnermostDeclarationInScope) {
    const QByteArray tabla = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
    const QByteArray fila = "<t:table-row><t:table-cell o:value-type='string'><p:p>%1</p:p></t:table-cell></t:table-row>";
    // The only tables whose prefix or default namespace resolves to the table URI where they
    // appear are A, B and C. The AJENA tables use t, or the default namespace, rebound to
    // urn:ajena inside x:otra. The unprefixed table before B has no default namespace in scope. C
    // uses t again after x:otra ends.
    const QByteArray xml =
        "<o:document-content xmlns:o='urn:oasis:names:tc:opendocument:xmlns:office:1.0' xmlns:t='" + tabla +
        "' xmlns:p='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><o:body><o:spreadsheet>"
        "<x:otra xmlns:x='urn:x' xmlns:t='urn:ajena'><t:table t:name='AJENA'/></x:otra>"
        "<t:table t:name='A'>" + QByteArray(fila).replace("%1", "1") + "</t:table>"
        "<table t:name='SIN ESPACIO'/>"
        "<table xmlns='" + tabla + "' t:name='B'><x:otra xmlns:x='urn:x' xmlns:t='urn:ajena'><t:table t:name='AJENA'/></x:otra></table>"
        "<x:otra xmlns:x='urn:x' xmlns:t='urn:ajena' xmlns='urn:ajena'><table t:name='AJENA'/></x:otra>"
        "<t:table t:name='C'/></o:spreadsheet></o:body></o:document-content>";
    QString falla;
    const auto leido = LibroPlanilla::abro(libro(xml, true), falla);
    ASSERT_TRUE(leido) << falla.toStdString();
    QStringList hojas;
    // siguienteHoja is called until it returns false; reading must end with no failure.
    for (QString nombre; leido->siguienteHoja(nombre);) hojas << nombre;
    EXPECT_EQ(leido->falla(), QString());
    EXPECT_EQ(hojas, (QStringList{"A", "B", "C"}));
}

// A cell's reference is letters and digits counted with a cap: none can wrap round into the sheet.
TEST_F(XmlPlanillaTest, CellReferencesNeverWrapIntoTheSheet) {
    // Message for a cell outside sheet H in row 1, expected instead of the rows.
    const QString fuera = MensajeFueraDeHoja("H", 1);
    const QString mala = "La planilla seleccionada tiene un error de formato en " + kHoja + ".";
    // XFD1 is column 16384, so 16383 separators precede the 7, while XFE1 and A1048577 are past
    // the last column and row. Row 0, and references too long to count, are also out of the sheet.
    // A reference with no letters, or with characters after the digits, is malformed. Lower-case
    // letters are accepted, and a reference without a row, like C, sets only the column.
    struct Caso {
        QByteArray referencia;
        QStringList esperado;
    } const casos[] = {
        {"XFD1", {"1: " + QString(16383, '|') + "7"}},
        {"b1", {"1: |7"}},
        {"C", {"1: ||7"}},
        {"XFE1", {fuera}},
        {"A1048577", {fuera}},
        {"A0", {fuera}},
        {"A99999999999999999999999", {fuera}},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1", {fuera}},
        {"1", {mala}},
        {"A1B", {mala}},
        {"A-1", {mala}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia.toStdString());
        EXPECT_EQ(leo(libro(hoja("<row r=\"1\"><c r=\"" + c.referencia + "\"><v>7</v></c></row>"))), c.esperado);
    }
}

}  // namespace
