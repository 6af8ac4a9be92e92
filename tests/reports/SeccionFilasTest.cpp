/*
 * Checks how the repeated row section of a template is found and judged, and how the text of a
 * rendered row is read back cell by cell. BuscoSeccionFilas gives the section's table name, its
 * cell count, its body and whether that body holds only plain values. TextoDeFila turns rendered
 * row markup into cell texts joined by kSeparadorCeldas.
 */
#include <gtest/gtest.h>

#include "reports/SeccionFilas.h"

namespace {

using reports::BuscoSeccionFilas;
using reports::TextoDeFila;

TEST(SeccionFilas, TheRepeatedSectionIsTheFirstOneThatIsOneTableRow) {
    struct Caso {
        const char* plantilla;
        const char* tabla;  // nullptr: none
        int celdas;
    };
    // A section whose body is not one table row, or is two rows, gives nothing; in the last case
    // the first section is a paragraph and is passed over, uppercase tags and th cells count, and
    // the inverted section of the same name is not taken.
    const std::vector<Caso> casos = {
        {"<table>{{#Filas}}\n<tr><td>{{A}}</td><td class=\"n\">{{B_num}}</td></tr>\n{{/Filas}}</table>", "Filas", 2},
        {"{{#Filas}}<p>{{A}}</p>{{/Filas}}", nullptr, 0},
        {"<table>{{#Filas}}<tr><td>{{A}}</td></tr><tr><td>{{B}}</td></tr>{{/Filas}}</table>", nullptr, 0},
        {"{{#Otra}}<p>{{X}}</p>{{/Otra}}<table>{{#tblErrores}}<TR><TD>{{Linea}}</TD><TH>{{Detalle}}</TH><td></td></TR>"
         "{{/tblErrores}}{{^tblErrores}}<tr><td>Nada</td></tr>{{/tblErrores}}</table>",
         "tblErrores", 3},
    };
    for (const Caso& c : casos) {
        const auto seccion = BuscoSeccionFilas(QString::fromUtf8(c.plantilla));
        ASSERT_EQ(seccion.has_value(), c.tabla != nullptr) << c.plantilla;
        if (!seccion) continue;
        EXPECT_EQ(seccion->tabla, QLatin1String(c.tabla));
        EXPECT_EQ(seccion->celdas, c.celdas);
        // The body begins at the row tag, so the line break before it in the first case is not
        // part of it.
        EXPECT_TRUE(seccion->cuerpo.startsWith(QLatin1String("<tr"), Qt::CaseInsensitive));
    }
}

// Only a row of plain values gives the same cells whatever the values hold, so only such a row
// can be read again page by page.
TEST(SeccionFilas, ARowOfPlainValuesIsToldApart) {
    struct Caso {
        const char* cuerpo;
        bool soloValores;
    };
    // Comments and blanks inside a tag keep a row plain; sections, inverted sections, unescaped
    // output in both spellings, partials and a change of delimiters do not.
    const std::vector<Caso> casos = {
        {"<tr><td>{{A}}</td><td>{{ B_num }}</td><td>{{! nota }}{{Fecha_fecha}}</td></tr>", true},
        {"<tr><td>{{#A}}x{{/A}}</td></tr>", false},
        {"<tr><td>{{^A}}x{{/A}}</td></tr>", false},
        {"<tr><td>{{{A}}}</td></tr>", false},
        {"<tr><td>{{&A}}</td></tr>", false},
        {"<tr><td>{{>parcial}}</td></tr>", false},
        {"<tr><td>{{=<% %>=}}<%A%></td></tr>", false},
    };
    for (const Caso& c : casos) {
        const auto seccion = BuscoSeccionFilas(QStringLiteral("<table>{{#Filas}}%1{{/Filas}}</table>").arg(QLatin1String(c.cuerpo)));
        ASSERT_TRUE(seccion.has_value()) << c.cuerpo;
        EXPECT_EQ(seccion->soloValores, c.soloValores) << c.cuerpo;
    }
}

TEST(SeccionFilas, ACellShowsItsTextAsTheDocumentWould) {
    struct Caso {
        const char* html;
        int celdas;
        const char* texto;  // cells separated by '|'; nullptr: not a row of that many cells
    };
    // Entities are decoded, inner tags dropped, blanks collapsed and trimmed, an empty cell kept,
    // and an entity with no closing semicolon left as written; two cells asked for as three give
    // nothing.
    const std::vector<Caso> casos = {
        {"<tr><td>PEREZ JUAN</td><td class=\"n\">1.234.567</td></tr>", 2, "PEREZ JUAN|1.234.567"},
        {"<tr><td>GOMEZ &amp; HIJOS &lt;SA&gt;</td><td>D&apos;ANGELO &#39;y&#x27; &quot;O&quot;</td></tr>", 2,
         "GOMEZ & HIJOS <SA>|D'ANGELO 'y' \"O\""},
        {"<tr><td>\n  CORRIENTES   1234    </td><td><b>Prov.</b> 1</td><td></td></tr>", 3, "CORRIENTES 1234|Prov. 1|"},
        {"<tr><td>Sin cerrar &amp sigue</td></tr>", 1, "Sin cerrar &amp sigue"},
        {"<tr><td>uno</td><td>dos</td></tr>", 3, nullptr},
    };
    for (const Caso& c : casos) {
        const auto fila = TextoDeFila(QString::fromUtf8(c.html), c.celdas);
        ASSERT_EQ(fila.has_value(), c.texto != nullptr) << c.html;
        if (fila) {
            // Cells come joined by kSeparadorCeldas, which is swapped for '|' so the expected
            // texts can be written plainly.
            EXPECT_EQ(QString(*fila).replace(reports::kSeparadorCeldas, u'|'), QString::fromUtf8(c.texto)) << c.html;
        }
    }
}

}  // namespace
