/*
 * Tests the "Exportar a planilla" command of the menu window end to end. SetUp opens the program,
 * sets period 2024 and report type 1, inserts one holder, builds the menu window with the export
 * commands registered, and shows it. Each test first calls guardoComo to install a save-dialog
 * hook that appends every request to pedidos and answers with a fixed path. It then triggers a
 * menu action and checks the recorded requests, the message boxes held by mensajes and the files
 * left in the temporary folder. TearDown destroys the window first and only then removes the hook,
 * which captures this fixture.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "export/ui/PantallaExportacion.h"
#include "shell/TraduccionesQt.h"
#include "shell/ui/DialogoEnEspanol.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/AvanceFalso.h"
#include "support/CeldasXlsx.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

// RG7316_CAPTURAS=<folder>: the save dialog as the user sees it (in Spanish) is saved there as a picture.
void capturo(const PedidoGuardar& p, const QString& appFolder) {
    // When the variable is unset the function returns at once, so ordinary runs never build or
    // show a real dialog.
    const QString carpeta = qEnvironmentVariable("RG7316_CAPTURAS");
    if (carpeta.isEmpty()) return;
    // Being a function-local static, the translations are installed once per process, on the first
    // capture. The bool only exists to force that call.
    static const bool traducido = InstaloTraduccionesQt(*QCoreApplication::instance(), appFolder) != nullptr;
    Q_UNUSED(traducido);
    // A real dialog is built from the same owner, title, suggested path and filter the code under
    // test asked for, so the picture shows exactly those values.
    QFileDialog dialogo(p.owner, p.titulo, p.sugerido, p.filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    PreparoDialogoArchivos(dialogo);
    dialogo.resize(820, 480);
    dialogo.show();
    // Processing events and waiting 300 ms lets the dialog lay out and paint before grab() copies
    // it.
    QApplication::processEvents();
    QTest::qWait(300);
    // Every capture uses the same file name, so the last save request of a run overwrites the
    // earlier pictures.
    dialogo.grab().save(QDir(carpeta).filePath(QStringLiteral("dialogo-exportar-planilla.png")));
}

struct PantallaExportacion : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;
    MessageRecorder mensajes;
    AppContext ctx;
    std::unique_ptr<Vesk7316Menu> w;
    // Every request the hook received, in call order. Tests compare its size with the number of
    // commands they triggered.
    QList<PedidoGuardar> pedidos;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2024");
        ctx.TipoInformeActivo = QStringLiteral("1");
        // One holder with NumeroDocumento 123 and Edit 1. An export of titulares therefore has
        // exactly one data row, which is why the first test expects "Filas exportadas: 1".
        ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, TipoPersona, "
                                                 "NumeroDocumento, Edit) VALUES (?1, 2024, 'F', 123, 1)"),
                                  {ctx.InformanteCuit});
        w = std::make_unique<Vesk7316Menu>(ctx);
        RegistroExportaciones(*w, ctx);
        // The menu must load successfully before it is shown, otherwise menu() and accion()
        // lookups below have nothing to find.
        ASSERT_TRUE(w->cargo());
        w->show();
    }
    void TearDown() override {
        w.reset();
        setDialogoGuardarHook(nullptr);
    }
    // The save dialog answered with `ruta` (empty: Cancel).
    void guardoComo(const QString& ruta) {
        // The path is captured by value. Each call replaces the previous hook, so a test can
        // change the answer between triggers.
        setDialogoGuardarHook([this, ruta](const PedidoGuardar& p) {
            pedidos << p;
            capturo(p, ctx.AppFolder);
            return ruta;
        });
    }
};

// The user opens "Titulares Identificados" and chooses the command with the keyboard.
TEST_F(PantallaExportacion, KeysChooseTheCommandAndTheWorkbookIsWritten) {
    const QString ruta = dir.filePath(QStringLiteral("mis titulares.xlsx"));
    guardoComo(ruta);
    QMenu* titulares = w->menu(QStringLiteral("mdecjurtitular"));
    ASSERT_NE(titulares, nullptr);
    QAction* exportar = w->accion(QStringLiteral("mDecJurTituExporta"));
    ASSERT_NE(exportar, nullptr);
    EXPECT_EQ(exportar->text(), QStringLiteral("Exportar a planilla..."));
    // The menu pops up at window point (10,10), then an active action plus Return chooses it as a
    // keyboard user would, rather than calling trigger() directly.
    titulares->popup(w->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    titulares->setActiveAction(exportar);
    QTest::keyClick(titulares, Qt::Key_Return);
    QApplication::processEvents();

    ASSERT_EQ(pedidos.size(), 1);
    // The suggested name is built from the kind and the active period: titulares plus 2024.
    EXPECT_EQ(QFileInfo(pedidos.first().sugerido).fileName(), QStringLiteral("titulares-2024.xlsx"));
    // The filter also offers CSV, not only xlsx.
    EXPECT_TRUE(pedidos.first().filtro.contains(QStringLiteral("*.csv")));
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION"));
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("La planilla se guardó en %1.\nFilas exportadas: 1.").arg(ruta));
    // E2 is column E of the first row under the header. Document 123 is written as 11-digit text
    // with leading zeros: 8 zeros plus "123".
    EXPECT_EQ(CeldasXlsx(ruta).value(QStringLiteral("E2")).valor, QStringLiteral("00000000123"));
}

TEST_F(PantallaExportacion, EachKindProposesItsNameCancelWritesNothingAndFailuresAreShown) {
    const struct {
        const char* accion;
        const char* sugerido;
    } casos[] = {{"mDecJurTituExporta", "titulares-2024.xlsx"},
                 {"mDecJurFondoExporta", "cuotapartistas-2024.xlsx"},
                 {"mDecJurProcesosFundExporta", "fundaciones-2024.xlsx"}};
    // An empty answer means Cancel, and it applies to all three commands triggered next.
    guardoComo(QString());
    for (const auto& c : casos) w->accion(QLatin1String(c.accion))->trigger();
    ASSERT_EQ(pedidos.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QFileInfo(pedidos.at(i).sugerido).fileName(), QLatin1String(casos[i].sugerido));
    // Cancelling shows no message and creates no file.
    EXPECT_TRUE(mensajes.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A .txt extension is refused with an ERROR box that names .xlsx, and nothing is written.
    guardoComo(dir.filePath(QStringLiteral("titulares.txt")));
    w->accion(QStringLiteral("mDecJurTituExporta"))->trigger();
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(mensajes.lastText().contains(QStringLiteral(".xlsx"))) << mensajes.lastText().toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Cancelar pressed halfway: the person is told and neither the workbook nor its scratch file stays.
TEST_F(PantallaExportacion, StoppedExportLeavesNothing) {
    // Rows 2 to 200 use i for both NumeroDocumento and Edit. Together with the fixture's row that
    // makes 200 rows, which matches the 200 progress reports expected below.
    for (int i = 2; i <= 200; ++i)
        ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, TipoPersona, "
                                                 "NumeroDocumento, Edit) VALUES (?1, 2024, 'F', ?2, ?2)"),
                                  {ctx.InformanteCuit, i});
    // Run to its end, Cancelar is disabled while the file takes its name.
    {
        const QString ruta = dir.filePath(QStringLiteral("entera.xlsx"));
        guardoComo(ruta);
        AvanceFalso avance;
        w->accion(QStringLiteral("mDecJurTituExporta"))->trigger();
        ASSERT_EQ(avance.cajas.size(), 1);
        EXPECT_TRUE(avance.cajas.first().inhabilitado);
        EXPECT_EQ(avance.cajas.first().informes.size(), 200);
        // remove() succeeding proves the complete run wrote the file, and it empties the folder
        // for the emptiness checks that follow.
        EXPECT_TRUE(QFile::remove(ruta));
    }
    // Halfway, and at the last row: the moment before the file is finished.
    for (const auto& [nombre, en] : {std::pair{"t.xlsx", 100}, std::pair{"t.csv", 100}, std::pair{"u.xlsx", 200}}) {
        SCOPED_TRACE(nombre);
        guardoComo(dir.filePath(QLatin1String(nombre)));
        AvanceFalso avance(en);
        // Cleared so that the single-box check counts only this run's message.
        mensajes.boxes.clear();
        w->accion(QStringLiteral("mDecJurTituExporta"))->trigger();
        ASSERT_EQ(avance.cajas.size(), 1);
        EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Exportar a planilla"));
        ASSERT_EQ(mensajes.boxes.size(), 1);
        EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION"));
        EXPECT_EQ(mensajes.lastText(), QStringLiteral("Se canceló la exportación: no se escribió la planilla."));
        // Hidden files are listed too, so a leftover scratch file would also fail the check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

}  // namespace
