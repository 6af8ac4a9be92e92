/*
 * Drives the FrmImportacion import screen end to end over an opened program folder and its
 * declarations database, checking its boxes, widgets and the rows it writes. The fixture opens the
 * program in SetUp and answers the file dialog through a hook with whatever path `elegido` holds.
 * Each test builds a screen with open(), writes a Windows-1252 file into a temporary folder with
 * archivo() and presses the search button with importo(). MessageRecorder collects the boxes shown
 * and hands out queued answers to confirmations, so tests compare titles and texts. TearDown
 * destroys the screen before it clears the file, save and listing hooks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <new>
#include <utility>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/ModeloDisenio.h"
#include "import/ReglasDisenio.h"
#include "import/ui/AperturaImportacion.h"
#include "import/ui/FrmImportacion.h"
#include "import/ui/ListadoErrores.h"
#include "entry/AvisoGenerada.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/DialogoEleccion.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Pantallas.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/AvanceFalso.h"
#include "support/CancelarCaja.h"
#include "support/Captura.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/PlanillaCsv.h"
#include "support/QtPrinters.h"
#include "support/LibroPrueba.h"
#include "support/ProgramaAbierto.h"

namespace {

using L = LineaTitularPrueba;

// Shared state for every test. The screen, the hooks and the recorded boxes live here, so helpers
// and lambdas can reach them.
struct FrmImportacionTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;
    // Path the file-dialog hook returns. importo sets it; tests that open the dialog by other
    // means set it themselves.
    QString elegido;
    // Held by pointer so open() can replace a screen and TearDown can destroy it before the hooks
    // are cleared.
    std::unique_ptr<FrmImportacion> screen;

    // ASSERT_TRUE ends SetUp if the program does not open. Period 2023 and report type "1" match
    // the rows the tests insert. The installed hook also checks the dialog's title on each call.
    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2023");
        ctx.TipoInformeActivo = QStringLiteral("1");
        setDialogoAbrirArchivoHook([this](const PedidoArchivo& p) {
            EXPECT_EQ(p.titulo, QStringLiteral("Abrir Archivo"));
            return elegido;
        });
    }
    void TearDown() override {
        screen.reset();
        setDialogoAbrirArchivoHook({});
        setDialogoGuardarHook({});
        setListadoErroresHook({});
    }

    // Replacing the pointer destroys any earlier screen. processEvents lets the shown window
    // settle before the test inspects it.
    void open(const QString& tipo = TiposImportacion::Titulares) {
        screen = std::make_unique<FrmImportacion>(ctx, tipo);
        screen->show();
        QApplication::processEvents();
    }
    // A missing widget records a failure naming it, but the pointer is still returned, so it may
    // be null.
    template <typename T>
    T* find(const char* name) const {
        T* w = screen->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QCheckBox* reemplaza() const { return find<QCheckBox>("chkReemplaza"); }

    // The default name makes repeated calls write to the same path inside the temporary folder.
    QString archivo(const QStringList& lineas, const QString& nombre = QStringLiteral("titulares.txt")) {
        const QString ruta = dir.filePath(nombre);
        EscriboArchivo(ruta, Codifico(lineas, Codigo::Windows1252));
        return ruta;
    }
    // Clearing the recorded boxes first makes titulos() list only this run's boxes. The tests
    // check results as soon as the click returns.
    void importo(const QString& ruta) {
        elegido = ruta;
        messages.boxes.clear();
        QTest::mouseClick(find<QPushButton>("BtnBuscar"), Qt::LeftButton);
    }
    // The table name is appended to the SQL as is, so callers pass a literal such as "Titulares"
    // or "FonInvTitulares".
    qint64 titulares(const char* tabla = "Titulares") {
        return ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toLongLong();
    }
    // Titles in the order the boxes were shown.
    QStringList titulos() const {
        QStringList t;
        for (const auto& b : messages.boxes) t << b.titulo;
        return t;
    }
};

// Only the share-holder option is visible and checked, and Frame4 stays hidden. The layout grid
// lists 22 rows for this kind.
TEST_F(FrmImportacionTest, ShowsTheShareHolderKind) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Importación Archivo de Participaciones Societarias."));
    EXPECT_FALSE(find<QRadioButton>("OptPartSoc")->isHidden());
    EXPECT_TRUE(find<QRadioButton>("OptPartSoc")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptFondo")->isHidden());
    EXPECT_TRUE(find<QRadioButton>("OptFunda")->isHidden());
    EXPECT_TRUE(find<QGroupBox>("Frame4")->isHidden());
    EXPECT_EQ(find<QTableView>("DBGridImp")->model()->rowCount(), 22);
    EXPECT_EQ(find<QTableView>("DBGridImp")->model()->headerData(ColDesde, Qt::Horizontal).toString(), "Desde");
}

// With no rows yet, the replace check is disabled and unchecked, and only the closing INFORMACION
// box appears. Once rows exist it is enabled and checked, so the next import asks first. Answering
// No keeps the two rows, and Si replaces them with the single new one. The names "OTRO.Txt" and
// "OTRO.PRN" show the extension is accepted in mixed case and as PRN.
TEST_F(FrmImportacionTest, FirstImportAsksNothingThenASecondOneAsksAndReplaces) {
    open();
    EXPECT_FALSE(reemplaza()->isEnabled());
    EXPECT_FALSE(reemplaza()->isChecked());
    importo(archivo({L(1).texto(), L(2).texto()}));
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proceso de importación finalizado."));
    EXPECT_EQ(titulares(), 2);
    EXPECT_TRUE(reemplaza()->isEnabled());
    EXPECT_TRUE(reemplaza()->isChecked());

    messages.answerNext(shell::Respuesta::No);
    importo(archivo({L(3).texto()}, QStringLiteral("OTRO.Txt")));
    EXPECT_EQ(titulos(), QStringList{"CONFIRMACION"});
    EXPECT_EQ(messages.boxes.first().texto,
              QStringLiteral("Al importar nuevos Titulares de Participaciones Societarias se BORRARAN los\r"
                             "ya existentes como todos los comprobantes asociados a éstos.\r"
                             "¿Desea realizar la importación de cualquier modo?"));
    EXPECT_EQ(titulares(), 2);

    messages.answerNext(shell::Respuesta::Si);
    importo(archivo({L(3).texto()}, QStringLiteral("OTRO.PRN")));
    EXPECT_EQ(titulos(), (QStringList{"CONFIRMACION", "INFORMACION"}));
    EXPECT_EQ(titulares(), 1);
}

// Importing into a period already generated tells, once in the run, that the presentation no longer matches;
// the file dialog starts where the last imported file was, in a later screen too.
TEST_F(FrmImportacionTest, ImportingIntoAGeneratedPeriodWarnsAndTheNextDialogStartsInTheFilesFolder) {
    // Clears the once-per-run notice, so the result does not depend on which test ran first. It is
    // cleared again at the end.
    OlvidoAvisoGenerada();
    // A Cabecera row with a FechaGeneracion marks period 2023 as generated, which makes the import
    // add the declaration notice after its own box.
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, "
                                             "FechaGeneracion) VALUES (?1, 2023, '00', '1', '13122026')"),
                              {ctx.InformanteCuit});
    // Records the folder each file dialog starts in.
    QStringList carpetas;
    setDialogoAbrirArchivoHook([&](const PedidoArchivo& p) {
        carpetas << p.carpeta;
        return elegido;
    });
    open();
    importo(archivo({L(1).texto()}));
    EXPECT_EQ(titulos(), (QStringList{"INFORMACION", "INFORMACION"}));
    EXPECT_EQ(messages.lastText(), TextoDeclaracionGenerada(QStringLiteral("2023")));
    EXPECT_EQ(titulares(), 1) << "the notice does not block";

    // A second screen over the same context. Rows now exist, so it asks to replace, and the notice
    // does not come back within the run.
    screen = std::make_unique<FrmImportacion>(ctx, TiposImportacion::Titulares);
    screen->show();
    messages.answerNext(shell::Respuesta::Si);
    importo(archivo({L(2).texto()}));
    EXPECT_EQ(titulos(), (QStringList{"CONFIRMACION", "INFORMACION"})) << "once per run";
    ASSERT_EQ(carpetas.size(), 2);
    // The first dialog did not start in the temporary folder; the later one starts where the last
    // imported file was.
    EXPECT_NE(carpetas.first(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(carpetas.last(), QDir(dir.path()).absolutePath());
    OlvidoAvisoGenerada();
}

// A refused extension shows an ERROR box. importo(QString()) shows no box at all.
TEST_F(FrmImportacionTest, RefusalsBeforeReadingChangeNothing) {
    open();
    importo(archivo({L(1).texto()}, QStringLiteral("titulares.xls")));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Debe seleccionar un archivo TXT, PRN, CSV, XLSX u ODS."));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    importo(QString());
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A layout with an overlap is refused and nothing is read.
    auto* modelo = qobject_cast<ModeloDisenio*>(find<QTableView>("DBGridImp")->model());
    ASSERT_NE(modelo, nullptr);
    const QModelIndex desde = modelo->index(1, ColDesde);
    ASSERT_TRUE(modelo->comienzoEdicion(desde));
    EXPECT_TRUE(modelo->setData(desde, QStringLiteral("1")));
    EXPECT_EQ(modelo->index(1, ColHasta).data().toString(), QStringLiteral("1"));
    importo(archivo({L(1).texto()}));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tiene rangos superpuestos en el diseño ingresado."));
    // The overlap is refused before reading, so neither rows nor error rows are written.
    EXPECT_EQ(titulares(), 0);
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT COUNT(*) FROM TblErrores").toLongLong(), 0);

    // The grid turns a zero back and says why.
    ASSERT_TRUE(modelo->comienzoEdicion(desde));
    // Setting Desde to 0 is refused with a box, and the cell keeps its previous 1.
    modelo->setData(desde, QStringLiteral("0"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("La posición desde no puede ser 0(cero)."));
    EXPECT_EQ(modelo->index(1, ColDesde).data().toString(), QStringLiteral("1"));
}

// "Cancelar", Esc or the close box of the progress box, while the file is read.
TEST_F(FrmImportacionTest, CancellingARunChangesNothing) {
    // The first import leaves one row, so every later run first asks to replace and then reports
    // the cancellation.
    open();
    importo(archivo({L(1).texto()}));
    ASSERT_EQ(titulares(), 1);
    QStringList lineas;
    // 20000 lines keep the reading long enough for the cancelling helper to act while the box is
    // up.
    for (int i = 0; i < 20000; ++i) lineas << L(100 + i).texto();
    const QString ruta = archivo(lineas);
    ServicioAvanceQt servicio;
    // The real progress service is installed for this test and removed at its end.
    shell::ServicioAvance::instalo(&servicio);
    const struct {
        CancelarCaja::Salida salida;
        const char* captura;
    } salidas[] = {{CancelarCaja::Salida::Cancelar, "importacion-leyendo.png"},
                   {CancelarCaja::Salida::Esc, ""},
                   {CancelarCaja::Salida::Cierre, ""}};
    // Each exit is tried in turn: the Cancelar button, Esc and the close box. Only the first saves
    // a picture.
    for (const auto& s : salidas) {
        SCOPED_TRACE(static_cast<int>(s.salida));
        const CancelarCaja cancelar(QStringLiteral("Importar"), QLatin1String(s.captura), s.salida);
        importo(ruta);
        // The box's visible text starts with the title and the lines read.
        EXPECT_TRUE(cancelar.visto.startsWith(QStringLiteral("Importar | Líneas leídas: "))) << cancelar.visto.toStdString();
        EXPECT_EQ(titulos(), (QStringList{"CONFIRMACION", "INFORMACION"}));
        EXPECT_EQ(messages.lastText(), QStringLiteral("Importación cancelada: no se importó ningún registro."));
        // After each cancellation the earlier row is still the only one and the search button is
        // usable again.
        EXPECT_EQ(titulares(), 1);
        EXPECT_TRUE(find<QPushButton>("BtnBuscar")->isEnabled());
    }
    shell::ServicioAvance::instalo(nullptr);
}

// The window's box while a file is read and committed: the bar stands where the text's
// percentage says, and the commit is a step of its own that says it is saving, with Cancelar
// disabled and deaf to Esc and the close box.
TEST_F(FrmImportacionTest, TheBoxMeasuresTheReadingAndSaysWhenItSaves) {
    open();
    QStringList lineas;
    for (int i = 0; i < 20000; ++i) lineas << L(100 + i).texto();
    const QString ruta = archivo(lineas);
    ServicioAvanceQt servicio;
    shell::ServicioAvance::instalo(&servicio);
    // One snapshot of the progress box: its text, bar range and value, and whether Cancelar is
    // enabled.
    struct Estado {
        QString texto;
        int maximo;
        int valor;
        bool cancelar;
    };
    QList<Estado> estados;
    QTimer vigia;
    // Polls the top-level widgets for a visible CajaProgreso and keeps a snapshot only when the
    // text changed from the last one.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<CajaProgreso*>(w);
            if (!caja || !caja->isVisible()) continue;
            auto* barra = caja->findChild<QProgressBar*>(QStringLiteral("barraProgreso"));
            const Estado e{caja->texto(), barra->maximum(), barra->value(), caja->botonCancelar()->isEnabled()};
            if (!estados.isEmpty() && estados.last().texto == e.texto) return;
            estados << e;
            // Once saving starts, Esc and close are sent to show they do not stop the commit; the
            // 20000 rows written below prove it.
            if (e.texto == QStringLiteral("Guardando…")) {
                GuardoCaptura(*caja, QStringLiteral("importacion-guardando.png"));
                QTest::keyClick(caja, Qt::Key_Escape);
                caja->close();
            } else if (e.valor >= 300) {
                static bool capturada = false;
                if (!std::exchange(capturada, true)) GuardoCaptura(*caja, QStringLiteral("importacion-barra.png"));
            }
        }
    });
    // A zero interval runs the poll on each pass of the event loop while the import runs.
    vigia.start(0);
    importo(ruta);
    vigia.stop();
    shell::ServicioAvance::instalo(nullptr);

    EXPECT_EQ(messages.lastText(), QStringLiteral("Proceso de importación finalizado."));
    EXPECT_EQ(titulares(), 20000);
    ASSERT_GE(estados.size(), 3);
    // Matches reading texts such as "Líneas leídas: 6.000 (30 %)", capturing the percentage.
    // Digits may carry dots as thousands separators.
    const QRegularExpression leyendo(QStringLiteral("^Líneas leídas: [0-9.]+ \\(([0-9]+) %\\)$"));
    int medidos = 0;
    // Every state but the last is a reading state. The bar spans 0 to 1000, and its value is the
    // text's percentage times ten, so 30 % must stand at 300. Cancelar is enabled in each.
    for (const Estado& e : estados.mid(0, estados.size() - 1)) {
        SCOPED_TRACE(e.texto.toStdString());
        const QRegularExpressionMatch m = leyendo.match(e.texto);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(e.maximo, 1000);
        EXPECT_EQ(e.valor, m.captured(1).toInt() * 10);
        EXPECT_TRUE(e.cancelar);
        if (e.valor > 0 && e.valor < 1000) ++medidos;
    }
    EXPECT_GT(medidos, 0) << "the bar stood between its ends while the file was read";
    EXPECT_EQ(estados.last().texto, QStringLiteral("Guardando…"));
    // The last state is the saving step. Its zero maximum makes a bar with no end, and Cancelar is
    // disabled.
    EXPECT_EQ(estados.last().maximo, 0) << "a step without a measure runs without an end";
    EXPECT_FALSE(estados.last().cancelar);
}

// Once the commit starts "Cancelar" is disabled and the status bar shows the informant line.
TEST_F(FrmImportacionTest, TheCommitCannotBeStoppedAndShowsTheInformantLine) {
    open();
    // AvanceFalso records each progress box opened, with its steps and flags.
    AvanceFalso avance;
    QStringList estados;
    // Each status notice is recorded as "mode, boxes open so far, last box stoppable", with -1
    // when no box exists.
    RegistroReceptorEstado([&](int modo) {
        estados << QStringLiteral("%1 %2 %3").arg(modo).arg(avance.cajas.size()).arg(avance.cajas.isEmpty() ? -1 : int(avance.cajas.last().detenible));
    });
    importo(archivo({L(1).texto()}));
    RegistroReceptorEstado(nullptr);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proceso de importación finalizado."));
    // Exactly one notice arrived, in mode 0, while the single box was open and could no longer be
    // stopped, that is during the commit.
    EXPECT_EQ(estados, QStringList{"0 1 0"});
    ASSERT_EQ(avance.cajas.size(), 1);
    EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Importar"));
    EXPECT_TRUE(avance.cajas.first().inhabilitado);
    // The box's last step is the saving text, with zero of zero counts.
    EXPECT_EQ(avance.cajas.first().informes.last(), QStringLiteral("Guardando… 0/0"));
    EXPECT_EQ(titulares(), 1);
}

// Files that yield no record are refused at line 0 as an empty file; the rows stay.
TEST_F(FrmImportacionTest, FilesWithNoRecordAreRefusedAndKeepTheRows) {
    // Two rows are imported first, so it is visible that the refusal leaves them.
    open();
    importo(archivo({L(1).texto(), L(2).texto()}));
    ASSERT_EQ(titulares(), 2);
    // Three contents that hold no record, each written to the same vacio.txt and read by a fresh
    // screen. The hex in the trace tells them apart.
    for (const QByteArray& bytes : {QByteArray("\x1A"), QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n  \r\n\r\n")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        open();
        const QString ruta = dir.filePath(QStringLiteral("vacio.txt"));
        EscriboArchivo(ruta, bytes);
        importo(ruta);
        EXPECT_EQ(screen->result(), FrmImportacion::ConErrores);
        EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT group_concat(Linea || ' ' || Detalle) FROM TblErrores").toString(),
                  QStringLiteral("0.0 El archivo seleccionado está vacío."));
        EXPECT_EQ(titulares(), 2);
    }
}

// The kind's template chosen by mistake: the user picks it and presses the button; the listing
// says the file is empty and the declaration keeps its rows.
TEST_F(FrmImportacionTest, TheTemplateAloneIsRefusedAsAnEmptyFileAndKeepsTheRows) {
    open();
    importo(archivo({L(1).texto(), L(2).texto()}));
    ASSERT_EQ(titulares(), 2);
    const PlanillaCsv planilla(LeoDisenio(ctx.BaseDeclaraciones, "1"));
    // The kind's header plus one line of 21 semicolons, that is 22 empty cells, one for each
    // layout row of this kind.
    elegido = archivo({planilla.encabezado(), QString(21, QLatin1Char(';'))}, QStringLiteral("Titulares.csv"));
    open();
    // Rows exist, so the replace confirmation comes first and is answered Si.
    messages.answerNext(shell::Respuesta::Si);
    auto* boton = find<QPushButton>("BtnBuscar");
    // Space on the focused button starts the import the same way a click does.
    boton->setFocus();
    QTest::keyClick(boton, Qt::Key_Space);
    EXPECT_EQ(screen->result(), FrmImportacion::ConErrores);
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT group_concat(Linea || ' ' || Detalle) FROM TblErrores").toString(),
              QStringLiteral("0.0 El archivo seleccionado está vacío."));
    EXPECT_EQ(titulares(), 2);
}

// A failure of the database while the screen works shows the database-error box; the screen
// stays usable and nothing is half-written.
TEST_F(FrmImportacionTest, ADatabaseFailureIsShownAndTheScreenGoesOn) {
    open();
    importo(archivo({L(1).texto(), L(2).texto()}));
    ASSERT_EQ(titulares(), 2);
    // What every database failure must leave: an ERROR box with the database-error text, the
    // screen visible, both buttons enabled and the two rows untouched.
    const auto cajaDeBase = [&] {
        ASSERT_FALSE(messages.boxes.isEmpty());
        EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Ocurrió el siguiente error"))) << qPrintable(messages.lastText());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(find<QPushButton>("BtnBuscar")->isEnabled());
        EXPECT_TRUE(find<QPushButton>("BtnSale")->isEnabled());
        EXPECT_EQ(titulares(), 2);
    };
    // The layout working copy is gone when the layout is saved.
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE tmpImportacion RENAME TO tmpAparte"));
    importo(archivo({L(3).texto()}));
    cajaDeBase();
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE tmpAparte RENAME TO tmpImportacion"));

    // The commit fails while it replaces the old rows: rolled back, the old rows stay.
    ctx.BaseDeclaraciones.execute(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON Titulares BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    importo(archivo({L(3).texto()}));
    cajaDeBase();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("disco lleno")));
    ctx.BaseDeclaraciones.execute(QStringLiteral("DROP TRIGGER falla"));
    // With the trigger dropped, the same import succeeds and replaces the two rows with one.
    importo(archivo({L(3).texto()}));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proceso de importación finalizado."));
    EXPECT_EQ(titulares(), 1);

    // Leaving still leaves, with the database as broken as it was: it asks nothing of it.
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE Titulares RENAME TO TitularesAparte"));
    messages.boxes.clear();
    QTest::mouseClick(find<QPushButton>("BtnSale"), Qt::LeftButton);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_FALSE(screen->isVisible());
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE TitularesAparte RENAME TO Titulares"));
}

TEST_F(FrmImportacionTest, OpeningOverABrokenLayoutTableShowsTheBoxAndReturns) {
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE DisenioImportacion RENAME TO DisenioAparte"));
    // Should the screen open anyway, it is closed so the test cannot hang; the timer dies with
    // the test, so it cannot close a later test's screen.
    QObject vigia;
    QTimer::singleShot(2000, &vigia, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // AbroImportacion returns after the single error box, without a parent window.
    AbroImportacion(ctx, TiposImportacion::Titulares, nullptr);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Ocurrió el siguiente error")));
}

// Any other failure (out of memory) during a run gives the screen back as it was.
TEST_F(FrmImportacionTest, AnotherFailureDuringARunLeavesTheScreenUsable) {
    open();
    // The status receptor throws bad_alloc in the middle of the run. The screen reports the memory
    // text and writes no row.
    RegistroReceptorEstado([](int) { throw std::bad_alloc(); });
    importo(archivo({L(1).texto()}));
    RegistroReceptorEstado(nullptr);
    EXPECT_EQ(messages.lastText(), QStringLiteral("No hay memoria suficiente para completar la operación."));
    EXPECT_EQ(titulares(), 0);
    // After the failure the controls are enabled again and the search button shows its usual text.
    for (const char* nombre : {"BtnBuscar", "BtnSale", "DBGridImp"})
        EXPECT_TRUE(find<QWidget>(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(find<QPushButton>("BtnBuscar")->text(), QStringLiteral("Seleccionar archivo de origen para la importación ..."));
    // With the receptor removed, a second import of the same content works.
    importo(archivo({L(1).texto()}));
    EXPECT_EQ(titulares(), 1);
}

// Runs the import screen as the menu does and drives each screen that opens.
TEST_F(FrmImportacionTest, TheErrorListingOpensAndTheScreenComesBack) {
    QStringList listados;
    setListadoErroresHook([&](const QString& tipo) {
        listados << tipo;
        db::Database reportes = db::Database::open(ctx.AppFolder + "tmp7316.mdb", std::nullopt);
        EXPECT_EQ(reportes.scalar("SELECT group_concat(Linea || ' ' || Detalle, '|') FROM tblErrores").toString(),
                  QStringLiteral("2.0 EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO|"
                                 "2.0 EL CAMPO LOCALIDAD DEL DOMICILIO NO PUEDE ESTAR EN BLANCO"));
        return true;
    });
    elegido = archivo({L(1).texto(), L(2).con(7, "").con(17, "").texto()});
    int pantallas = 0;
    // Polls every 10 ms for a modal FrmImportacion not yet marked "visto" and marks it. The first
    // screen gets BtnBuscar and the second BtnSale, and polling stops after the second.
    std::function<void()> manejo = [&] {
        auto* p = qobject_cast<FrmImportacion*>(QApplication::activeModalWidget());
        if (!p || p->property("visto").toBool()) {
            QTimer::singleShot(10, manejo);
            return;
        }
        p->setProperty("visto", true);
        ++pantallas;
        const char* boton = pantallas == 1 ? "BtnBuscar" : "BtnSale";
        // The click is queued on the screen itself so it runs inside that screen's modal loop.
        QTimer::singleShot(0, p, [p, boton] { p->findChild<QPushButton*>(QLatin1String(boton))->click(); });
        if (pantallas == 1) QTimer::singleShot(10, manejo);
    };
    QTimer::singleShot(0, manejo);
    AbroImportacion(ctx, TiposImportacion::Titulares, nullptr);
    EXPECT_EQ(listados, QStringList{"1"});
    // Two screens appeared: the one that imported, and the one that came back after the listing.
    EXPECT_EQ(pantallas, 2);
    EXPECT_EQ(titulares(), 0);
}

TEST_F(FrmImportacionTest, UnitHoldersKindImportsIntoTheDeclarationsFunds) {
    // A fund numbered 1 in the period gives the unit-holder lines a fund to belong to.
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, 'F', 1)"),
                              {ctx.InformanteCuit});
    open(TiposImportacion::Cuotapartistas);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Importación Archivo de Fondo Común de Inversión."));
    EXPECT_FALSE(find<QRadioButton>("OptFondo")->isHidden());
    EXPECT_TRUE(find<QRadioButton>("OptFondo")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptPartSoc")->isHidden());
    EXPECT_TRUE(find<QGroupBox>("Frame4")->isHidden());
    // This kind shows only the fund option and a 17-row layout, and it writes into
    // FonInvTitulares.
    EXPECT_EQ(find<QTableView>("DBGridImp")->model()->rowCount(), 17);
    importo(archivo({LineaPrueba::cuotapartista(1).texto(), LineaPrueba::cuotapartista(2).texto()}));
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(titulares("FonInvTitulares"), 2);
    // The second import asks with this kind's own confirmation text; answering No ends it.
    messages.answerNext(shell::Respuesta::No);
    importo(archivo({LineaPrueba::cuotapartista(3).texto()}));
    EXPECT_EQ(messages.boxes.first().texto, QStringLiteral("Al importar nuevos Titulares de Fondo Común de Inversión se\r"
                                                           "BORRARAN los ya existentes.\r"
                                                           "¿Desea realizar la importación de cualquier modo?"));
}

// A click into a box selects its amount, so a "-" typed replaces it.
TEST_F(FrmImportacionTest, FoundationAmountBoxesSelectTheirTextOnEntry) {
    open(TiposImportacion::Fundaciones);
    struct Caso {
        const char* caja;
        QString teclas;
        QString queda;
    };
    // Each amount box gets 1234, loses focus, is clicked in its middle and is typed into. The
    // typed keys must replace the whole text.
    for (const Caso& c : {Caso{"txtPNActividadExenta", "-25", "-25"}, Caso{"txtTA", "7", "7"},
                          Caso{"txtTAActividadExenta", "9", "9"}}) {
        SCOPED_TRACE(c.caja);
        auto* caja = find<QLineEdit>(c.caja);
        caja->setText(QStringLiteral("1234"));
        find<QPushButton>("BtnSale")->setFocus();
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() / 2));
        // processEvents lets the selection made on entry take effect before the keys arrive.
        QApplication::processEvents();
        QTest::keyClicks(caja, c.teclas);
        EXPECT_EQ(caja->text(), c.queda);
    }
}

TEST_F(FrmImportacionTest, UncheckingReplaceForFoundationsDisablesTheAmounts) {
    // A Fundaciones row with TotalesAnuales 500 makes the screen start with replace checked and
    // txtTA filled from it.
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Fundaciones (CUIT, Periodoinformado, CodigoDocumento, "
                                             "NumeroDocumento, TotalesAnuales) VALUES (?1, 2023, 96, 1, 500)"),
                              {ctx.InformanteCuit});
    open(TiposImportacion::Fundaciones);
    ASSERT_TRUE(reemplaza()->isChecked());
    EXPECT_TRUE(find<QGroupBox>("Frame4")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("txtTA")->text(), QStringLiteral("500"));
    // Unchecking replace disables Frame4 but keeps it shown; checking it again enables it.
    QTest::mouseClick(reemplaza(), Qt::LeftButton, {}, QPoint(5, reemplaza()->height() / 2));
    EXPECT_FALSE(reemplaza()->isChecked());
    EXPECT_FALSE(find<QGroupBox>("Frame4")->isEnabled());
    EXPECT_FALSE(find<QGroupBox>("Frame4")->isHidden());
    QTest::mouseClick(reemplaza(), Qt::LeftButton, {}, QPoint(5, reemplaza()->height() / 2));
    EXPECT_TRUE(find<QGroupBox>("Frame4")->isEnabled());
}

TEST_F(FrmImportacionTest, FoundationAmountsAreCheckedBeforeAnyFileIsRead) {
    // The active net worth fills txtPN, which stays disabled. Focus starts in the exempt net-worth
    // box.
    ctx.PatrimonioNetoActivo = QStringLiteral("1000");
    int dialogos = 0;
    // Counts how often the file dialog opens, to prove the amounts are checked before it.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo&) {
        ++dialogos;
        return elegido;
    });
    open(TiposImportacion::Fundaciones);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Importación Archivo de Fundaciones ó Asociaciones Civiles."));
    EXPECT_FALSE(find<QGroupBox>("Frame4")->isHidden());
    EXPECT_FALSE(find<QLineEdit>("txtPN")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("txtPN")->text(), QStringLiteral("1000"));
    EXPECT_FALSE(reemplaza()->isEnabled());
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtPNActividadExenta"));

    const QString ruta = archivo({LineaPrueba::fundacion(1).texto(), LineaPrueba::fundacion(2).texto()});
    // The exempt net-worth box is empty, so the run stops with its message and the dialog never
    // opens.
    importo(ruta);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ingrese el importe de Patrimonio Neto con Actividad Exenta."));
    EXPECT_EQ(dialogos, 0);
    find<QLineEdit>("txtPNActividadExenta")->setText("0");
    find<QLineEdit>("txtTA")->setText("500");
    find<QLineEdit>("txtTAActividadExenta")->setText("0");
    importo(ruta);
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    // The amounts land on the first foundation row and the second gets zeros, as the expected text
    // shows.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT group_concat(PatrimonioNeto || '/' || TotalesAnuales, ' ') "
                                           "FROM Fundaciones").toString(),
              QStringLiteral("1000.0/500.0 0.0/0.0"));

    // Replacing: an emptied box is named before the file dialog opens.
    ASSERT_TRUE(reemplaza()->isChecked());
    // Rows now exist and replace is checked. An emptied txtTA is named in an ERROR box and gets
    // the focus, and the dialog count stays at the single earlier opening.
    find<QLineEdit>("txtTA")->clear();
    importo(ruta);
    EXPECT_EQ(titulos(), QStringList{"ERROR"});
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ingrese el importe de Ingresos Totales Anuales."));
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtTA"));
    EXPECT_EQ(dialogos, 1);
    find<QLineEdit>("txtTA")->setText("7");
    // With txtTA filled again, the run reaches this kind's confirmation and is answered No.
    messages.answerNext(shell::Respuesta::No);
    importo(ruta);
    EXPECT_EQ(messages.boxes.first().texto,
              QStringLiteral("Al importar nuevos Titulares de Fundaciones ó Asociaciones Civiles\r"
                             "se BORRARAN los ya existentes. ¿Desea realizar la importación de cualquier modo?"));
}

TEST_F(FrmImportacionTest, PlantillaCsvSavesTheKindsColumnsThroughTheSaveDialog) {
    QList<PedidoGuardar> pedidos;
    QString respuesta;
    // Records each save request and answers with respuesta. While respuesta is still empty, the
    // click shows no box.
    setDialogoGuardarHook([&](const PedidoGuardar& p) {
        pedidos << p;
        return respuesta;
    });
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, 'F', 1)"),
                              {ctx.InformanteCuit});
    open(TiposImportacion::Cuotapartistas);
    auto* boton = find<QPushButton>("BtnPlantilla");
    EXPECT_EQ(boton->text(), QStringLiteral("Plantilla CSV"));
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Guardar una planilla vacía con las columnas de este tipo de importación"));

    QTest::mouseClick(boton, Qt::LeftButton);  // the dialog cancelled
    ASSERT_EQ(pedidos.size(), 1);
    // The suggested file is named after the kind, and the filter allows only CSV.
    EXPECT_TRUE(pedidos.first().sugerido.endsWith(QStringLiteral("/Cuotapartistas.csv")));
    EXPECT_EQ(pedidos.first().filtro, QStringLiteral("Archivos CSV (*.csv)"));
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A name without an extension is saved with ".csv" added, and the box names the full path.
    respuesta = dir.filePath(QStringLiteral("planilla"));
    QTest::mouseClick(boton, Qt::LeftButton);
    const QString guardada = dir.filePath(QStringLiteral("planilla.csv"));
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(messages.lastText(), QStringLiteral("La planilla se guardó en ") + guardada);
    QFile archivo(guardada);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The file starts with the kind's column names, separated by semicolons.
    EXPECT_TRUE(archivo.readAll().startsWith("N\xFAmero de fondo;Tipo de documento;N\xFAmero de documento;"));

    messages.boxes.clear();
    // A folder that does not exist makes the save fail with an ERROR box.
    respuesta = dir.filePath(QStringLiteral("no-existe/planilla.csv"));
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(titulos(), QStringList{"ERROR"});

    // The saved template, filled in, is what the import reads.
    archivo.close();
    ASSERT_TRUE(archivo.open(QIODevice::Append));
    // The row appended to the template: a quoted name keeps its semicolon, and the dots in
    // 12.345.678 are dropped, so the number is stored as 12345678.0.
    archivo.write("1;96;12.345.678;;\"GOMEZ; ANA\";CORRIENTES;1234;;;;;;1043;0;CABA;100;1.500\r\n");
    archivo.close();
    importo(guardada);
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT ApellidoyNombre || '/' || NumeroDocumento FROM FonInvTitulares").toString(),
              QStringLiteral("GOMEZ; ANA/12345678.0"));
}

TEST_F(FrmImportacionTest, ACsvFileIsReadByItsColumnsAndTheGridSaysItIsNotUsed) {
    QStringList filtros;
    // Keeps the filters the file dialog offered, to check that CSV is among them.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo& p) {
        filtros = p.filtros;
        return elegido;
    });
    open();
    auto* aviso = find<QLabel>("lblCsv");
    EXPECT_TRUE(aviso->isHidden());
    // An overlap in the grid refuses a text file, not a CSV file.
    auto* modelo = qobject_cast<ModeloDisenio*>(find<QTableView>("DBGridImp")->model());
    ASSERT_NE(modelo, nullptr);
    // An overlap is put in the grid, so a text file would be refused while the CSV file is not.
    ASSERT_TRUE(modelo->comienzoEdicion(modelo->index(1, ColDesde)));
    ASSERT_TRUE(modelo->setData(modelo->index(1, ColDesde), QStringLiteral("1")));

    const PlanillaCsv planilla(LeoDisenio(ctx.BaseDeclaraciones, "1"));
    const QString ruta = dir.filePath(QStringLiteral("Titulares.Csv"));
    // A header and two data rows built from the layout. The first row's name holds a semicolon.
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), planilla.fila(L(1).con(7, "PEREZ; ANA").texto()),
                                   planilla.fila(L(2).texto())},
                                  Codigo::Windows1252));
    importo(ruta);
    EXPECT_TRUE(filtros.join('|').contains(QStringLiteral("*.csv"))) << filtros.join('|').toStdString();
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(titulares(), 2);
    // After a CSV run the label tells that the grid's positions were not used, and the grid keeps
    // its edit.
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_EQ(aviso->text(), QStringLiteral("Archivo CSV: sus columnas se reconocen por el nombre de la primera fila; "
                                            "las posiciones de este diseño no se usan."));
    EXPECT_EQ(modelo->index(1, ColDesde).data().toString(), QStringLiteral("1")) << "the grid keeps its edit";

    messages.answerNext(shell::Respuesta::Si);
    // Rows exist, so Si is queued for the confirmation. The text file then hits the overlap, the
    // label hides again and the two rows stay.
    importo(archivo({L(3).texto()}));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tiene rangos superpuestos en el diseño ingresado."));
    EXPECT_TRUE(aviso->isHidden());
    EXPECT_EQ(titulares(), 2);
}

// Runs `alVer` on the first modal window that `esperado` accepts, as soon as it is up.
void AlAbrirModal(std::function<bool(QWidget*)> esperado, std::function<void(QWidget*)> alVer) {
    // Parented to qApp so the timer outlives the caller's scope. It polls every 10 ms.
    auto* reloj = new QTimer(qApp);
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, esperado, alVer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !esperado(modal)) return;
        // Stops and schedules its own deletion before calling alVer, so alVer runs on one window
        // only.
        reloj->stop();
        reloj->deleteLater();
        alVer(modal);
    });
    reloj->start();
}

// A person chooses the workbook; the choice offers first the sheet that names the columns, and
// the person picks the next one with an arrow key; only that sheet's rows are imported.
// RG_CAPTURAS=folder saves a picture of the choice.
TEST_F(FrmImportacionTest, AWorkbookChosenWithTheKeysIsImportedFromTheSheetPicked) {
    const QVector<FilaDisenio> disenio = LeoDisenio(ctx.BaseDeclaraciones, "1");
    // Builds a sheet whose first row names the layout's columns, followed by one row per test
    // line.
    const auto hoja = [&](const QString& nombre, const QStringList& lineas) {
        QVector<FilaPrueba> filas{EncabezadoPrueba(disenio)};
        for (const QString& l : lineas) filas << FilaDeLinea(disenio, l);
        return HojaPrueba::de(nombre, filas);
    };
    const QString ruta = dir.filePath(QStringLiteral("titulares.xlsx"));
    EscriboLibro(ruta, {HojaPrueba::de("Notas", {{CeldaPrueba::de("Titulares 2023")}}),
                        hoja("Titulares", {L(1).texto(), L(2).texto()}), hoja("Corregidos", {L(3).texto()})});
    // The file dialog answers through its seam: a real one typed into waits on the file system's
    // model and hangs a loaded machine's run; the sheet is chosen with the keys.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo&) { return ruta; });
    open();
    QStringList hojas;
    QString ofrecida;
    AlAbrirModal([](QWidget* w) { return w->objectName() == QLatin1String("DialogoEleccion"); },
                 [&](QWidget* dialogo) {
                     auto* lista = dialogo->findChild<QListWidget*>(QStringLiteral("lstOpciones"));
                     ASSERT_NE(lista, nullptr);
                     for (int i = 0; i < lista->count(); ++i) hojas << lista->item(i)->text();
                     if (lista->currentItem()) ofrecida = lista->currentItem()->text();
                     if (const QByteArray carpeta = qgetenv("RG_CAPTURAS"); !carpeta.isEmpty())
                         dialogo->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/hoja.png"));
                     // Down moves from the offered "Titulares" to "Corregidos", and Return accepts
                     // it.
                     QTest::keyClick(lista, Qt::Key_Down);
                     QTest::keyClick(lista, Qt::Key_Return);
                 });
    // A dialog the keys did not close fails the test instead of hanging it.
    QTimer guardia;
    // After 15 seconds any modal still open is recorded as a failure and closed. The local timer
    // stops when the test ends.
    QObject::connect(&guardia, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "still open: " << modal->objectName().toStdString();
            modal->close();
        }
    });
    guardia.start(15000);
    messages.boxes.clear();
    QTest::mouseClick(find<QPushButton>("BtnBuscar"), Qt::LeftButton);
    EXPECT_EQ(hojas, (QStringList{"Notas", "Titulares", "Corregidos"}));
    // The offered sheet is the first one that names the columns, and only the picked sheet's
    // single row, number 3, is imported.
    EXPECT_EQ(ofrecida, QStringLiteral("Titulares"));
    EXPECT_EQ(titulos(), QStringList{"INFORMACION"});
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar("SELECT GROUP_CONCAT(CAST(NumeroDocumento AS INTEGER)) FROM Titulares").toString(),
              QStringLiteral("3"));
    // For a workbook the label starts with "Planilla:" instead of "Archivo CSV:".
    EXPECT_EQ(find<QLabel>("lblCsv")->text(), QStringLiteral("Planilla: sus columnas se reconocen por el nombre de la primera "
                                                             "fila; las posiciones de este diseño no se usan."));
}

// Cancelling the sheet choice reads nothing.
TEST_F(FrmImportacionTest, CancellingTheSheetChoiceImportsNothing) {
    const QString ruta = dir.filePath(QStringLiteral("dos.ods"));
    EscriboLibro(ruta, {HojaPrueba::de("A", {{CeldaPrueba::de("x")}}), HojaPrueba::de("B", {{CeldaPrueba::de("y")}})});
    QStringList ofrecidas;
    // Checks the offered sheet names and the title, then answers with an empty choice.
    setDialogoEleccionHook([&](const PedidoEleccion& p) {
        ofrecidas = p.opciones;
        EXPECT_EQ(p.titulo, QStringLiteral("Hoja de la planilla"));
        return QString();
    });
    open();
    importo(ruta);
    // Cleared here, since TearDown does not reset this hook.
    setDialogoEleccionHook({});
    EXPECT_EQ(ofrecidas, (QStringList{"A", "B"}));
    // The empty choice ends the run with no box and no row.
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(titulares(), 0);
}

}  // namespace
