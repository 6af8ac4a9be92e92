/*
 * Checks where windows end up on the screen. The first test gives MarcoDentroDe a frame and an
 * area and compares the rectangle it returns. The fixture installs the placement once per suite,
 * opens the program over a fresh folder, and requires the offscreen screen's free area to be
 * 1366x728. The other tests show windows as the program builds them and use RevisoMarco to check
 * that the whole frame lies inside that area.
 */
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QMessageBox>
#include <QScreen>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "declarations/ui/FrmCopiarDeclaracion.h"
#include "entry/ui/FrmCgaManualFondo.h"
#include "entry/ui/FrmCgaManualFundacion.h"
#include "entry/ui/FrmCgaManualTitulares.h"
#include "entry/ui/FrmDatosGlobal.h"
#include "entry/ui/FrmFondoNombre.h"
#include "entry/ui/FrmRepresentante.h"
#include "generation/ui/FrmGeneracion.h"
#include "generation/ui/FrmGeneracionFundacion.h"
#include "generation/ui/frmSoportes.h"
#include "import/Disenio.h"
#include "import/ui/FrmImportacion.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/frmTablas.h"
#include "shell/Seams.h"
#include "shell/ui/Colocacion.h"
#include "shell/ui/FrmAyuda.h"
#include "shell/ui/FrmCierre.h"
#include "shell/ui/FrmInformacion.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

// Where a window whose frame asks for a place ends up on a screen's free area.
TEST(ColocacionTest, AFrameIsKeptInsideTheAreaAndNoBiggerThanIt) {
    const QRect area(0, 0, 1366, 728);
    struct Caso {
        const char* nombre;
        QRect marco;
        QRect esperado;
    };
    // "Past the bottom right": 900+600 is more than 1366, so x becomes 1366-600=766; 500+400 is
    // more than 728, so y becomes 728-400=328. "Too tall": the height is cut to 728 and y moved to
    // 0, while x stays 163 because the width fits.
    const Caso casos[] = {
        {"fits where it asked", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
        {"too tall: as tall as the area, centre kept across", QRect(163, 40, 1040, 794), QRect(163, 0, 1040, 728)},
        {"too wide and tall: the whole area", QRect(-10, -10, 1500, 900), area},
        {"past the bottom right: moved back in", QRect(900, 500, 600, 400), QRect(766, 328, 600, 400)},
        {"above and left of the area: moved in", QRect(-50, -20, 300, 200), QRect(0, 0, 300, 200)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(MarcoDentroDe(c.marco, area), c.esperado);
    }
    // An area that does not start at the corner (a task bar on top or at the left).
    EXPECT_EQ(MarcoDentroDe(QRect(0, 0, 400, 300), QRect(60, 40, 1306, 728)), QRect(60, 40, 400, 300));
    // A frame bigger than the area both ways becomes the whole area, which here ends at 1366 and
    // 768.
    EXPECT_EQ(MarcoDentroDe(QRect(0, 0, 1400, 800), QRect(60, 40, 1306, 728)), QRect(60, 40, 1306, 728));
}

// The program's windows on a 1366x768 screen less its task bar (the test program's screen is
// 1366x728): each one, opened as the program opens it, has its whole frame on the screen.
struct VentanasTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;

    // Runs once before the suite's first test, so the placement is installed once for the whole
    // application.
    static void SetUpTestSuite() { InstaloColocacion(*qApp); }

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2023");
        ctx.TipoInformeActivo = QStringLiteral("1");
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        ASSERT_NE(pantalla, nullptr);
        // The expected rectangles assume this area. A different screen fails here once instead of
        // in every window check.
        ASSERT_EQ(pantalla->availableGeometry(), QRect(0, 0, 1366, 728)) << "the test program's screen";
    }

    static void RevisoMarco(QWidget& ventana) {
        ventana.show();
        // Processing events lets the show and the placement take effect before the geometry is
        // read.
        QApplication::processEvents();
        const QRect area = ventana.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(ventana.frameGeometry()))
            << ventana.windowTitle().toStdString() << ": frame " << ventana.frameGeometry().x() << ','
            << ventana.frameGeometry().y() << ' ' << ventana.frameGeometry().width() << 'x'
            << ventana.frameGeometry().height();
        // A frame taller than the client area shows that window decoration was counted. Without
        // it, the containment check above would only measure the inside.
        EXPECT_GT(ventana.frameGeometry().height(), ventana.geometry().height()) << "a frame was counted";
        ventana.hide();
    }
};

TEST_F(VentanasTest, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    Vesk7316Menu principal(ctx);
    ASSERT_TRUE(principal.cargo());
    principal.show();  // not maximised: the size it asks for must fit too
    QApplication::processEvents();
    EXPECT_TRUE(principal.screen()->availableGeometry().contains(principal.frameGeometry()));

    generation::Presentacion presentacion;
    presentacion.tipoGenerado = 1;
    presentacion.nroVerificador = QStringLiteral("123456");
    using Fabrica = std::function<std::unique_ptr<QWidget>(QWidget*)>;
    // Each factory builds its window with the main window as parent. The unique_ptr deletes the
    // window after its check, before the next one is built.
    const std::pair<const char*, Fabrica> ventanas[] = {
        {"titulares", [&](QWidget* p) { return std::make_unique<FrmCgaManualTitulares>(ctx, p); }},
        {"representantes", [&](QWidget* p) { return std::make_unique<FrmRepresentante>(ctx, p); }},
        {"datos globales", [&](QWidget* p) { return std::make_unique<FrmDatosGlobal>(ctx, p); }},
        {"fondos", [&](QWidget* p) { return std::make_unique<FrmFondoNombre>(ctx, p); }},
        {"cuotapartistas", [&](QWidget* p) { return std::make_unique<FrmCgaManualFondo>(ctx, p); }},
        {"fundaciones", [&](QWidget* p) { return std::make_unique<FrmCgaManualFundacion>(ctx, p); }},
        {"copia", [&](QWidget* p) { return std::make_unique<FrmCopiarDeclaracion>(ctx, QStringLiteral("1000"), p); }},
        {"importacion",
         [&](QWidget* p) { return std::make_unique<FrmImportacion>(ctx, TiposImportacion::Titulares, p); }},
        {"generacion", [&](QWidget* p) { return std::make_unique<FrmGeneracion>(ctx, p); }},
        {"generacion fundaciones", [&](QWidget* p) { return std::make_unique<FrmGeneracionFundacion>(ctx, p); }},
        {"soportes", [&](QWidget* p) { return std::make_unique<frmSoportes>(ctx, presentacion, p); }},
        {"listado", [&](QWidget* p) { return std::make_unique<FrmListado>(ctx, p); }},
        {"tablas", [&](QWidget* p) { return std::make_unique<frmTablas>(ctx, p); }},
        {"ayuda", [&](QWidget* p) { return std::make_unique<FrmAyuda>(ctx.rutaAyuda(), p); }},
        {"aviso", [&](QWidget* p) { return std::make_unique<FrmInformacion>(p); }},
        {"cierre", [&](QWidget* p) { return std::make_unique<FrmCierre>(p); }},
        {"caja de mensaje",
         [&](QWidget* p) {
             // Forty line breaks make the box taller than the screen, to check that a message box
             // gives way too.
             return std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("INFORMACION"),
                                                  QString(40, QLatin1Char('\n')) + QStringLiteral("fin"),
                                                  QMessageBox::Ok, p);
         }},
    };
    for (const auto& [nombre, fabrica] : ventanas) {
        SCOPED_TRACE(nombre);
        const std::unique_ptr<QWidget> ventana = fabrica(&principal);
        RevisoMarco(*ventana);
    }
}

// On a screen too small for an entry screen's size, the screen gives way: its grid shows fewer
// rows but keeps room for some, and every button stays on the screen.
TEST_F(VentanasTest, AnEntryScreenGivesWayToTheScreenKeepingItsGridAndButtons) {
    // Forty rows, with document numbers 20000000 to 20000039 and Edit values 1 to 40, give the
    // grid more rows than fit.
    for (int i = 0; i < 40; ++i)
        ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, TipoPersona, "
                                                 "ApellidoyNombre, CodigoDocumento, NumeroDocumento, Edit) "
                                                 "VALUES (?1, 2023, 'F', 'PEREZ', 96, ?2, ?3)"),
                                  {ctx.InformanteCuit, 20000000 + i, i + 1});
    FrmCgaManualTitulares pantalla(ctx);
    // A height of 900 is more than the 728 available, so RevisoMarco then expects the screen to
    // have shrunk to fit.
    pantalla.resize(1040, 900);  // what a bigger screen would give it
    RevisoMarco(pantalla);
    // RevisoMarco hides the window at its end, so it is shown again before the grid and buttons
    // are measured.
    pantalla.show();
    QApplication::processEvents();
    const QRect area = pantalla.screen()->availableGeometry();
    QTableView* grilla = pantalla.grilla();
    // The grid's visible part must still hold at least three rows of the default height.
    EXPECT_GE(grilla->viewport()->height(), 3 * grilla->verticalHeader()->defaultSectionSize());
    for (QWidget* boton : pantalla.findChildren<QPushButton*>()) {
        if (!boton->isVisible()) continue;
        // Button positions are taken in global coordinates so they can be compared with the screen
        // area.
        const QRect enPantalla(boton->mapToGlobal(QPoint(0, 0)), boton->size());
        EXPECT_TRUE(area.contains(enPantalla)) << boton->objectName().toStdString();
    }
}

}  // namespace
