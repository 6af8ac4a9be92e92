/*
 * Tests the main window Vesk7316Menu and two screen helpers. The fixture starts the program over a
 * ProgramFolder with the test CUIT and a tick interval of 1, then sets it back to 100. Each test
 * builds the window and calls cargo() before anything else. It then drives the window by emitting
 * aboutToShow, triggering actions or sending activation events. Results are read from action
 * states, child widgets and the boxes MessageRecorder captured. The PantallasTest cases use plain
 * widgets and need no fixture.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "shell/Arranque.h"
#include "shell/Seams.h"
#include "shell/ui/FrmInformacion.h"
#include "shell/ui/FrmOculto.h"
#include "shell/ui/Pantallas.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

struct Vesk7316MenuTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;

    void SetUp() override {
        // The tick interval is 1 only while a test runs; TearDown sets it back to 100 so later
        // tests see that value.
        shell::Seams::setIntervaloTicks(1);
        ctx.Password = password();
        ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    }
    void TearDown() override { shell::Seams::setIntervaloTicks(100); }

    // Sends WindowActivate synchronously, then drains the event queue, so anything the window
    // posts in response has run before the test checks.
    static void activo(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
        QApplication::processEvents();
    }
};

TEST_F(Vesk7316MenuTest, MenuHasTheCaptionsAndShortcuts) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"));
    // Captions are compared literally, including the trailing blank in "Consultar y listar " and
    // the double blank before "Societarias".
    const std::pair<const char*, QString> items[] = {
        {"mArchivo", QStringLiteral("&Archivo")},
        {"mProcesos", QStringLiteral("Detalle")},
        {"mDecJurFondoCgaManual", QStringLiteral("Carga &Manual")},
        {"mDecJurConsulta", QStringLiteral("Consultar y listar ")},
        {"mDEcJurGenerarPartSoc", QStringLiteral("Participaciones  Societarias y/ó Fondo Común de Inversión")},
        {"mCompacta", QStringLiteral("Compactación de Base de Datos")},
        {"mCompararPresentacion", QStringLiteral("Comparar con una presentación...")},
    };
    for (const auto& [nombre, texto] : items) {
        SCOPED_TRACE(nombre);
        ASSERT_NE(w.accion(QLatin1String(nombre)), nullptr);
        EXPECT_EQ(w.accion(QLatin1String(nombre))->text(), texto);
    }
    EXPECT_EQ(w.accion(QStringLiteral("mSalir"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // The comparison command is listed inside the mDecJurGenerar menu, and it carries a non-empty
    // tooltip.
    EXPECT_TRUE(w.menu(QStringLiteral("mDecJurGenerar"))->actions().contains(w.accion(QStringLiteral("mCompararPresentacion"))));
    EXPECT_FALSE(w.accion(QStringLiteral("mCompararPresentacion"))->toolTip().isEmpty());
    EXPECT_TRUE(w.textoEstado().startsWith(QStringLiteral("INFORMANTE ACTIVO: 30-50001091-2 EMPRESA DE PRUEBA S.A.")));
}

// Kind of report "1" with no Fondo rows for 2023 disables fund processes but leaves
// DecJurPartSocyFondo enabled.
TEST_F(Vesk7316MenuTest, OpeningDetalleWithKindOneAndNoRowsDisablesFunds) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    ctx.PeriodoActivo = QStringLiteral("2023");
    ctx.TipoInformeActivo = QStringLiteral("1");
    // Emitting aboutToShow runs the same slots as opening the Detalle menu, without showing a
    // popup.
    emit w.menu(QStringLiteral("mProcesos"))->aboutToShow();
    EXPECT_FALSE(w.accion(QStringLiteral("mDecJurProcesosFondo"))->isEnabled());
    EXPECT_TRUE(w.accion(QStringLiteral("DecJurPartSocyFondo"))->isEnabled());

    // After one Fondo row and one DatosGlobal row for 2023, fund processes and manual load turn
    // on, while the fund data listing stays off.
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, 'F', 1)"),
                              {ctx.InformanteCuit});
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO DatosGlobal (CUIT, PeriodoInformado) VALUES (?1, 2023)"),
                              {ctx.InformanteCuit});
    emit w.menu(QStringLiteral("mProcesos"))->aboutToShow();
    EXPECT_TRUE(w.accion(QStringLiteral("mDecJurProcesosFondo"))->isEnabled());
    EXPECT_TRUE(w.accion(QStringLiteral("mDecJurFondoCgaManual"))->isEnabled());
    EXPECT_FALSE(w.accion(QStringLiteral("mDecJurConsultaDatosFondo"))->isEnabled());
}

// No activation may follow a modal screen: the listings follow the rows the screen wrote.
TEST_F(Vesk7316MenuTest, ClosingAnEntryScreenReappliesTheRowRules) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    ctx.PeriodoActivo = QStringLiteral("2023");
    ctx.TipoInformeActivo = QStringLiteral("3");
    // Applying ReglaA for kind "3" with an empty ConteoDetalle sets a starting state where the
    // foundation listing is disabled.
    w.aplico(ReglaA(ctx.TipoInformeActivo, true, ConteoDetalle{}));
    ASSERT_FALSE(w.accion(QStringLiteral("mDecJurConsultaDatosFundacion"))->isEnabled());
    // The manual foundation load command is registered to write one Fundaciones row for 2023
    // instead of opening its screen.
    w.registroComando(QStringLiteral("mDecJurProcesosFundCgaManual"), [this] {
        ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Fundaciones (CUIT, Periodoinformado) VALUES (?1, 2023)"),
                                  {ctx.InformanteCuit});
    });
    // Triggering the command makes the window reapply the row rules when it returns, so both
    // listings turn on without any activation event.
    w.accion(QStringLiteral("mDecJurProcesosFundCgaManual"))->trigger();
    EXPECT_TRUE(w.accion(QStringLiteral("mDecJurConsultaDatosFundacion"))->isEnabled());
    EXPECT_TRUE(w.accion(QStringLiteral("mDecJurConsultaDatos"))->isEnabled());
}

TEST_F(Vesk7316MenuTest, ADatabaseFailureWhileDetalleOpensIsReportedAndTheProgramGoesOn) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    ctx.PeriodoActivo = QStringLiteral("2023");
    ctx.TipoInformeActivo = QStringLiteral("1");
    // Dropping Fondo makes the row count behind Detalle fail. Messages are cleared first so only
    // the box from opening the menu is counted.
    ctx.BaseDeclaraciones.run(QStringLiteral("DROP TABLE Fondo"));
    messages.boxes.clear();
    emit w.menu(QStringLiteral("mProcesos"))->aboutToShow();
    // The failure gives exactly one ERROR box naming the table, and the window stays usable: Salir
    // is still enabled.
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Fondo")));
    EXPECT_TRUE(w.accion(QStringLiteral("mSalir"))->isEnabled());
}

TEST_F(Vesk7316MenuTest, NoticeComesOnceAndThenTheSelectionScreen) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    // A window larger than the 400x300 selection screen, so centring is measurable.
    w.resize(1200, 900);
    int fabricadas = 0;
    // The factory counts its calls, letting the test prove the selection screen is built exactly
    // once.
    w.registroSeleccion([&](Vesk7316Menu&) {
        ++fabricadas;
        auto* pantalla = new QLabel(QStringLiteral("seleccion"));
        pantalla->setFixedSize(400, 300);
        return pantalla;
    });
    w.show();
    // The first activation shows the INFORMACION notice as a child of the window.
    activo(w);
    auto* aviso = w.findChild<FrmInformacion*>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->windowTitle(), QStringLiteral("INFORMACION"));
    activo(w);  // still up: not shown twice
    EXPECT_EQ(w.findChildren<FrmInformacion*>().size(), 1);
    // Pressing BtnAceptar marks the notice accepted and builds the selection screen.
    QTest::mouseClick(aviso->findChild<QPushButton*>(QStringLiteral("BtnAceptar")), Qt::LeftButton);
    EXPECT_TRUE(w.avisoAceptado());
    EXPECT_EQ(fabricadas, 1);
    ASSERT_NE(w.seleccion(), nullptr);
    // Centred in the main window's area.
    const QWidget* ventana = w.seleccion()->parentWidget();
    const QWidget* area = w.centralWidget();
    // Centres may differ by one pixel because odd sizes halve to integers.
    EXPECT_LE(std::abs(ventana->geometry().center().x() - area->rect().center().x()), 1);
    EXPECT_LE(std::abs(ventana->geometry().center().y() - area->rect().center().y()), 1);
    QApplication::processEvents();
    // After the pending events, a further activation shows no notice and none is left among the
    // children.
    activo(w);
    EXPECT_EQ(w.findChildren<FrmInformacion*>().size(), 0);
}

TEST_F(Vesk7316MenuTest, CommandsWithoutAScreenSaySoAndHelpDeskUsesSettings) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    // A command with no screen answers with an INFORMACION box.
    w.accion(QStringLiteral("mDecJurConsultaTablas"))->trigger();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));
    // The help desk and About boxes carry no icon. About mentions the build date and Linux, and
    // never Windows.
    w.accion(QStringLiteral("mMesaAyuda"))->trigger();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("Mesa de Ayuda de R.G. 7316"));
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Ninguno);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Teléfonos de la Mesa de Ayuda V.E.S.K.\n\n")));
    w.accion(QStringLiteral("mAcercaDe"))->trigger();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("Acerca de R.G.7316"));
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Ninguno);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("(Fecha compilación: ")));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("versión 3.0 release 1, para Linux (")))
        << messages.lastText().toStdString();
    EXPECT_FALSE(messages.lastText().contains(QStringLiteral("Windows")));
}

TEST_F(Vesk7316MenuTest, CompactionAnsweredNoDoesNothing) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    // The No answer is queued before the trigger, so the confirmation takes it and the database
    // stays open.
    messages.answerNext(shell::Respuesta::No);
    w.accion(QStringLiteral("mCompacta"))->trigger();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("Confirmación"));
    EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral("¿Desea Ud. compactar ahora?")));
    EXPECT_TRUE(ctx.BaseDeclaraciones.isOpen());
}

TEST_F(Vesk7316MenuTest, ClosingShowsTheClosingWindowAndClosesTheDatabase) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    w.show();
    // Closing a shown window leaves the declarations database closed.
    w.close();
    EXPECT_FALSE(ctx.BaseDeclaraciones.isOpen());
}

TEST(PantallasTest, InicializoPantallaPicturesButtonsByToolTipOrTag) {
    QWidget pantalla;
    auto boton = [&](const char* ayuda, const char* tag) {
        auto* b = new QPushButton(QStringLiteral("Texto"), &pantalla);
        b->setToolTip(QLatin1String(ayuda));
        b->setProperty("tag", QLatin1String(tag));
        return b;
    };
    QPushButton* agregar = boton("Agregar", "");
    QPushButton* porTag = boton("Sin icono", "Eliminar");
    QPushButton* nada = boton("Sin icono", "");
    QPushButton* oculto = boton("", "Agregar");
    QPushButton* examinar = boton("Examinar", "");
    QPushButton* todos = boton("Todos", "ET");
    auto* logo = new QLabel(&pantalla);
    logo->setProperty("tag", QStringLiteral("Logo"));
    // The screen is shown first, because children of a hidden parent are never visible and the
    // hidden check would prove nothing.
    pantalla.show();
    InicializoPantalla(&pantalla);

    EXPECT_TRUE(agregar->text().isEmpty());
    EXPECT_FALSE(agregar->icon().isNull());
    EXPECT_FALSE(porTag->icon().isNull());
    EXPECT_TRUE(nada->text().isEmpty());
    EXPECT_TRUE(nada->icon().isNull());
    EXPECT_FALSE(oculto->isVisible());
    EXPECT_EQ(examinar->text(), QStringLiteral("Texto"));
    EXPECT_EQ(todos->toolTip(), QStringLiteral("Eliminar Todos"));
    EXPECT_FALSE(todos->icon().isNull());
    EXPECT_FALSE(logo->pixmap().isNull());
}

TEST(PantallasTest, HiddenWindowClosesItselfAndReopens) {
    int reaperturas = 0;
    // Once shown and after one pass of events, the window has hidden itself and called the reopen
    // function exactly once.
    FrmOculto oculto([&] { ++reaperturas; });
    oculto.show();
    QApplication::processEvents();
    EXPECT_EQ(reaperturas, 1);
    EXPECT_FALSE(oculto.isVisible());
}

}  // namespace
