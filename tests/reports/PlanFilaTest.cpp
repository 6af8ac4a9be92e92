/*
 * Checks that a compiled row plan gives the same cell text as rendering the body with the template
 * engine and reading the cells back, for each body and each row of values. It also checks that
 * bodies whose markup a value could complete get no plan. Both paths share one table of keys and
 * one set of formulas: renderizada gives the expected text and plan gives the text under test.
 */
#include <gtest/gtest.h>

#include "reports/PlanFila.h"

namespace {

using reports::Clave;
using reports::Forma;
using reports::PlanFila;
namespace mu = reports::mu;

reports::TablaUsada tabla() {
    reports::TablaUsada t;
    t.nombre = QStringLiteral("Filas");
    // B_num and B_dec both point at position 1, so one value is checked under two forms; each
    // key's number is the place of its value in a row's list.
    t.claves = {{"A", 0, Forma::Tal}, {"B_num", 1, Forma::Numero}, {"C", 2, Forma::Tal}, {"D_fecha", 3, Forma::Fecha},
                {"E_cuit", 4, Forma::Cuit}, {"B_dec", 1, Forma::Decimal}};
    return t;
}

// What the template engine gives for the row: the body rendered, its cells read back.
QString renderizada(const QString& cuerpo, int celdas, const QVariantList& valores, const mu::data& formulas) {
    mu::data objeto = reports::ObjetoDe(tabla(), valores);
    // The formulas are the outer context and the row object is pushed over them, so a row key is
    // found first and any other name falls back to the formulas.
    mu::context<std::string> contexto(&formulas);
    contexto.push(&objeto);
    mu::mustache plantilla(reports::utf8(cuerpo));
    const std::string html = plantilla.render(contexto);
    // A render that does not give three cells becomes a fixed marker text, so the mismatch shows
    // up in the comparison instead of two empty results matching.
    return reports::TextoDeFila(QString::fromStdString(html), celdas).value_or(QStringLiteral("(sin celdas)"));
}

std::optional<PlanFila> plan(const QString& cuerpo, const mu::data& formulas) {
    const auto seccion = reports::BuscoSeccionFilas(QStringLiteral("{{#Filas}}") + cuerpo + QStringLiteral("{{/Filas}}"));
    if (!seccion) return std::nullopt;
    // Names the plan cannot take from the row are rendered alone against the formulas, as Titulo
    // is; Inexistente, found in neither, renders empty.
    return PlanFila::compilo(*seccion, tabla(), [&](const std::string& nombre) {
        mu::mustache solo("{{" + nombre + "}}");
        return solo.render(formulas);
    });
}

// Every body a plan is made for gives, for values that markup would mistake, the cells the
// template engine gives.
TEST(PlanFila, GivesTheCellsTheTemplateEngineGives) {
    mu::data formulas{mu::data::type::object};
    // The formula value carries angle brackets, an ampersand and quotes, so its escaping is
    // compared too.
    formulas.set("Titulo", "Año <2024> & \"más\"");
    const QStringList cuerpos = {
        QStringLiteral("<tr><td>{{A}}</td><td class=\"n\">{{B_num}}</td><td>{{C}}</td></tr>"),
        QStringLiteral("<tr><td><b>{{A}}</b><br>{{C}} &amp; {{ A }}</td><td>{{! nota }}{{D_fecha}}</td><td>{{E_cuit}}</td></tr>"),
        QStringLiteral("<tr><td>{{Titulo}}: {{A}}&nbsp;{{C}}</td><td>{{Inexistente}}{{B_dec}}</td><td>&#65;{{A}}&#x42;</td></tr>"),
        QStringLiteral("<TR><TH>  {{A}}\n{{! una línea }}\n{{C}} </TH><td>{{B_num}} %</td><td>x</td></TR>"),
    };
    // Rows hold markup characters, entity-like text, runs of blanks and line breaks, a control
    // character, null values and very large numbers.
    const QList<QVariantList> filas = {
        {QStringLiteral("PÉREZ, JUAN"), 1234567.5, QStringLiteral("O'HARA"), 45000.0, 20123456786.0},
        {QStringLiteral("A & B <b>no</b> \"c\""), 3.0, QStringLiteral("&amp; &am &#65; &lt"), 0.0, 0.0},
        {QStringLiteral("  con   blancos\n y\tsaltos "), -0.5, QString(QChar(0x1F)) + QStringLiteral("x"), QVariant(), QVariant()},
        {QStringLiteral(""), QVariant(), QVariant(), 1.0, 30500010912.0},
        {QStringLiteral("ñandú ; > < &"), 1e15, QStringLiteral("p;"), 2958465.0, 1.0},
    };
    for (const QString& cuerpo : cuerpos) {
        const auto p = plan(cuerpo, formulas);
        ASSERT_TRUE(p.has_value()) << cuerpo.toStdString();
        for (const QVariantList& valores : filas)
            EXPECT_EQ(p->fila(valores), renderizada(cuerpo, 3, valores, formulas))
                << cuerpo.toStdString() << " / " << valores.first().toString().toStdString();
    }
}

// Markup that a value could complete is left to the template engine.
TEST(PlanFila, BodiesWhoseMarkupAValueCouldCompleteGetNoPlan) {
    const mu::data formulas{mu::data::type::object};
    // Each body either puts an ampersand before a tag, leaves an entity unclosed after one, uses a
    // dotted name or opens a section.
    for (const char* cuerpo : {"<tr><td>&{{A}}</td><td>{{C}}</td></tr>", "<tr><td>{{A}}&amp</td><td>{{C}}</td></tr>",
                               "<tr><td>&{{A}};</td><td>{{C}}</td></tr>", "<tr><td>{{A.B}}</td><td>{{C}}</td></tr>",
                               "<tr><td>{{#A}}x{{/A}}</td><td>{{C}}</td></tr>"})
        EXPECT_FALSE(plan(QString::fromUtf8(cuerpo), formulas).has_value()) << cuerpo;
}

}  // namespace
