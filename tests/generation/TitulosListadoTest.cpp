/*
 * Opens each of three listings (the comparison, the check and the import errors) with each of
 * three ways out, and checks the box shown first, the caption of the listing window and that no
 * modal window stays open afterwards. A timer polls every 10 ms for the active modal widget named
 * FrmListado, records its caption in vistas and hands it to the exit held in salgo. Each opening
 * call returns only after that exit has closed the listing, so the loop can check the results
 * right after it. SetUp loads the data and starts the timer; TearDown clears the file-dialog hook
 * the test installs.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Database.h"
#include "generation/ui/ComandosGeneracion.h"
#include "import/RegistroErrores.h"
#include "import/ui/ListadoErrores.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "support/MessageRecorder.h"

namespace {

// The comparison, the check and the import errors open their listings as a person meets them:
// the box before each listing and the listing's window say which listing it is, and Salir, Esc
// and the close box all leave it.
struct TitulosListadoTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder messages;
    VerificadorPrueba verificador;
    // Runs for the whole test, since each opening call blocks in the listing's modal loop until
    // the listing is left.
    QTimer vigia;
    // The exit the current run uses: set before each opening and read by the timer.
    std::function<void(QWidget*)> salgo;
    QStringList vistas;  // the caption of each listing window that opened

    void SetUp() override {
        d.cargoPartSocSinProblemas();
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // Any other modal widget, or none, is ignored until a visible FrmListado appears.
            if (!w || w->objectName() != QLatin1String("FrmListado") || !w->isVisible()) return;
            // Recorded before leaving: if an exit failed to close the window, the next tick would
            // record it again and the list would hold two captions.
            vistas << w->windowTitle();
            salgo(w);
        });
        vigia.start();
    }
    // Cleared so later tests do not get this test's presentation path.
    void TearDown() override { setDialogoAbrirArchivoHook({}); }
};

TEST_F(TitulosListadoTest, EachListingSaysWhatItIs) {
    const generation::Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    // What the comparison finds, and what the check finds.
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE Titulares SET Localidad = ''"));
    // Every file dialog answers with the generated presentation's path, so the comparison needs no
    // person to choose a file.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo&) { return p.ruta; });
    {
        RegistroErrores errores(d.ctx.BaseDeclaraciones);
        errores.GraboError(3, QStringLiteral("El CUIT informado no es válido."));
    }

    // For each listing: its name for the trace, how to open it, and the caption that both its
    // window and the box before it must carry.
    const struct {
        const char* listado;
        std::function<void()> abro;
        QString titulo;
    } listados[] = {
        {"comparison", [this] { ComparoPresentacionElegida(d.ctx, nullptr); },
         QStringLiteral("Comparación con la presentación")},
        {"check", [this] { VerificoDeclaracion(d.ctx, nullptr); }, QStringLiteral("Verificación de la declaración")},
        {"import errors", [this] { MuestroListadoErrores(d.ctx, QStringLiteral("1"), nullptr); },
         QStringLiteral("Errores de Importación")},
    };
    const struct {
        const char* nombre;
        std::function<void(QWidget*)> salgo;
    } salidas[] = {
        {"Salir", [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnSalir")), Qt::LeftButton); }},
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    // Nine runs: three listings, each left by three exits.
    for (const auto& l : listados) {
        for (const auto& s : salidas) {
            SCOPED_TRACE(std::string(l.listado) + ", " + s.nombre);
            // Both recorders are emptied so each run looks only at its own boxes and windows.
            messages.boxes.clear();
            vistas.clear();
            salgo = s.salgo;
            l.abro();
            // Exactly one caption: the listing opened once and the exit closed it.
            EXPECT_EQ(vistas, QStringList{l.titulo});
            ASSERT_FALSE(messages.boxes.isEmpty());
            EXPECT_EQ(messages.boxes.first().titulo, QStringLiteral("ADVERTENCIA"));
            EXPECT_EQ(messages.boxes.first().texto, QStringLiteral("Se va a proceder a visualizar el reporte ") + l.titulo);
            // No modal window is left, so the next run starts clean.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

}  // namespace
