/*
 * Tests the checks that refuse generating a presentation. VerificoPartSoc and VerificoFundaciones
 * answer nothing when generation may go on, or a refusal with a title and a message. Each Caso
 * loads rows into a reset DeclaracionPrueba and names the message expected, an empty one meaning
 * accepted. ResumoPartSoc with ProblemasPartSoc, and their foundation counterparts, give every
 * problem in the order the checks run, while VerificoPartSoc on the same summary gives only the
 * first. VeoNegativo is tested alone for which columns and which period it reads.
 */
#include <gtest/gtest.h>
#include <functional>

#include "DeclaracionPrueba.h"
#include "generation/Verificaciones.h"
#include "support/MessageRecorder.h"

using namespace generation;

namespace {

const QString kSinDatos = QStringLiteral(
    "No puede GENERAR la presentación, porque aún no ha cargado datos sobre Participaciones Societarias.");
// Shown when funds and unit holders do not match: a fund without holders, holders of a missing
// fund, or holders without a fund number.
const QString kFaltaFondo = QStringLiteral(
    "No puede GENERAR la presentación, porque aún no ha cargado\nComprobantes de algún Fondo Común de Inversión.");
// Shown when a fund is loaded but no unit holder at all.
const QString kFondoSinTitulares = QStringLiteral(
    "No puede GENERAR la presentación, porque aún no ha cargado Comprobantes del/los Fondo/s Común de Inversión.");
// Shown for shareholdings when a further header for the same period is present, whatever its kind.
const QString kDosProcesos = QStringLiteral(
    "No puede GENERAR la presentación, porque tiene más de un Proceso (Fundaciones\ny Asociaciones Civiles ó "
    "Participaciones Societarias/Fondo Común de inversión) para un mismo período.");
// The foundation command's own wording of that refusal, with the processes named the other way
// round.
const QString kDosProcesosFundacion = QStringLiteral(
    "No puede Generar el Período porque tiene más de un Proceso (Participaciones\nSocietarias/Fondo Común de "
    "Inversión ó Fundaciones y Asociaciones Civiles) para un mismo Período.");

// A fixed heading followed by the title of the process holding a negative amount; the title may be
// empty, as it is for representatives.
QString negativo(const char* titulo) {
    return QStringLiteral("          NO SE PUEDE GENERAR LA PRESENTACION        !!!\nEXISTEN CAMPOS MENORES A 0(CERO) "
                          "EN EL PROCESO: \n") +
           QString::fromUtf8(titulo);
}

struct Caso {
    const char* nombre;
    std::function<void(DeclaracionPrueba&)> cargo;
    // The name is only for the trace; cargo inserts the rows of the case.
    QString esperado;  // empty: accepted
};

// Works on a copy, so the base row from titular, director or cuotapartista can be reused with one
// column changed.
QVariantMap con(QVariantMap fila, const char* columna, const QVariant& valor) {
    fila.insert(QString::fromLatin1(columna), valor);
    return fila;
}

TEST(VerificacionesTest, ShareholdingAndFundRefusals) {
    const Caso casos[] = {
        {"nothing loaded", [](DeclaracionPrueba&) {}, kSinDatos},
        {"only funds loaded",
         [](DeclaracionPrueba& d) {
             // Funds and unit holders alone do not count as shareholding data.
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "FONDO"}});
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
         },
         kSinDatos},
        {"a holder is enough", [](DeclaracionPrueba& d) { d.inserto("Titulares", d.titular("A", 1)); }, QString()},
        {"a global holding is enough",
         [](DeclaracionPrueba& d) { d.inserto("DatosGlobal", {{"CantidadAcciones", 5.0}}); }, QString()},
        {"two headers in the period",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.cabecera("01", "1");
         },
         kDosProcesos},
        {"a kind-3 header beside", 
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             // A kind-3 header refuses the same way as a kind-1 one.
             d.cabecera("00", "3");
         },
         kDosProcesos},
        {"negative holder amount",
         [](DeclaracionPrueba& d) { d.inserto("Titulares", con(d.titular("A", 1), "Valuacion", -1.0)); },
         negativo("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES ")},
        {"negative global percentage",
         [](DeclaracionPrueba& d) { d.inserto("DatosGlobal", {{"PorcentajeParticipacion", -0.5}}); },
         negativo("PARTICIPACIONES SOCIETARIAS CARGA DE DATOS GLOBALES ")},
        {"negative representative: empty title line",
         [](DeclaracionPrueba& d) { d.inserto("Directores", con(d.director("A", 1), "FechaVtoMandato", -1.0)); },
         negativo("")},
        {"no data comes before two headers",
         [](DeclaracionPrueba& d) { d.cabecera("01", "1"); },
         kSinDatos},
        {"two headers come before a negative value",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", con(d.titular("A", 1), "Valuacion", -1.0));
             d.cabecera("01", "1");
         },
         kDosProcesos},
        {"a negative value comes before a fund fault",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", con(d.titular("A", 1), "Valuacion", -1.0));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "FONDO"}});
         },
         negativo("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES ")},
        {"holders are looked at before global holdings and representatives",
         [](DeclaracionPrueba& d) {
             // Inserted in the reverse of the check order, so the result shows the check order,
             // not the insertion order.
             d.inserto("Directores", con(d.director("A", 1), "FechaVtoMandato", -1.0));
             d.inserto("DatosGlobal", {{"PorcentajeParticipacion", -0.5}});
             d.inserto("Titulares", con(d.titular("A", 1), "Valuacion", -1.0));
         },
         negativo("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES ")},
        {"global holdings are looked at before representatives",
         [](DeclaracionPrueba& d) {
             d.inserto("Directores", con(d.director("A", 1), "FechaVtoMandato", -1.0));
             d.inserto("DatosGlobal", {{"PorcentajeParticipacion", -0.5}});
         },
         negativo("PARTICIPACIONES SOCIETARIAS CARGA DE DATOS GLOBALES ")},
        {"a fund without holders",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "FONDO"}});
         },
         kFondoSinTitulares},
        {"two funds, holders for one",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
             d.inserto("Fondo", {{"Numero", 2.0}, {"Nombre", "DOS"}});
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
         },
         kFaltaFondo},
        {"a holder of a missing fund",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
             d.inserto("FonInvTitulares", d.cuotapartista(9, "B", 1));
         },
         kFaltaFondo},
        {"holders without any fund",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
         },
         kFaltaFondo},
        {"holders without a fund number beside a complete fund",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
             // A null NroFondo leaves this holder without a fund even though fund 1 has another
             // holder.
             d.inserto("FonInvTitulares", con(d.cuotapartista(1, "B", 1), "NroFondo", QVariant()));
         },
         kFaltaFondo},
        {"only holders without a fund number",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("FonInvTitulares", con(d.cuotapartista(1, "A", 1), "NroFondo", QVariant()));
             d.inserto("FonInvTitulares", con(d.cuotapartista(1, "B", 2), "NroFondo", QVariant()));
         },
         kFaltaFondo},
        {"a fund number zero is a fund like any other",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             // Fund number 0 must be matched like any other, not read as no fund.
             d.inserto("Fondo", {{"Numero", 0.0}, {"Nombre", "CERO"}});
             d.inserto("FonInvTitulares", d.cuotapartista(0, "A", 1));
         },
         QString()},
        {"negative unit holder amount",
         [](DeclaracionPrueba& d) {
             d.inserto("Titulares", d.titular("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
             d.inserto("FonInvTitulares", con(d.cuotapartista(1, "A", 1), "CuotaParte", -3.0));
         },
         negativo("FONDO COMUN DE INVERSION CARGA DE TITULARES DE CUOTAS PARTES ")},
        {"funds complete",
         [](DeclaracionPrueba& d) {
             // A representative counts as shareholding data, so with complete funds nothing is
             // refused.
             d.inserto("Directores", d.director("A", 1));
             d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
             d.inserto("FonInvTitulares", d.cuotapartista(1, "A", 1));
         },
         QString()},
    };
    // One declaration serves every case; reinicio empties it first so rows never carry over.
    DeclaracionPrueba d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        d.reinicio();
        c.cargo(d);
        const ResultadoValidacion r = VerificoPartSoc(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024);
        if (c.esperado.isEmpty()) {
            // On an unexpected refusal its message is printed to show which check refused.
            EXPECT_FALSE(r) << qPrintable(r ? r->mensaje : QString());
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensaje, c.esperado);
            // Shareholding refusals all carry the title ERROR.
            EXPECT_EQ(r->titulo, QStringLiteral("ERROR"));
        }
    }
}

TEST(VerificacionesTest, FoundationRefusals) {
    const Caso casos[] = {
        {"nothing loaded", [](DeclaracionPrueba&) {},
         QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos.")},
        {"two headers first",
         [](DeclaracionPrueba& d) { d.cabecera("00", "1"); }, kDosProcesosFundacion},
        {"negative net worth accepted",
         [](DeclaracionPrueba& d) {
             // Negative net worth columns are not among the amounts checked, so the row is
             // accepted.
             d.inserto("Fundaciones", con(con(d.fundacion("A"), "PatrimonioNeto", -5.0), "PNActividadExenta", -1.0));
         },
         QString()},
        {"negative annual income refused",
         [](DeclaracionPrueba& d) { d.inserto("Fundaciones", con(d.fundacion("A"), "TotalesAnuales", -5.0)); },
         negativo("FUNDACIONES CARGA DE DATOS GENERALES ")},
    };
    DeclaracionPrueba d(QStringLiteral("3"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        d.reinicio();
        c.cargo(d);
        // Period 2024 and the declaration's own CUIT, as for shareholdings.
        const ResultadoValidacion r = VerificoFundaciones(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024);
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(r) << qPrintable(r ? r->mensaje : QString());
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensaje, c.esperado);
        }
    }
}

// Every failure, in the order the command makes its checks; the command shows the first.
TEST(VerificacionesTest, EveryFailureIsListedInOrder) {
    DeclaracionPrueba d;
    // One fault in each piece: a second header, a negative valuation, a negative representative
    // code, and a unit holder of fund 2 when only fund 1 exists, whose nominal value is also
    // negative.
    d.cabecera("01", "1");
    d.inserto("Titulares", con(d.titular("A", 1), "Valuacion", -1.0));
    d.inserto("Directores", con(d.director("B", 1), "CodigoCaracter", -2.0));
    d.inserto("Fondo", {{"Numero", 1.0}, {"Nombre", "UNO"}});
    d.inserto("FonInvTitulares", con(d.cuotapartista(2, "C", 1), "ValorNominal", -4.0));
    const ResumenPartSoc r = ResumoPartSoc(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024);
    const std::vector<Problema> problemas = ProblemasPartSoc(r);
    QStringList mensajes, procesos;
    std::vector<ClaseProblema> clases;
    for (const Problema& p : problemas) {
        mensajes << p.rechazo.mensaje;
        procesos << p.proceso;
        clases.push_back(p.clase);
    }
    EXPECT_EQ(mensajes, (QStringList{kDosProcesos, negativo("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES "),
                                     negativo(""), kFaltaFondo,
                                     negativo("FONDO COMUN DE INVERSION CARGA DE TITULARES DE CUOTAS PARTES ")}));
    // Problems tied to no single table have an empty process name.
    EXPECT_EQ(procesos, (QStringList{"", "TITULARES", "DIRECTORES", "", "FONINVTITULARES"}));
    EXPECT_EQ(clases, (std::vector<ClaseProblema>{ClaseProblema::Declaracion, ClaseProblema::Negativo,
                                                  ClaseProblema::Negativo, ClaseProblema::Fondos,
                                                  ClaseProblema::Negativo}));
    ASSERT_TRUE(VerificoPartSoc(r));
    // The single-answer check on the same summary gives the first problem of the list.
    EXPECT_EQ(*VerificoPartSoc(r), problemas.front().rechazo);

    DeclaracionPrueba f(QStringLiteral("3"));
    f.cabecera("00", "1");
    const std::vector<Problema> fundacion =
        ProblemasFundaciones(ResumoFundaciones(f.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024));
    // For foundations the header refusal comes first and the no-data refusal follows, the reverse
    // of the shareholding order.
    ASSERT_EQ(fundacion.size(), 2u);
    EXPECT_EQ(fundacion[0].rechazo.mensaje, kDosProcesosFundacion);
    EXPECT_EQ(fundacion[1].rechazo.mensaje, QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos."));
}

// Text columns are never read as amounts, and another period's rows do not count.
TEST(VerificacionesTest, VeoNegativoSkipsTextsAndOtherPeriods) {
    DeclaracionPrueba d;
    d.inserto("Titulares", con(con(d.titular("A", 1), "Numero", "-5"), "Piso", "-1"));
    // Texts that read as negative numbers are not counted, in any text column.
    EXPECT_FALSE(VeoNegativo(d.ctx.BaseDeclaraciones, "TITULARES", DeclaracionPrueba::kCuit, 2024));
    // A 2023 row with a negative Valuacion: missed when asking for 2024, found for 2023.
    d.ctx.BaseDeclaraciones.run("INSERT INTO Titulares (CUIT, PeriodoInformado, Valuacion) VALUES (?1, 2023, -1)",
                                {DeclaracionPrueba::kCuit});
    EXPECT_FALSE(VeoNegativo(d.ctx.BaseDeclaraciones, "TITULARES", DeclaracionPrueba::kCuit, 2024));
    EXPECT_TRUE(VeoNegativo(d.ctx.BaseDeclaraciones, "TITULARES", DeclaracionPrueba::kCuit, 2023));
}

}  // namespace
