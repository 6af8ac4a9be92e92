/*
 * Checks the menu rules of shell/ReglasMenu, each of which maps a declaration kind and a set of
 * row counts, or a single flag, to an EstadoMenu of item names and enabled states. The tables
 * compare only the items a case names, so a rule may set other items freely. Separate checks
 * assert which items a rule must leave out altogether.
 */
#include <gtest/gtest.h>

#include "shell/ReglasMenu.h"

namespace {

struct Caso {
    const char* nombre;
    EstadoMenu obtenido;
    EstadoMenu esperado;  // only the items checked
};

// Builds a ConteoDetalle from six counts in the order given, so each table row stays on one line.
ConteoDetalle conteo(qint64 t, qint64 r, qint64 g, qint64 f, qint64 u, qint64 d) { return {t, r, g, f, u, d}; }

// Walks only the expected keys of each case. An item missing from the result fails through
// ASSERT_TRUE, which returns from verifico and leaves the later cases unchecked in that run.
void verifico(const QList<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (auto it = c.esperado.constBegin(); it != c.esperado.constEnd(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            ASSERT_TRUE(c.obtenido.contains(it.key()));
            EXPECT_EQ(c.obtenido.value(it.key()), it.value());
        }
    }
}

TEST(ReglasMenuTest, RuleAByKindAndRowCounts) {
    verifico({
        {"kind 3 enables the foundation block only", ReglaA("3", true, conteo(5, 5, 1, 1, 1, 0)),
         {{"DecJurPartSocyFondo", false}, {"mDecJurConsultaDatosParti", false}, {"mDEcJurGenerarPartSoc", false},
          {"mDecJurConsultaDatosFondo", false}, {"mDecJurProcesosFundacion", true}, {"mGenFun", true},
          {"mDecJurConsultaDatosFundacion", false}, {"mVerificarDeclaracion", true},
          {"mCompararPresentacion", true}}},
        {"kind 3 foundation listing needs rows", ReglaA("3", true, conteo(0, 0, 0, 0, 0, 2)),
         {{"mDecJurConsultaDatos", true}, {"mDecJurConsultaDatosFundacion", true}}},
        {"kind 1 share holders without representatives", ReglaA("1", true, conteo(3, 0, 0, 0, 0, 0)),
         {{"DecJurPartSocyFondo", true}, {"mGenFun", false}, {"mVerificarDeclaracion", true},
          {"mCompararPresentacion", true}, {"mDecJurConsultaDatos", true},
          {"mDecJurConsultaDatosPerJur", true}, {"mDecJurConsultaDatosPerJurTitu", true},
          {"mDecJurConsultaDatosPerJurRepre", false}}},
        {"kind 1 only unit holders", ReglaA("1", true, conteo(0, 0, 0, 1, 4, 0)),
         {{"mDecJurConsultaDatos", true}, {"mDecJurConsultaDatosPerJur", false}}},
        {"kind 1 nothing entered", ReglaA("1", true, conteo(0, 0, 0, 0, 0, 0)), {{"mDecJurConsultaDatos", false}}},
        {"all four kinds of rows", ReglaA("3", true, conteo(1, 1, 0, 1, 0, 1)),
         {{"mDecJurConsultaDatosPerJur", true}, {"mDecJurConsultaDatosPerJurTitu", true},
          {"mDecJurConsultaDatosPerJurRepre", true}}},
        {"kind 2 funds without unit holders", ReglaA("2", true, conteo(1, 0, 0, 2, 0, 0)),
         {{"mDecJurFondoCgaManual", true}, {"mDecJurFondoImporta", true}, {"mDecJurConsultaDatosFondo", false},
          {"mVerificarDeclaracion", false}, {"mCompararPresentacion", false}}},
    });
    // With its second argument false, ReglaA leaves mDecJurConsultaDatos out of its result rather
    // than disabling it. It still enables DecJurPartSocyFondo for kind 1 with every count at 3.
    const EstadoMenu sinPeriodo = ReglaA("1", false, conteo(3, 3, 3, 3, 3, 3));
    EXPECT_FALSE(sinPeriodo.contains(QStringLiteral("mDecJurConsultaDatos")));
    EXPECT_TRUE(sinPeriodo.value(QStringLiteral("DecJurPartSocyFondo")));
}

TEST(ReglasMenuTest, RuleBCountsFundsAndLeavesKindItemsAlone) {
    verifico({
        {"funds alone open the listings", ReglaB("1", conteo(0, 0, 0, 1, 0, 0)), {{"mDecJurConsultaDatos", true}}},
        {"unit holders alone do not", ReglaB("1", conteo(0, 0, 0, 0, 5, 0)), {{"mDecJurConsultaDatos", false}}},
        {"kind 2 sets only the fund listing", ReglaB("2", conteo(0, 0, 0, 1, 2, 0)),
         {{"mDecJurConsultaDatosFondo", true}}},
    });
    // ReglaB sets only count-driven items: mDecJurFondoCgaManual and DecJurPartSocyFondo, which
    // ReglaA and ReglaC set by kind, must be absent from its result.
    const EstadoMenu b = ReglaB("2", conteo(0, 0, 0, 1, 0, 0));
    EXPECT_FALSE(b.contains(QStringLiteral("mDecJurFondoCgaManual")));
    EXPECT_FALSE(b.contains(QStringLiteral("DecJurPartSocyFondo")));
}

TEST(ReglasMenuTest, RuleCWhenDetalleOpens) {
    // Kind 3 turns DecJurPartSocyFondo off and mDecJurProcesosFundacion on with every count at 1,
    // while for kind 1 the third count alone is enough to enable mDecJurProcesosFondo.
    verifico({
        {"kind 1 without rows: funds disabled", ReglaC("1", conteo(0, 0, 0, 0, 0, 0)),
         {{"mDecJurProcesosFondo", false}, {"DecJurPartSocyFondo", true}, {"mDecJurProcesosFundacion", false}}},
        {"global data alone enables funds", ReglaC("1", conteo(0, 0, 1, 0, 0, 0)), {{"mDecJurProcesosFondo", true}}},
        {"fund names without unit holders", ReglaC("1", conteo(1, 0, 0, 2, 0, 0)),
         {{"mDecJurFondoCgaManual", true}, {"mDecJurFondoImporta", true}, {"mDecJurConsultaDatosFondo", false}}},
        {"kind 3", ReglaC("3", conteo(1, 1, 1, 1, 1, 1)),
         {{"DecJurPartSocyFondo", false}, {"mDecJurProcesosFundacion", true}}},
    });
}

TEST(ReglasMenuTest, RuleDFollowsTheHeaders) {
    // ReglaD's single flag decides mProcesos directly.
    EXPECT_TRUE(ReglaD(true).value(QStringLiteral("mProcesos")));
    EXPECT_FALSE(ReglaD(false).value(QStringLiteral("mProcesos")));
}

}  // namespace
