/*
 * Tests that stopping a long report job from its progress box leaves no file behind, sends nothing
 * to the printer and keeps the preview as it stood. The fixture opens the program folder, fills a
 * few thousand holder rows for period 2024, and makes every save dialog answer one fixed PDF path.
 * Each test then copies the consultation's rows, opens the listing window and clicks its buttons
 * while an AvanceFalso records each progress box's title and reports. After each run, restos()
 * lists any file starting with titulares left in the folder.
 */
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "reports/Consultas.h"
#include "reports/Impresora.h"
#include "reports/ListadoPorCodigo.h"
#include "reports/ui/Consultar.h"
#include "reports/ui/FrmListado.h"
#include "shell/ui/DialogosGuardar.h"
#include "support/AvanceFalso.h"
#include "support/CancelarCaja.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

// A printer that paints every page as a device would, and keeps the jobs it was allowed to end.
class ImpresoraQuePinta : public reports::Impresora {
public:
    // Registration follows this object's lifetime: the destructor clears it, so a test's printer
    // is not seen by later tests.
    ImpresoraQuePinta() { reports::Impresora::instalo(this); }
    ~ImpresoraQuePinta() override { reports::Impresora::instalo(nullptr); }

    // Paints into a QBuffer, never a file, so a print leaves nothing for restos() to find.
    // enviados is counted even after an abort, so only abortados tells a stopped job apart.
    reports::FallaReporte imprimo(const reports::Impreso& impreso) override {
        QBuffer destino;
        destino.open(QIODevice::WriteOnly);
        QPdfWriter dispositivo(&destino);
        dispositivo.setPageLayout(impreso.disposicion());
        impreso.pinto(dispositivo, [this] { ++abortados; });
        ++enviados;
        return {};
    }

    // Counted by the callback handed to pinto; the first test expects exactly one, from the
    // stopped print.
    int abortados = 0;
    int enviados = 0;
};

// A consultation of a few thousand rows, stopped from its progress box at each of its long steps.
struct DetencionListadoTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    // Kept in the fixture so reporteMostrado() and the buttons stay reachable after abro(); a new
    // abro() destroys the previous window.
    std::unique_ptr<FrmListado> pantalla;
    // The one path the save hook answers; any file named titulares*, hidden ones included, counts
    // as a leftover.
    QString pdf;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2024");
        // Enough rows for the listing to reach at least a fifth page, so the stop at page 5 comes
        // before the end.
        LlenoTitulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, 3000, 20000000);
        pdf = folder.root() + QStringLiteral("titulares.pdf");
        // Answers every save dialog with pdf without showing one; TearDown removes the hook so it
        // does not reach other tests.
        setDialogoGuardarHook([this](const PedidoGuardar&) { return pdf; });
    }
    void TearDown() override { setDialogoGuardarHook(nullptr); }

    // The consultation's rows copied, then its listing window opened.
    void consulto() { reports::PreparoConsulta(ctx, reports::Consulta::Titulares); }
    // The boxes are cleared after processEvents so the opening warning is dropped and each test
    // counts only the boxes its own clicks raise.
    void abro() {
        pantalla = std::make_unique<FrmListado>(ctx);
        // Code 1 is the titulares consultation, matching the rows consulto() prepared.
        pantalla->cTpro = QStringLiteral("1");
        pantalla->preparo();
        pantalla->show();
        QApplication::processEvents();
        messages.boxes.clear();
    }
    void pulso(const char* nombre) {
        QTest::mouseClick(pantalla->findChild<QPushButton*>(QLatin1String(nombre)), Qt::LeftButton);
        QApplication::processEvents();
    }
    QStringList restos() const {
        return QDir(folder.root()).entryList({QStringLiteral("titulares*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(DetencionListadoTest, APdfOrAPrintStoppedHalfwayLeavesNothing) {
    ImpresoraQuePinta impresora;
    consulto();
    abro();
    struct Caso {
        const char* boton;
        QString titulo;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"btnPdf", QStringLiteral("Guardar como PDF"),
         QStringLiteral("Se canceló el reporte: no se guardó el archivo titulares.pdf.")},
        {"btnImprimir", QStringLiteral("Impresión"),
         QStringLiteral("Se canceló la impresión: no se envió nada a la impresora.")},
    };
    // Each case gets its own AvanceFalso(5), so the PDF and the print stop at the same point: the
    // test expects the last report to start with 'Página 5/'.
    for (const Caso& c : casos) {
        AvanceFalso avance(5);
        messages.boxes.clear();
        pulso(c.boton);
        // One progress box for the whole job, not one per page.
        ASSERT_EQ(avance.cajas.size(), 1) << c.boton;
        EXPECT_EQ(avance.cajas.first().titulo, c.titulo);
        EXPECT_TRUE(avance.cajas.first().informes.last().startsWith(QStringLiteral("Página 5/")))
            << avance.cajas.first().informes.last().toStdString();
        ASSERT_EQ(messages.boxes.size(), 1) << c.boton;
        EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));
        EXPECT_EQ(messages.lastText(), c.mensaje);
        // An empty list means no partial titulares.pdf and no temporary file remains.
        EXPECT_EQ(restos(), QStringList()) << c.boton;
    }
    // One abort over both cases: the stopped print; the stopped PDF adds none to the printer's
    // count.
    EXPECT_EQ(impresora.abortados, 1);

    // Not stopped, both go to the end.
    AvanceFalso avance;
    pulso("btnPdf");
    EXPECT_EQ(restos(), QStringList{QStringLiteral("titulares.pdf")});
    pulso("btnImprimir");
    // The finished print adds no abort.
    EXPECT_EQ(impresora.abortados, 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La impresión finalizó correctamente"));
}

// A preview whose pages take more than one step to count shows the progress box; stopped there,
// counting ends and the pages measured so far stay in view.
TEST_F(DetencionListadoTest, StoppingThePreviewsCountKeepsThePagesMeasured) {
    // Twenty times the fixture's rows, so counting the preview's pages takes more than one step
    // and a box appears.
    LlenoTitulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, 60000, 30000000);
    consulto();
    // Created before abro() because counting starts when the window opens.
    AvanceFalso avance(2);
    abro();
    // Polls for up to about a second (200 × 5 ms) for the second report, since counting goes on in
    // later event-loop turns.
    for (int i = 0; i < 200 && avance.informes() < 2; ++i) QTest::qWait(5);
    ASSERT_EQ(avance.cajas.size(), 1);
    EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Vista previa"));
    ASSERT_EQ(avance.informes(), 2);
    EXPECT_TRUE(avance.cajas.first().informes.last().startsWith(QStringLiteral("Contando páginas ")));
    const auto reporte = pantalla->reporteMostrado();
    ASSERT_NE(reporte, nullptr);
    // Snapshot after the stop: after 100 ms more of event processing the count must be unchanged
    // and medido() false, so counting ended without finishing.
    const int medidas = reporte->paginasMedidas();
    QTest::qWait(100);
    EXPECT_FALSE(reporte->medido());
    EXPECT_EQ(reporte->paginasMedidas(), medidas);
    EXPECT_EQ(avance.informes(), 2);
}

// The copy into the scratch database is rolled back: its table stays as the consultation
// created it, empty, and no listing opens.
TEST_F(DetencionListadoTest, AStoppedConsultationCopyLeavesTheScratchTableEmpty) {
    // The test expects the copy's box to end on the report 'Copiando filas 100/0'.
    AvanceFalso avance(100);
    QStringList abiertas;
    // Closes whatever modal window is active every 10 ms and records its name, so a listing or
    // message box opened by Consultar cannot block the test and would show up in abiertas.
    QTimer cierre;
    QObject::connect(&cierre, &QTimer::timeout, [&abiertas] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abiertas << w->objectName();
            w->close();
        }
    });
    cierre.start(10);
    Consultar(ctx, reports::Consulta::Titulares, nullptr);
    ASSERT_EQ(avance.cajas.size(), 1);
    EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Consulta"));
    EXPECT_EQ(avance.cajas.first().informes.last(), QStringLiteral("Copiando filas 100/0"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló la consulta."));
    EXPECT_EQ(abiertas, QStringList());
    // Reopened without a password, as the consultation's scratch file is created.
    db::Database reportes = db::Database::open(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt);
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT count(*) FROM Globales")).toInt(), 0);
}

// The window's own box: it shows while the PDF is written, and its Cancelar, clicked meanwhile,
// is answered.
TEST_F(DetencionListadoTest, TheWindowsProgressBoxAnswersCancelarWhileThePdfIsWritten) {
    // The Qt progress service is installed for this test only and cleared right after the click.
    ServicioAvanceQt servicio;
    shell::ServicioAvance::instalo(&servicio);
    consulto();
    abro();
    // Watches for a box with this title and presses its Cancelar; visto keeps the text it saw,
    // which must include a page report.
    const CancelarCaja cancelar(QStringLiteral("Guardar como PDF"));
    pulso("btnPdf");
    shell::ServicioAvance::instalo(nullptr);
    EXPECT_TRUE(cancelar.visto.startsWith(QStringLiteral("Guardar como PDF | Página "))) << cancelar.visto.toStdString();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló el reporte: no se guardó el archivo titulares.pdf."));
    EXPECT_EQ(restos(), QStringList());
}

}  // namespace
