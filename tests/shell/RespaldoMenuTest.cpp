/*
 * Drives the Vesk7316Menu end to end through its Archivo commands and the selection screen's child
 * window. It covers backup, restore and compaction, their file dialogs, message boxes and progress
 * boxes, and the ways the screen is closed or minimised. The fixture starts the program on a
 * prepared folder with a fixed clock and a one-tick interval. It then replaces the save and open
 * dialogs with hooks that record each request and answer with a chosen path. Tests write
 * declarations straight into the database, trigger menu actions by name, and compare table dumps
 * of files before and after to prove what changed.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "declarations/Declaraciones.h"
#include "declarations/ui/FrmSelPeriodo.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/FrmInformacion.h"
#include "shell/ui/TeclasCierre.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/AvanceFalso.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/Restos.h"
#include "support/VolcadoTablas.h"

namespace {

// Where a person clicks on a part of a child window's title bar (close box, restore button).
QPoint enTitulo(QMdiSubWindow* ventana, QStyle::SubControl parte) {
    QStyleOptionTitleBar opcion;
    opcion.initFrom(ventana);
    opcion.subControls = QStyle::SC_All;
    opcion.titleBarFlags = ventana->windowFlags();
    opcion.titleBarState = int(ventana->windowState());
    opcion.text = ventana->windowTitle();
    QStyle* estilo = ventana->style();
    // The option is filled as the subwindow's own title bar would be, so the style lays out the
    // buttons as on the real bar. A minimised subwindow is drawn without its frame border, hence
    // the zero.
    const int borde = ventana->isMinimized() ? 0 : estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana);
    const int alto = estilo->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, ventana);
    opcion.rect = QRect(borde, borde, ventana->width() - 2 * borde, alto);
    return estilo->subControlRect(QStyle::CC_TitleBar, &opcion, parte, ventana).center();
}

// A clock that never moves, so the backup name built from the current date and time is the same on
// every run.
class RelojFijo : public shell::Reloj {
public:
    QDate hoy() const override { return ahora().date(); }
    QDateTime ahora() const override { return QDateTime(QDate(2026, 12, 13), QTime(10, 15, 42)); }
};

// Each test gets a fresh program folder, temporary directory, message recorder and clock. Arranque
// fills ctx in SetUp, and ctx is shared with every window the test creates.
struct RespaldoMenuTest : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;
    MessageRecorder mensajes;
    RelojFijo reloj;
    AppContext ctx;
    std::unique_ptr<Vesk7316Menu> w;
    QList<PedidoGuardar> guardados;
    QList<PedidoArchivo> abiertos;

    void SetUp() override {
        // Set before any window exists; TearDown puts the interval back to 100 and removes the
        // clock.
        shell::Seams::setIntervaloTicks(1);
        shell::Seams::setReloj(&reloj);
        ctx.Password = password();
        ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        w = std::make_unique<Vesk7316Menu>(ctx);
        // The selection screen is supplied through this factory, built over the same ctx and the
        // menu itself.
        w->registroSeleccion([this](Vesk7316Menu& menu) { return new FrmSelPeriodo(ctx, menu); });
        ASSERT_TRUE(w->cargo());
    }
    void TearDown() override {
        // The window goes first, while the clock and dialog hooks it may still use are in place.
        // Then the process-wide seams are reset, so nothing of this fixture is left for the next
        // test.
        w.reset();
        setDialogoGuardarHook(nullptr);
        setDialogoAbrirArchivoHook(nullptr);
        shell::Seams::setReloj(nullptr);
        shell::Seams::setIntervaloTicks(100);
    }

    // The save and open dialogs answered with these paths (empty: Cancel).
    void guardoComo(const QString& ruta) {
        // Each request is kept in guardados, so tests can check the suggested name, filter and
        // folder the program offered.
        setDialogoGuardarHook([this, ruta](const PedidoGuardar& p) {
            guardados << p;
            return ruta;
        });
    }
    void abroArchivo(const QString& ruta) {
        setDialogoAbrirArchivoHook([this, ruta](const PedidoArchivo& p) {
            abiertos << p;
            return ruta;
        });
    }

    // Writes one header for the period and then titulares rows. With titulares 2, the rows get
    // document numbers 20000000 and 20000001 and Edit values 1 and 2.
    void declaracion(int periodo, int titulares) {
        declarations::EscrituraCabecera e;
        e.periodo = periodo;
        e.secuencia = QStringLiteral("00");
        e.marcaSociedad = QStringLiteral("N");
        e.patrimonioNeto = 5000;
        e.tipoInforme = QStringLiteral("1");
        declarations::GraboCabecera(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.InformanteNombre, e);
        for (int i = 0; i < titulares; ++i)
            ctx.BaseDeclaraciones.run(
                QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, NumeroDocumento, Edit) VALUES (?1, ?2, ?3, ?4)"),
                {ctx.InformanteCuit, periodo, 20000000 + i, i + 1});
    }

    // A declaration big enough for its backup, restore and compaction to take many steps.
    void declaracionGrande() {
        declaracion(2024, 0);
        // Twenty thousand rows on top of an empty 2024 declaration.
        LlenoTitulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, 20000, 20000000);
    }

    // The main window up with its notice accepted: the selection screen shows the declarations.
    void muestro() {
        w->show();
        // Activation is sent directly, so the menu reacts as on a real activation without waiting
        // for the window system. The notice that appears must be accepted before the selection
        // screen exists.
        QEvent activacion(QEvent::WindowActivate);
        QApplication::sendEvent(w.get(), &activacion);
        QApplication::processEvents();
        auto* aviso = w->findChild<FrmInformacion*>();
        ASSERT_NE(aviso, nullptr);
        QTest::mouseClick(aviso->findChild<QPushButton*>(QStringLiteral("BtnAceptar")), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_NE(w->seleccion(), nullptr);
    }
    QString filaElegida() const {
        auto* grilla = w->seleccion()->findChild<QTableView*>(QStringLiteral("grdCabeceras"));
        // Empty when the grid is missing, so a wrong screen shows up as a failed comparison rather
        // than a crash.
        return grilla ? grilla->currentIndex().data().toString() : QString();
    }
    void elijo(const char* accion) {
        // Triggers the action as a menu click would, then lets queued events run, so dialogs and
        // messages have happened before the test looks.
        w->accion(QLatin1String(accion))->trigger();
        QApplication::processEvents();
    }
};

TEST_F(RespaldoMenuTest, ArchivoHoldsBothCommandsEnabledAsCompactar) {
    declaracion(2024, 0);
    muestro();
    QMenu* archivo = w->menu(QStringLiteral("mArchivo"));
    ASSERT_NE(archivo, nullptr);
    QStringList textos;
    for (QAction* a : archivo->actions()) textos << a->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Copia de seguridad..."))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Restaurar copia..."))) << textos.join('|').toStdString();
    // mCompacta is the reference: both new commands must be enabled in the same state it is.
    for (const char* accion : {"mCompacta", "mRespaldo", "mRestauro"}) EXPECT_TRUE(w->accion(QLatin1String(accion))->isEnabled()) << accion;
}

TEST_F(RespaldoMenuTest, BackupProposesTheDatedNameAndCancelWritesNothing) {
    declaracion(2023, 2);
    // An empty answer is Cancel, so this first run must record the request and write nothing, not
    // even a hidden file.
    guardoComo(QString());
    elijo("mRespaldo");
    ASSERT_EQ(guardados.size(), 1);
    // The expected name depends on RelojFijo, which is why the clock is fixed.
    EXPECT_EQ(QFileInfo(guardados.first().sugerido).fileName(), QStringLiteral("RG7316-30500010912-20261213-1015.r7316"));
    EXPECT_TRUE(guardados.first().filtro.contains(QStringLiteral("*.r7316")));
    EXPECT_TRUE(mensajes.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    const QString copia = dir.filePath(QStringLiteral("copia.r7316"));
    guardoComo(copia);
    elijo("mRespaldo");
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION"));
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("La copia de seguridad se guardó en %1.").arg(copia));
    // The copy must hold exactly the tables of the live database file, and that database must
    // still be open afterwards.
    EXPECT_EQ(VolcadoTablas(copia), VolcadoTablas(folder.declarations()));
    EXPECT_TRUE(ctx.BaseDeclaraciones.isOpen());
}

TEST_F(RespaldoMenuTest, RestoreOverADatabaseWithRowsReloadsTheSelection) {
    declaracion(2023, 2);
    const QString copia = dir.filePath(QStringLiteral("copia.r7316"));
    guardoComo(copia);
    elijo("mRespaldo");
    const QMap<QString, QString> respaldada = VolcadoTablas(copia);
    // The database changes after the backup: a 2024 declaration with three rows is added and the
    // first header read is removed, so the later restore has something to undo.
    declaracion(2024, 3);
    declarations::EliminoDeclaracion(ctx.BaseDeclaraciones, ctx.InformanteCuit,
                                     declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit).first());
    muestro();
    ASSERT_EQ(filaElegida(), QStringLiteral("2024"));
    const QMap<QString, QString> actual = VolcadoTablas(folder.declarations());
    mensajes.boxes.clear();

    // Cancel in the file dialog, then No to the question: nothing changes.
    const QPointer<QWidget> anterior = w->seleccion();
    abroArchivo(QString());
    // Cancel in the open dialog ends the command before any question is asked.
    elijo("mRestauro");
    EXPECT_TRUE(mensajes.boxes.isEmpty());
    abroArchivo(copia);
    mensajes.answerNext(shell::Respuesta::No);
    elijo("mRestauro");
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(mensajes.boxes.last().icono, shell::Icono::Pregunta);
    EXPECT_TRUE(mensajes.lastText().contains(copia));
    EXPECT_EQ(VolcadoTablas(folder.declarations()), actual);
    EXPECT_EQ(w->seleccion(), anterior.data());
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2024"));
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos.first().filtros.first().contains(QStringLiteral("*.r7316")));

    mensajes.boxes.clear();
    // No answer is queued this time, and the copy is restored, as the dump comparison below shows,
    // with the confirmation followed by an information box.
    elijo("mRestauro");
    ASSERT_EQ(mensajes.boxes.size(), 2);
    EXPECT_EQ(mensajes.boxes.first().titulo, QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION"));
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("La base de datos fue restaurada desde la copia %1.").arg(copia));
    EXPECT_EQ(VolcadoTablas(folder.declarations()), respaldada);
    // The declaration open before is closed; the selection screen is read again from the copy.
    ASSERT_NE(w->seleccion(), nullptr);
    EXPECT_TRUE(w->seleccion()->isVisible());
    EXPECT_TRUE(!anterior || !anterior->isVisible());
    EXPECT_EQ(filaElegida(), QStringLiteral("2023"));
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2023"));
    EXPECT_TRUE(ctx.BaseDeclaraciones.isOpen());
    // Two rows, the ones present when the backup was taken.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT count(*) FROM Titulares")).toInt(), 2);
}

TEST_F(RespaldoMenuTest, ARestoreRefusedLeavesTheDatabaseAndTheScreen) {
    declaracion(2024, 1);
    muestro();
    const QString basura = dir.filePath(QStringLiteral("basura.r7316"));
    {
        QFile f(basura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of one repeated letter, which the restore must reject as not being a backup.
        f.write(QByteArray(4096, 'z'));
    }
    const QMap<QString, QString> actual = VolcadoTablas(folder.declarations());
    mensajes.boxes.clear();
    abroArchivo(basura);
    elijo("mRestauro");
    // The last of the two boxes must be the error, and the dumps, the chosen row and the open
    // connection show that nothing was touched.
    ASSERT_EQ(mensajes.boxes.size(), 2);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(mensajes.lastText(),
              QStringLiteral("El archivo basura.r7316 no es una copia de seguridad de la base de datos de declaraciones "
                             "hecha con la clave de este programa. La base de datos no fue modificada."));
    EXPECT_EQ(VolcadoTablas(folder.declarations()), actual);
    ASSERT_NE(w->seleccion(), nullptr);
    EXPECT_EQ(filaElegida(), QStringLiteral("2024"));
    EXPECT_TRUE(ctx.BaseDeclaraciones.isOpen());
}

TEST_F(RespaldoMenuTest, TheSelectionScreensCloseBoxOnlyMinimisesItAndAnotherDeclarationOpensAfter) {
    declaracion(2023, 0);
    declaracion(2024, 0);
    w->resize(1000, 700);
    muestro();
    const QPointer<QWidget> pantalla = w->seleccion();
    auto* ventana = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget());
    ASSERT_NE(ventana, nullptr);
    const QString abierta = ctx.PeriodoActivo;
    ASSERT_FALSE(abierta.isEmpty());

    // The pointer is moved onto the close box before the click, as a person's mouse would be; the
    // QPointer detects whether the click deleted the screen.
    const QPoint cierre = enTitulo(ventana, QStyle::SC_TitleBarCloseButton);
    QTest::mouseMove(ventana, cierre);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, cierre);
    QApplication::processEvents();
    ASSERT_FALSE(pantalla.isNull()) << "the close box closed the selection screen";
    EXPECT_TRUE(ventana->isMinimized());
    EXPECT_EQ(w->seleccion(), pantalla.data());
    EXPECT_EQ(ctx.PeriodoActivo, abierta);

    // The restore button of its title bar brings it back, and the other declaration opens with a click on its row.
    const QPoint restaurar = enTitulo(ventana, QStyle::SC_TitleBarNormalButton);
    QTest::mouseMove(ventana, restaurar);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, restaurar);
    QApplication::processEvents();
    EXPECT_FALSE(ventana->isMinimized());
    ASSERT_TRUE(pantalla->isVisible());
    auto* grilla = pantalla->findChild<QTableView*>(QStringLiteral("grdCabeceras"));
    // With two declarations the grid has two rows, so the other row is whichever one is not
    // current.
    const int otra = grilla->currentIndex().row() == 0 ? 1 : 0;
    const QModelIndex celda = grilla->model()->index(otra, 0);
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(celda).center());
    EXPECT_EQ(ctx.PeriodoActivo, celda.data().toString());
    EXPECT_NE(ctx.PeriodoActivo, abierta);

    // Closing the program still closes it.
    w->close();
    QApplication::processEvents();
    // Minimising must not have taken over the real close path: closing the menu still closes the
    // database.
    EXPECT_FALSE(ctx.BaseDeclaraciones.isOpen());
}

// The selection screen's window menu promises Ctrl+F4 for "Cerrar", and that key, like Ctrl+W,
// does what its close box does: it minimises the screen, whichever of its controls has the focus.
TEST_F(RespaldoMenuTest, TheCloseKeysMinimiseTheSelectionScreenAsItsCloseBoxDoes) {
    declaracion(2024, 0);
    w->resize(1000, 700);
    muestro();
    QApplication::setActiveWindow(w.get());  // shortcuts of a window work while it is the active one
    const QPointer<QWidget> pantalla = w->seleccion();
    auto* ventana = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget());
    ASSERT_NE(ventana, nullptr);
    ASSERT_NE(ventana->systemMenu(), nullptr);
    const QList<QAction*> acciones = ventana->systemMenu()->actions();
    ASSERT_FALSE(acciones.isEmpty());
    EXPECT_EQ(acciones.last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4)) << "what the menu shows for Cerrar";
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        const char* foco;
    };
    const Caso casos[] = {{"Ctrl+F4 on the grid", Qt::Key_F4, "grdCabeceras"},
                          {"Ctrl+F4 on the add button", Qt::Key_F4, "BtnAgregar"},
                          {"Ctrl+W on the grid", Qt::Key_W, "grdCabeceras"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a normal, unminimised screen, since the previous case left it
        // minimised.
        ventana->showNormal();
        QApplication::processEvents();
        ASSERT_FALSE(ventana->isMinimized());
        auto* control = pantalla->findChild<QWidget*>(QLatin1String(c.foco));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // The key goes to the focused control, so the shortcut must work whichever control holds
        // the focus, not only the grid.
        QTest::keyClick(control, c.tecla, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(pantalla.isNull()) << "the key closed the selection screen";
        EXPECT_TRUE(ventana->isMinimized());
        EXPECT_EQ(w->seleccion(), pantalla.data());
    }
}

// On X11 Qt gives a child window's "Cerrar" Ctrl+W alone: Ctrl+F4 is added in front, Ctrl+W kept.
TEST(TeclasCierreTest, CtrlF4ClosesAChildWindowWhoseCloseKeyWasCtrlWAlone) {
    QMdiArea area;
    area.resize(600, 400);
    QMdiSubWindow* ventana = area.addSubWindow(new QLabel(QStringLiteral("hija")));
    QAction* cerrar = ventana->systemMenu()->actions().last();
    // The Ctrl+W-only state is set up by hand, so the test does not depend on the platform.
    cerrar->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W)});
    AgregoCtrlF4(ventana);
    // Ctrl+F4 must come first and Ctrl+W must survive. No other system-menu action may gain
    // Ctrl+F4, which would make the key ambiguous.
    EXPECT_EQ(cerrar->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}));
    for (QAction* otra : ventana->systemMenu()->actions()) {
        if (otra == cerrar) continue;
        EXPECT_FALSE(otra->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));
    }
    area.show();
    QApplication::setActiveWindow(&area);
    ventana->widget()->setFocus();
    const QPointer<QMdiSubWindow> hija = ventana;
    QTest::keyClick(ventana->widget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    // Closing may delete the subwindow or only hide it; both count.
    EXPECT_TRUE(hija.isNull() || !hija->isVisible()) << "Ctrl+F4 did not close it";
}

// The backup and restore dialogs share a folder, kept in the user's settings from one run to the next.
TEST_F(RespaldoMenuTest, BackupAndRestoreStartWhereTheLastBackupWentAlsoInTheNextRun) {
    declaracion(2023, 1);
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first dialog starts in the documents folder, or in the home folder where that does not
    // exist.
    const QString inicial = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
    guardoComo(QString());
    elijo("mRespaldo");
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(QFileInfo(guardados.last().sugerido).absolutePath(), inicial);

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("respaldos")));
    const QString carpeta = dir.filePath(QStringLiteral("respaldos"));
    guardoComo(carpeta + QStringLiteral("/primera.r7316"));
    elijo("mRespaldo");
    ASSERT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION")) << mensajes.lastText().toStdString();

    // The next run: a new main window; nothing is kept in memory between runs but the settings file.
    w = std::make_unique<Vesk7316Menu>(ctx);
    ASSERT_TRUE(w->cargo());
    abroArchivo(QString());
    elijo("mRestauro");
    ASSERT_EQ(abiertos.size(), 1);
    // Both dialogs start in the folder of the last successful backup, and the same folder is
    // stored under carpetas/respaldo in carpetas.ini.
    EXPECT_EQ(abiertos.last().carpeta, carpeta);
    guardoComo(QString());
    elijo("mRespaldo");
    EXPECT_EQ(QFileInfo(guardados.last().sugerido).absolutePath(), carpeta);
    const QString ajustes = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/carpetas.ini");
    EXPECT_EQ(QSettings(ajustes, QSettings::IniFormat).value(QStringLiteral("carpetas/respaldo")).toString(), carpeta);
    // Another purpose does not start there.
    EXPECT_NE(CarpetaParaGuardar(Proposito::Importacion), carpeta);
}

}  // namespace

namespace {

// Each long command of "Archivo" shows its progress box; "Cancelar" pressed halfway leaves
// nothing written and the database as it was, open, with the selection screen back.
TEST_F(RespaldoMenuTest, EachLongCommandOfArchivoStopsFromItsProgressBoxLeavingNothing) {
    // A declaration large enough that each command reports progress several times.
    declaracionGrande();
    const QString copia = dir.filePath(QStringLiteral("copia.r7316"));
    guardoComo(copia);
    {
        // Not stopped: the box counts the pages, and Cancelar is disabled while the copy takes its name.
        AvanceFalso avance;
        elijo("mRespaldo");
        ASSERT_EQ(avance.cajas.size(), 1);
        EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Copia de seguridad"));
        EXPECT_GE(avance.informes(), 3);
        EXPECT_TRUE(avance.cajas.first().inhabilitado);
        // The block ends this AvanceFalso before the screen is shown and the cancelled runs begin.
        ASSERT_TRUE(QFileInfo::exists(copia));
    }
    muestro();
    // Changing some rows makes the live database differ from the copy, so a restore that ran to
    // the end would show in the dump comparison.
    ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE Titulares SET ApellidoyNombre = 'OTRO' WHERE Edit <= 100"));
    const QMap<QString, QString> antes = VolcadoTablas(folder.declarations());
    const QString otra = dir.filePath(QStringLiteral("otra.r7316"));
    guardoComo(otra);
    // The backup will be offered otra.r7316, and the restore the earlier copy.
    abroArchivo(copia);
    struct Caso {
        const char* accion;
        QString titulo;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"mRespaldo", QStringLiteral("Copia de seguridad"),
         QStringLiteral("Se canceló la copia de seguridad: no se escribió el archivo %1.").arg(otra)},
        {"mRestauro", QStringLiteral("Restaurar copia"),
         QStringLiteral("Se canceló la restauración: la base de datos no fue modificada.")},
        {"mCompacta", QStringLiteral("Compactar base de datos"),
         QStringLiteral("Se canceló la compactación: la base de datos no fue modificada.")},
    };
    for (const Caso& c : casos) {
        // Built with 2, unlike the uncancelled run above; each command must still report at least
        // twice before it stops.
        AvanceFalso avance(2);
        mensajes.boxes.clear();
        elijo(c.accion);
        ASSERT_EQ(avance.cajas.size(), 1) << c.accion;
        EXPECT_EQ(avance.cajas.first().titulo, c.titulo);
        EXPECT_GE(avance.informes(), 2) << c.accion;
        EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("INFORMACION")) << c.accion;
        EXPECT_EQ(mensajes.lastText(), c.mensaje);
        // Only the earlier copy may remain in the temporary directory, with no hidden partial
        // file, and no scratch file may remain in the program folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.r7316")});
        EXPECT_EQ(ScratchFilesIn(folder.appFolder()), QStringList()) << c.accion;
        ASSERT_TRUE(ctx.BaseDeclaraciones.isOpen()) << c.accion;
        EXPECT_NE(w->seleccion(), nullptr) << c.accion;
        // The dump must equal the state before the loop, so neither the cancelled restore nor the
        // cancelled compaction changed a table.
        EXPECT_EQ(VolcadoTablas(folder.declarations()), antes) << c.accion;
    }
}

}  // namespace
