/*
 * Drives frmSoportes, the screen that copies a generated presentation and its 583A form into a
 * chosen folder. Each test first generates a participaciones presentation. It then opens the
 * screen with UnidadesPrueba as its drives and, when given, a Transferencia, and works the drive
 * combo, the folder tree, the "..." and "Crear carpeta" buttons, and BtnSi or BtnNo. Hooks replace
 * the folder and text dialogs per test and are reset in the fixture's destructor. Boxes go to a
 * MessageRecorder and print jobs to RecordingPrinter. Results are checked through the destination
 * field, the tree root, the files in the target and system folders, and the boxes shown.
 */
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/ui/frmSoportes.h"
#include "platform/ServicioUnidades.h"
#include "platform/Transferencia.h"
#include "shell/ui/DialogoTexto.h"
#include "shell/TraduccionesQt.h"
#include "shell/ui/DialogosGuardar.h"
#include "support/Captura.h"
#include "support/MessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/RecordingPrinter.h"

namespace {

QStringList archivos(const QString& carpeta) {
    // Lists files only, hidden and system ones included, sorted by name, so comparisons against
    // exact lists catch any extra file.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Drives of every kind, without having them: "/" is fixed and holds the program folder.
class UnidadesPrueba : public ServicioUnidades {
public:
    // Creates the four folders under base and lists "/" first; the screen opens with "/" as its
    // current drive.
    explicit UnidadesPrueba(const QString& base) {
        for (const char* nombre : {"cd", "ram", "usb", "vacia"}) QDir(base).mkpath(QLatin1String(nombre));
        cd = base + QStringLiteral("/cd");
        ram = base + QStringLiteral("/ram");
        usb = base + QStringLiteral("/usb");
        vacia = base + QStringLiteral("/vacia");
        lista = {QStringLiteral("/"), cd, ram, usb, vacia};
    }
    QStringList raices() const override { return lista; }
    // Any root other than cd, ram or usb is fixed, including "/" and vacia.
    TipoUnidad tipo(const QString& raiz) const override {
        if (raiz == cd) return TipoUnidad::CdRom;
        if (raiz == ram) return TipoUnidad::RamDisk;
        if (raiz == usb) return TipoUnidad::Removible;
        return TipoUnidad::Fija;
    }
    // Only vacia fails to read; the screen answers that by going back to "/".
    std::optional<ErrorUnidad> leo(const QString& raiz) const override {
        if (raiz == vacia) return ErrorUnidad{};
        return std::nullopt;
    }
    QString cd, ram, usb, vacia;
    QStringList lista;
};

class TransferenciaFallida : public Transferencia {
public:
    // Every conversion fails with 5 and the message that the screen is expected to show.
    int convierto(const QString&, QString& mensaje) override {
        mensaje = QStringLiteral("Error al comprimir el archivo.");
        return 5;
    }
};

struct FrmSoportesTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder messages;
    RecordingPrinter printer;
    QTemporaryDir base;
    // base must be declared before unidades, because this initializer reads base.path() and
    // members are built in declaration order.
    UnidadesPrueba unidades{base.path()};
    generation::Presentacion p;
    std::unique_ptr<frmSoportes> screen;

    // Every test starts from a generated presentation p, whose files the screen copies.
    FrmSoportesTest() {
        d.cargoPartSoc();
        VerificadorPrueba verificador;
        p = d.genero(verificador);
    }
    // Resets both dialog hooks, so lambdas that capture a test's locals are not called after that
    // test ends.
    ~FrmSoportesTest() override {
        setDialogoTextoHook({});
        setDialogoCarpetaHook({});
    }

    void open(Transferencia* transferencia = nullptr) {
        screen = std::make_unique<frmSoportes>(d.ctx, p, nullptr, transferencia, &unidades);
        screen->show();
        QApplication::processEvents();
    }
    template <typename T>
    T* find(const char* name) const {
        T* w = screen->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString destination() const { return find<QLineEdit>("txtCarpeta")->text(); }
    QTreeView* tree() const { return find<QTreeView>("Dir1"); }
    QString treeRoot() const {
        // The tree's root is read back as a path through its QFileSystemModel.
        return static_cast<QFileSystemModel*>(tree()->model())->filePath(tree()->rootIndex());
    }
    void chooseDrive(const QString& root) {
        auto* combo = find<QComboBox>("cmbUnidades2");
        const int index = combo->findText(root);
        ASSERT_GE(index, 0) << root.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. It is
        // emitted here so the screen's drive handler runs.
        emit combo->activated(index);
    }
    void moveTree(const QString& folder) {
        // Changing the tree's current index is what moves the destination, as the tree test shows.
        tree()->setCurrentIndex(static_cast<QFileSystemModel*>(tree()->model())->index(folder));
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
};

// Before any presentation was copied: the documents folder, else the home folder.
TEST_F(FrmSoportesTest, OpensOnTheDocumentsOrHomeFolder) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Generar CD / Disquete / Archivo"));
    auto* combo = find<QComboBox>("cmbUnidades2");
    ASSERT_EQ(combo->count(), unidades.lista.size());
    EXPECT_EQ(combo->currentText(), QStringLiteral("/"));
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expected destination always ends in '/', and it is the documents folder only when that
    // folder exists.
    EXPECT_EQ(destination(), (QFileInfo(documentos).isDir() ? documentos : QDir::homePath()) + '/');
    EXPECT_TRUE(destination().endsWith('/'));
    EXPECT_TRUE(find<QLineEdit>("txtCarpeta")->isReadOnly());
    auto* tab = find<QTabWidget>("SSTab1");
    // The first tab is disabled, and the screen opens on "Destino".
    EXPECT_FALSE(tab->isTabEnabled(0));
    EXPECT_EQ(tab->tabText(tab->currentIndex()), QStringLiteral("Destino"));
    auto* internet = find<QCheckBox>("chkInternet");
    EXPECT_TRUE(internet->isChecked());
    EXPECT_FALSE(internet->isEnabled());
    EXPECT_EQ(internet->text(), QStringLiteral("presentación por Internet "));
    EXPECT_EQ(internet->toolTip(), QStringLiteral("marcar si envía la presentación por internet"));
    EXPECT_EQ(find<QLabel>("Label2")->text(), QStringLiteral("N° Verificador: 654321"));
    EXPECT_TRUE(find<QLabel>("Label1")->text().isEmpty());
    // "Si" and "No" show the pictures of their tool tips; the folder buttons keep their captions.
    const std::tuple<const char*, const char*, const char*> botones[] = {{"BtnSi", "", "Aceptar"},
                                                                         {"BtnNo", "", "Cancelar"},
                                                                         {"btnExaminar", "...", "Examinar"},
                                                                         {"btnCrear", "Crear carpeta", "Crear carpeta"}};
    for (const auto& [nombre, texto, ayuda] : botones) {
        EXPECT_EQ(find<QPushButton>(nombre)->text(), QLatin1String(texto));
        EXPECT_EQ(find<QPushButton>(nombre)->toolTip(), QLatin1String(ayuda));
        EXPECT_TRUE(find<QPushButton>(nombre)->isVisible()) << nombre;
    }
    // BtnSi shows an icon instead of a caption.
    EXPECT_FALSE(find<QPushButton>("BtnSi")->icon().isNull());
    EXPECT_TRUE(find<QPushButton>("btnCrear")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("btnExaminar")->isEnabled());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(FrmSoportesTest, DriveKinds) {
    open();
    // A removable drive moves the tree and the destination to its root. It disables folder
    // creation but not "...".
    chooseDrive(unidades.usb);
    EXPECT_EQ(treeRoot(), unidades.usb);
    EXPECT_EQ(destination(), unidades.usb + '/');
    EXPECT_FALSE(find<QPushButton>("btnCrear")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("btnExaminar")->isEnabled());

    // A RAM disk is refused with an error box, and the combo, tree and destination stay on the
    // previous drive.
    chooseDrive(unidades.ram);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Unidad de disco inválida"));
    EXPECT_EQ(treeRoot(), unidades.usb);
    EXPECT_EQ(destination(), unidades.usb + '/');
    EXPECT_EQ(find<QComboBox>("cmbUnidades2")->currentText(), unidades.usb);

    // An unreadable drive shows its box and sends the combo and tree back to "/", where creating
    // folders is allowed again.
    chooseDrive(unidades.vacia);
    ASSERT_EQ(messages.boxes.size(), 2);
    EXPECT_EQ(messages.lastText(), QStringLiteral("No se puede leer la unidad seleccionada."));
    EXPECT_EQ(find<QComboBox>("cmbUnidades2")->currentText(), QStringLiteral("/"));
    EXPECT_EQ(treeRoot(), QStringLiteral("/"));
    EXPECT_TRUE(find<QPushButton>("btnCrear")->isEnabled());

    // A CD-ROM puts the tree on it but the destination in the program folder. It disables both
    // folder buttons and shows no box.
    chooseDrive(unidades.cd);
    EXPECT_EQ(treeRoot(), unidades.cd);
    EXPECT_EQ(destination(), d.ctx.AppFolder);
    EXPECT_FALSE(find<QPushButton>("btnCrear")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("btnExaminar")->isEnabled());
    EXPECT_EQ(messages.boxes.size(), 2);

    // "Si" then copies into the program folder.
    click("BtnSi");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(QFileInfo::exists(d.ctx.AppFolder + QStringLiteral("654321F0583.B64")));
}

// The folder that received the last presentation is proposed by the next output screen, in a later run too.
TEST_F(FrmSoportesTest, OpensWhereTheLastPresentationWasCopied) {
    // The first screen copies into usb/Presentaciones. The next screen proposes that folder, with
    // its drive in the combo and the tree rooted at the drive.
    QDir(unidades.usb).mkpath(QStringLiteral("Presentaciones"));
    open();
    chooseDrive(unidades.usb);
    moveTree(unidades.usb + QStringLiteral("/Presentaciones"));
    click("BtnSi");
    ASSERT_FALSE(screen->isVisible()) << messages.lastText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(unidades.usb + QStringLiteral("/Presentaciones/654321F0583.B64")));

    open();
    EXPECT_EQ(destination(), unidades.usb + QStringLiteral("/Presentaciones/"));
    EXPECT_EQ(find<QComboBox>("cmbUnidades2")->currentText(), unidades.usb);
    EXPECT_EQ(treeRoot(), unidades.usb);
}

TEST_F(FrmSoportesTest, TheTreeMovesTheDestination) {
    QDir(unidades.usb).mkpath(QStringLiteral("Presentaciones/2024"));
    open();
    chooseDrive(unidades.usb);
    moveTree(unidades.usb + QStringLiteral("/Presentaciones/2024"));
    EXPECT_EQ(destination(), unidades.usb + QStringLiteral("/Presentaciones/2024/"));
}

TEST_F(FrmSoportesTest, CrearCarpeta) {
    QDir(unidades.usb).mkpath(QStringLiteral("Existente"));
    open();
    // From the root drive the tree can reach the usb folder, making the destination usb plus '/'.
    chooseDrive(QStringLiteral("/"));
    moveTree(unidades.usb);
    ASSERT_EQ(destination(), unidades.usb + '/');
    QList<PedidoTexto> pedidos;
    QString respuesta = QStringLiteral("Existente");
    setDialogoTextoHook([&](const PedidoTexto& pedido) {
        pedidos << pedido;
        return respuesta;
    });
    // An existing name gives an error box with the full path and leaves the destination as it was.
    click("btnCrear");
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Crear Carpeta"));
    EXPECT_EQ(pedidos[0].pregunta, QStringLiteral("Introduzca el nombre de la carpeta que quiere crear"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ya existe la carpeta ") + unidades.usb + QStringLiteral("/Existente"));
    EXPECT_EQ(destination(), unidades.usb + '/');

    respuesta = QStringLiteral("Nueva");
    // A new name creates the folder under the destination, moves the destination into it and
    // selects it in the tree.
    click("btnCrear");
    EXPECT_TRUE(QFileInfo(unidades.usb + QStringLiteral("/Nueva")).isDir());
    EXPECT_EQ(destination(), unidades.usb + QStringLiteral("/Nueva/"));
    EXPECT_EQ(tree()->currentIndex().data().toString(), QStringLiteral("Nueva"));

    // An empty answer creates nothing and shows no box, so the count stays at the one box from the
    // first click.
    respuesta.clear();  // cancelled
    click("btnCrear");
    EXPECT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(destination(), unidades.usb + QStringLiteral("/Nueva/"));
}

// "..." asks for the destination in our folder dialog, open at the current destination: the folder
// chosen becomes the destination with its drive in the list and the tree on it; a cancelled
// dialog changes nothing, a RAM disk's folder is refused in its box and a CD-ROM's sends the
// destination back to the program folder, as choosing those drives does.
TEST_F(FrmSoportesTest, ExaminarChoosesTheDestinationInTheFolderDialog) {
    QDir(unidades.usb).mkpath(QStringLiteral("Presentaciones/2024"));
    open();
    struct Pedido {
        QString titulo;
        QString inicial;
    };
    QList<Pedido> pedidos;
    QString respuesta;
    // The hook checks that the screen owns the dialog, then records the title and starting folder.
    // Returning an empty string means cancelling.
    setDialogoCarpetaHook([&](QWidget* owner, const QString& titulo, const QString& inicial) {
        EXPECT_EQ(owner, screen.get());
        pedidos << Pedido{titulo, inicial};
        return respuesta;
    });
    // The cases run in order on one screen, each starting at the destination the previous case
    // left. cajas counts every box so far, so the same-drive case still expects the RAM disk's
    // box. The CD-ROM case comes last because it disables "...".
    const struct {
        const char* caso;
        QString respuesta;
        QString destino;
        QString unidad;
        int cajas;
    } casos[] = {
        {"a folder on another drive", unidades.usb + QStringLiteral("/Presentaciones/2024"),
         unidades.usb + QStringLiteral("/Presentaciones/2024/"), unidades.usb, 0},
        {"cancelled", QString(), unidades.usb + QStringLiteral("/Presentaciones/2024/"), unidades.usb, 0},
        {"a RAM disk", unidades.ram, unidades.usb + QStringLiteral("/Presentaciones/2024/"), unidades.usb, 1},
        {"a folder on the same drive", unidades.usb + QStringLiteral("/Presentaciones"),
         unidades.usb + QStringLiteral("/Presentaciones/"), unidades.usb, 1},
        {"a CD-ROM", unidades.cd, d.ctx.AppFolder, unidades.cd, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = destination();
        respuesta = c.respuesta;
        pedidos.clear();
        click("btnExaminar");
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Seleccione la carpeta de destino"));
        EXPECT_EQ(pedidos[0].inicial, antes);
        EXPECT_EQ(destination(), c.destino);
        EXPECT_EQ(find<QComboBox>("cmbUnidades2")->currentText(), c.unidad);
        EXPECT_EQ(messages.boxes.size(), c.cajas);
        if (c.cajas == 1) {
            EXPECT_EQ(messages.lastText(), QStringLiteral("Unidad de disco inválida"));
        }
    }
    // The CD-ROM choice leaves the tree on the CD and "..." disabled.
    EXPECT_EQ(treeRoot(), unidades.cd);
    EXPECT_FALSE(find<QPushButton>("btnExaminar")->isEnabled());
}

// Our folder dialog itself, as a person leaves it: Esc, its close box and its Cancel button keep
// the destination; a folder chosen there becomes it. The dialog opens at the destination.
TEST_F(FrmSoportesTest, EveryWayOutOfTheFolderDialog) {
    QDir(unidades.usb).mkpath(QStringLiteral("Presentaciones"));
    // Qt's own translations are installed only when RG7316_CAPTURAS is set.
    if (!qEnvironmentVariableIsEmpty("RG7316_CAPTURAS")) InstaloTraduccionesQt(*QCoreApplication::instance(), d.ctx.AppFolder);
    open();
    chooseDrive(unidades.usb);
    const QString elegida = unidades.usb + QStringLiteral("/Presentaciones");
    // Each exit acts on the real, modal folder dialog, so it runs from a timer started before the
    // click.
    const struct {
        const char* salida;
        std::function<void(QFileDialog*)> salgo;
        QString destino;
    } salidas[] = {
        {"Esc", [](QFileDialog* f) { QTest::keyClick(f, Qt::Key_Escape); }, unidades.usb + '/'},
        {"close box", [](QFileDialog* f) { f->close(); }, unidades.usb + '/'},
        {"Cancel",
         [](QFileDialog* f) {
             QTest::mouseClick(f->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
         },
         unidades.usb + '/'},
        {"a folder chosen",
         [&elegida](QFileDialog* f) {
             f->setDirectory(elegida);  // gone into the folder, as a double click does
             QTest::mouseClick(f->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
         },
         elegida + '/'},
    };
    for (const auto& s : salidas) {
        SCOPED_TRACE(s.salida);
        QString abierta;
        QTimer vigia;
        // Polls every 10 ms. Once abierta is set, later ticks do nothing, so each dialog is left
        // exactly once; the folder it opened at is recorded first.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !abierta.isEmpty()) return;
            abierta = dialogo->directory().absolutePath();
            GuardoCaptura(*dialogo, QStringLiteral("frmSoportes-examinar.png"));
            s.salgo(dialogo);
        });
        vigia.start(10);
        click("btnExaminar");
        // The dialog opens at the destination, read as an absolute path without the trailing '/'.
        EXPECT_EQ(abierta, unidades.usb);
        EXPECT_EQ(destination(), s.destino);
        EXPECT_TRUE(messages.boxes.isEmpty());
    }
}

// Every way out of the screen after choosing a folder with "...": nothing is copied there.
TEST_F(FrmSoportesTest, EveryWayOutAfterExaminarCopiesNothing) {
    // For each exit the screen is reopened and "..." picks the usb root before the screen is left.
    // Nothing is copied to usb, and the system folder keeps only PartSoc.TXT.
    const struct {
        const char* salida;
        std::function<void(FrmSoportesTest&)> salgo;
    } salidas[] = {
        {"No", [](FrmSoportesTest& t) { t.click("BtnNo"); }},
        {"Esc", [](FrmSoportesTest& t) { QTest::keyClick(t.screen.get(), Qt::Key_Escape); }},
        {"close box", [](FrmSoportesTest& t) { t.screen->close(); }},
    };
    // The hook answers every request with the usb root.
    setDialogoCarpetaHook([&](QWidget*, const QString&, const QString&) { return unidades.usb; });
    for (const auto& s : salidas) {
        SCOPED_TRACE(s.salida);
        open();
        click("btnExaminar");
        ASSERT_EQ(destination(), unidades.usb + '/');
        s.salgo(*this);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_TRUE(archivos(unidades.usb).isEmpty());
        EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
        EXPECT_TRUE(messages.boxes.isEmpty());
    }
}

TEST_F(FrmSoportesTest, TheSystemFolderIsRefusedAndTheScreenStays) {
    open();
    // With the tree on the system folder, BtnSi refuses with a box, keeps the screen open and adds
    // no file there.
    moveTree(d.sistema());
    ASSERT_EQ(destination(), d.sistema());
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("No se puede generar la presentación en la carpeta indicada.\r\n"
                                                  "Debe ser diferente que la de Windows."));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
}

TEST_F(FrmSoportesTest, AFailingComponentKeepsTheScreenOpen) {
    TransferenciaFallida fallida;
    // A failing transfer shows its message and keeps the screen open with BtnSi enabled. Nothing
    // is copied.
    open(&fallida);
    chooseDrive(unidades.usb);
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Error al comprimir el archivo."));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(find<QPushButton>("BtnSi")->isEnabled());
    EXPECT_TRUE(archivos(unidades.usb).isEmpty());
}

// Keeps, with each box, what the screen's labels said while it was up.
struct CajasConPantalla : MessageRecorder {
    // pantalla is read each time a box is shown, adding one entry to vistas per box; when it is
    // unset, an empty string is kept.
    std::function<QString()> pantalla;
    QStringList vistas;
    shell::Respuesta mostrar(shell::Icono icono, const QString& titulo, const QString& texto,
                             shell::Botones botones) override {
        vistas << (pantalla ? pantalla() : QString());
        // The box is still recorded as the base recorder records it.
        return MessageRecorder::mostrar(icono, titulo, texto, botones);
    }
};

TEST_F(FrmSoportesTest, SiCopiesAndClosesShowingWhereTheFilesWent) {
    // cajas, made after the fixture's recorder, receives the boxes, and messages stays empty in
    // this test.
    CajasConPantalla cajas;
    open();
    chooseDrive(unidades.usb);
    auto* archivosEnPantalla = find<QLabel>("lblArchivos");
    EXPECT_FALSE(archivosEnPantalla->isVisible());
    cajas.pantalla = [&] {
        return find<QLabel>("Label1")->text() + '|' + (archivosEnPantalla->isVisible() ? archivosEnPantalla->text() : QString());
    };
    click("BtnSi");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    // The presentation and the form as PDF are copied to the target, and the system folder keeps
    // only its data file. The form is also sent to the printer once.
    EXPECT_EQ(archivos(unidades.usb), (QStringList{QStringLiteral("654321F0583.B64"), QStringLiteral("654321F0583.pdf")}));
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
    EXPECT_EQ(printer.trabajos.size(), 1);
    ASSERT_EQ(cajas.boxes.size(), 1);
    EXPECT_EQ(cajas.boxes[0].titulo, QStringLiteral("INFORMACION"));
    EXPECT_EQ(cajas.boxes[0].texto, QStringLiteral("El proceso finalizó correctamente."));
    const QString usb = unidades.usb + '/';
    // When the success box shows, Label1 is empty. lblArchivos, hidden before the copy, lists both
    // copied paths, one per line.
    EXPECT_EQ(cajas.vistas[0], QStringLiteral("|Presentación: ") + usb + QStringLiteral("654321F0583.B64\n") +
                                   QStringLiteral("Formulario 583A para firmar: ") + usb + QStringLiteral("654321F0583.pdf"));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(FrmSoportesTest, WithoutAPrinterTheFormIsSavedAsPdfAndSaidOnce) {
    // With no printer installed, the form is still saved as PDF beside the presentation. One
    // information box says so, ending with that path, before the success box.
    reports::Impresora::instalo(nullptr);
    open();
    chooseDrive(unidades.usb);
    click("BtnSi");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(archivos(unidades.usb), (QStringList{QStringLiteral("654321F0583.B64"), QStringLiteral("654321F0583.pdf")}));
    ASSERT_EQ(messages.boxes.size(), 2);
    for (const MessageRecorder::Box& caja : messages.boxes) {
        EXPECT_EQ(caja.icono, shell::Icono::Informacion) << caja.texto.toStdString();
        EXPECT_EQ(caja.titulo, QStringLiteral("INFORMACION"));
    }
    EXPECT_TRUE(messages.boxes[0].texto.startsWith(QStringLiteral("No hay ninguna impresora instalada")));
    EXPECT_TRUE(messages.boxes[0].texto.endsWith(unidades.usb + QStringLiteral("/654321F0583.pdf")));
    EXPECT_EQ(messages.boxes[1].texto, QStringLiteral("El proceso finalizó correctamente."));
}

TEST_F(FrmSoportesTest, NoClosesWithoutCopying) {
    open();
    chooseDrive(unidades.usb);
    // BtnNo closes the screen, copies nothing and shows no box.
    click("BtnNo");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(archivos(unidades.usb).isEmpty());
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
    EXPECT_TRUE(messages.boxes.isEmpty());
}

}  // namespace
