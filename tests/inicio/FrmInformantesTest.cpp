/*
 * Drives the informant list window through real mouse and key events to check adding, modifying,
 * removing, filtering and opening informants. Each test builds a program folder whose host holds
 * the informants of `ProgramFolder::defaultHost()` plus one given with `--informant` and lists
 * `kListada` as an exception. Message boxes go to a recorder, and program starts go to
 * `ProcesosGrabados` instead of running. The fixture helpers find widgets by object name, make a
 * window active before sending keys, and read the grid back as text rows. `abro` must run before
 * any helper that touches `ventana`.
 */
#include <QApplication>
#include <QFile>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "db/Database.h"
#include "entry/ui/Control_CUIT.h"
#include "host/Informantes.h"
#include "host/ui/FrmInformante.h"
#include "host/ui/FrmInformantes.h"
#include "shell/InicioProceso.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

// Path handed to the window as the program to start; tests compare recorded starts against it, and
// the recorder keeps it from being run.
const QString kPrograma = QStringLiteral("/opt/rg7316/rg7316");
// Passed to the host as `--exception`, so the CUIT control must accept it even though it is not in
// the informant list.
const QString kListada = QStringLiteral("30500000020");

// Records the programs the window starts instead of starting them.
class ProcesosGrabados : public shell::InicioProceso {
public:
    // One recorded start; `alFallar` is kept so a test can call it later as if the started program
    // had ended early.
    struct Inicio {
        QString programa;
        QStringList argumentos;
        std::function<void(const shell::FinTemprano&)> alFallar;
    };

    // Registers this object through `instalo`, so the window's starts reach the recorder; the
    // destructor passes nullptr to clear the registration before the object goes.
    ProcesosGrabados() { instalo(this); }
    ~ProcesosGrabados() override { instalo(nullptr); }

    // When `falla` is set, reports it through `error` and returns false without recording;
    // otherwise appends the start and returns true, which tests read back from `inicios`.
    bool inicio(const QString& programa, const QStringList& argumentos,
                std::function<void(const shell::FinTemprano&)> alFallar, QString* error) override {
        if (!falla.isEmpty()) {
            *error = falla;
            return false;
        }
        inicios << Inicio{programa, argumentos, std::move(alFallar)};
        return true;
    }

    QList<Inicio> inicios;
    // Empty by default; a test sets it to make every later start fail with this text.
    QString falla;
};

struct FrmInformantesTest : ::testing::Test {
    // The host command line is a parameter so `FrmInformantesVacioTest` can pass an empty one and
    // get a host with no informants.
    explicit FrmInformantesTest(const QStringList& host = ProgramFolder::defaultHost() +
                                                          QStringList{QStringLiteral("--informant"),
                                                                      QStringLiteral("30-54668997-9"),
                                                                      QStringLiteral("PEÑA HERMANOS"),
                                                                      QStringLiteral("--exception"), kListada})
        : folder(host) {}

    // Declared first because `informantes` is built from it and members are constructed in
    // declaration order.
    ProgramFolder folder;
    MessageRecorder mensajes;
    ProcesosGrabados procesos;
    // Reads the host databases, the declaration base path and the province table from the same
    // folder the window will show.
    host::Informantes informantes{
        host::LugarHost{folder.root(), password()}, folder.declarations(),
        host::ListaProvincias::leo(folder.appFolder() + QStringLiteral("QT820547.mdb"), password())};
    // Created only by `abro`; declared last so it is destroyed before the members it was built
    // from.
    std::unique_ptr<FrmInformantes> ventana;

    // Waits until the window is active, because the key helpers send keys only to the active
    // window.
    void abro() {
        ventana = std::make_unique<FrmInformantes>(informantes, kPrograma);
        ventana->show();
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }

    template <typename T>
    T* en(QWidget* padre, const char* nombre) {
        // A missing child records a non-fatal failure that names the object looked for.
        T* w = padre->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QTableView* grilla() { return en<QTableView>(ventana.get(), "GrdInformantes"); }
    QLineEdit* filtro() { return en<QLineEdit>(ventana.get(), "TxtFiltro"); }
    QLabel* aviso() { return en<QLabel>(ventana.get(), "lblAviso"); }
    // Clicks the button found by object name, so the window's click handling runs as for a user.
    void pulso(const char* boton) { QTest::mouseClick(en<QPushButton>(ventana.get(), boton), Qt::LeftButton); }

    // The grid as "CUIT|Nombre|Domicilio" lines.
    QStringList filas() {
        QStringList lineas;
        const QAbstractItemModel* m = grilla()->model();
        // The column count comes from the model, so each line has one field per model column;
        // tests expect CUIT, name and address text.
        for (int f = 0; f < m->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < m->columnCount(); ++c) celdas << m->index(f, c).data().toString();
            lineas << celdas.join(QLatin1Char('|'));
        }
        return lineas;
    }
    // Reads column 0 of the first selected row, which tests compare with a dashed CUIT; returns an
    // empty string when nothing is selected.
    QString elegida() {
        const QModelIndexList sel = grilla()->selectionModel()->selectedRows();
        return sel.isEmpty() ? QString() : sel.first().data().toString();
    }
    // Clicks the centre of the row's column 1 cell; `visualRect` gives viewport coordinates, so
    // the click goes to the viewport and not to the table widget.
    void eligo(int fila) {
        QTest::mouseClick(grilla()->viewport(), Qt::LeftButton, {},
                          grilla()->visualRect(grilla()->model()->index(fila, 1)).center());
    }

    // The dialog the window has open.
    FrmInformante* dialogo() {
        // Searches only children of the window and returns the first visible one, so a hidden,
        // already closed dialog is not returned; returns nullptr when none is open.
        for (FrmInformante* d : ventana->findChildren<FrmInformante*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    // Keys reach the active window only, and a window is activated once it is exposed.
    void activo(QWidget* d) {
        // Returns at once when the window is already active, so repeated calls cost no waiting.
        if (QApplication::activeWindow() == d) return;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    }
    void salgo(QWidget* d) {
        activo(d);
        // Tab moves focus out of the current field, so checks that run when a field is left get a
        // chance to run; `processEvents` then delivers what that produced before the test looks.
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Replaces a field's text by typing it key by key, so the field's key handling and validators
    // see each character.
    void tecleo(QWidget* d, const char* campo, const QString& texto) {
        activo(d);
        QLineEdit* c = nullptr;
        // A `Control_CUIT` name is resolved to its inner line edit, because keys must reach that
        // edit; any other name must be a `QLineEdit`.
        if (auto* cuit = d->findChild<Control_CUIT*>(QLatin1String(campo))) c = cuit->campo();
        else c = en<QLineEdit>(d, campo);
        c->setFocus(Qt::TabFocusReason);
        // Clearing first makes the typed text replace, rather than extend, what the field held.
        c->clear();
        QTest::keyClicks(c, texto);
    }
    void enter(QWidget* d) {
        activo(d);
        // Return goes to whichever widget holds focus, so the dialog sees it as pressed in that
        // field.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// The check digit is tested when the CUIT field is left, while the natural-person and duplicate
// checks run on Enter and leave the dialog open. A valid CUIT then stores an upper-cased row that
// sorts first.
TEST_F(FrmInformantesTest, AddingRefusesAWrongCheckDigitANaturalPersonAndARepeatedCuit) {
    abro();
    pulso("BtnAgregar");
    FrmInformante* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Agregar informante"));

    // The CUIT control refuses a wrong check digit as it is left, and empties itself.
    tecleo(d, "CtlCuit", QStringLiteral("30707070703"));
    salgo(d);
    // Exactly one box: leaving the field with a wrong check digit reports once.
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastText(),
              QStringLiteral("El dígito verificador del CUIT no es correcto: revise el número e ingréselo nuevamente."));
    EXPECT_EQ(en<Control_CUIT>(d, "CtlCuit")->text(), QString());

    tecleo(d, "TxtNombre", QStringLiteral("Acme sa"));
    tecleo(d, "TxtCalle", QStringLiteral("Florida"));
    tecleo(d, "TxtNumero", QStringLiteral("50"));
    tecleo(d, "TxtLocalidad", QStringLiteral("Buenos Aires"));
    tecleo(d, "TxtCodPost", QStringLiteral("C1005AAB"));
    auto* provincia = en<QComboBox>(d, "CmbProv");
    provincia->setFocus();
    QTest::keyClick(provincia, Qt::Key_Down);  // the first province of the list
    EXPECT_EQ(provincia->currentText(), QStringLiteral("00-CAPITAL FEDERAL"));

    // The second CUIT is already listed in dashed form, typed here without dashes, so the
    // duplicate check must compare CUITs regardless of their dashes.
    const std::pair<QString, QString> rechazos[] = {
        {QStringLiteral("20123456786"),
         QStringLiteral("Este Aplicativo permite solamente el ingreso de Personas Jurídicas. Ingrese el CUIT de la "
                        "empresa: sus dos primeros dígitos son 30 o más.")},
        {QStringLiteral("30500010912"),
         QStringLiteral("El CUIT 30-50001091-2 ya está en la lista de informantes, como EMPRESA DE PRUEBA S.A.: para "
                        "cambiar sus datos, modifíquelo.")},
    };
    for (const auto& [cuit, mensaje] : rechazos) {
        SCOPED_TRACE(cuit.toStdString());
        tecleo(d, "CtlCuit", cuit);
        enter(d);
        EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
        EXPECT_EQ(mensajes.lastText(), mensaje);
        EXPECT_TRUE(d->isVisible());
        // After each refusal focus returns to the CUIT control's inner edit, ready for the number
        // to be typed again.
        EXPECT_EQ(QApplication::focusWidget(), en<Control_CUIT>(d, "CtlCuit")->campo());
    }
    // Still the two starting rows: no refusal stored anything.
    EXPECT_EQ(filas().size(), 2);

    // The box count is taken here so the check below proves a successful add shows no box at all.
    const int antes = mensajes.boxes.size();
    tecleo(d, "CtlCuit", QStringLiteral("30707070702"));
    enter(d);
    EXPECT_EQ(mensajes.boxes.size(), antes);
    EXPECT_FALSE(d->isVisible());
    // Rows sort by name, and the address text is built as street and number, comma, locality,
    // postal code in brackets, comma, province.
    EXPECT_EQ(filas(), (QStringList{
                           "30-70707070-2|ACME SA|FLORIDA 50, BUENOS AIRES (C1005AAB), CAPITAL FEDERAL",
                           "30-50001091-2|EMPRESA DE PRUEBA S.A.|AV. DE MAYO 1200, CIUDAD AUTONOMA (1085), CAPITAL FEDERAL",
                           "30-54668997-9|PEÑA HERMANOS|AV. DE MAYO 1200, CIUDAD AUTONOMA (1085), CAPITAL FEDERAL"}));
    // The new row becomes the selection.
    EXPECT_EQ(elegida(), QStringLiteral("30-70707070-2"));
}

// The host's exception lists count as the check digit does: the control lets such a CUIT go.
TEST_F(FrmInformantesTest, AddingTakesACuitTheHostLists) {
    abro();
    pulso("BtnAgregar");
    FrmInformante* d = dialogo();
    ASSERT_NE(d, nullptr);
    tecleo(d, "CtlCuit", kListada);
    salgo(d);
    // Focus moving on to the name field, with no box shown, shows the control accepted the CUIT.
    EXPECT_EQ(QApplication::focusWidget(), en<QLineEdit>(d, "TxtNombre"));
    EXPECT_TRUE(mensajes.boxes.isEmpty()) << mensajes.lastText().toStdString();
    tecleo(d, "TxtNombre", QStringLiteral("Zeta sa"));
    tecleo(d, "TxtCalle", QStringLiteral("Mitre"));
    tecleo(d, "TxtLocalidad", QStringLiteral("Salta"));
    enter(d);
    EXPECT_TRUE(mensajes.boxes.isEmpty()) << mensajes.lastText().toStdString();
    // With no street number, postal code or province entered, those parts drop out of the address
    // text.
    EXPECT_EQ(filas().last(), QStringLiteral("30-50000002-0|ZETA SA|MITRE, SALTA"));
}

TEST_F(FrmInformantesTest, ModifyingChangesNameAndAddressButNotTheCuit) {
    abro();
    // Row 1 is the second informant by name order.
    eligo(1);
    ASSERT_EQ(elegida(), QStringLiteral("30-54668997-9"));
    pulso("BtnModificar");
    FrmInformante* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Modificar informante"));
    // In modify mode the CUIT control is disabled, so the CUIT cannot change.
    EXPECT_FALSE(en<Control_CUIT>(d, "CtlCuit")->isEnabled());
    EXPECT_EQ(en<QLineEdit>(d, "TxtNombre")->text(), QStringLiteral("PEÑA HERMANOS"));
    EXPECT_EQ(en<QComboBox>(d, "CmbProv")->currentText(), QStringLiteral("00-CAPITAL FEDERAL"));

    // An empty locality is refused on Enter, with focus put on that field.
    tecleo(d, "TxtLocalidad", QString());
    enter(d);
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("Ingrese la localidad del domicilio del informante."));
    EXPECT_EQ(QApplication::focusWidget(), en<QLineEdit>(d, "TxtLocalidad"));

    tecleo(d, "TxtNombre", QStringLiteral("Pena y Cia. srl"));
    tecleo(d, "TxtLocalidad", QStringLiteral("Mendoza"));
    enter(d);
    EXPECT_FALSE(d->isVisible());
    // The name is upper-cased as stored, and the row stays at index 1 because the new name still
    // sorts after the other one.
    EXPECT_EQ(filas().at(1), QStringLiteral("30-54668997-9|PENA Y CIA. SRL|AV. DE MAYO 1200, MENDOZA (1085), CAPITAL FEDERAL"));
    EXPECT_EQ(elegida(), QStringLiteral("30-54668997-9"));
}

TEST_F(FrmInformantesTest, QuittingAsksWithTheCountOfDeclarationsAndKeepsThem) {
    // The inserted header row adds to what `CreoDeclaracionCli` wrote, so the question below
    // counts two declarations for this CUIT; the inner scope closes the database before the window
    // opens.
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                                "PatrimonioNeto) VALUES (30500010912, 2024, '01', '1', 'N', 1000)"));
    }
    abro();
    // No: nothing changes.
    mensajes.answerNext(shell::Respuesta::No);
    // The queued No answers only the next box.
    eligo(0);
    pulso("BtnQuitar");
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Pregunta);
    EXPECT_EQ(mensajes.lastText(),
              QStringLiteral("¿Quita a EMPRESA DE PRUEBA S.A. (30-50001091-2) de la lista de informantes?\n\nLa base de "
                             "declaraciones guarda 2 declaraciones suyas: no se borran, y vuelven a verse si lo agrega "
                             "otra vez."));
    EXPECT_EQ(filas().size(), 2);

    // With no answer queued this time, the row is removed.
    pulso("BtnQuitar");
    EXPECT_EQ(filas().size(), 1);
    db::Database base = db::Database::open(folder.declarations(), password());
    // Removing an informant leaves its declaration rows in place.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Cabecera")).toInt(), 2);

    // The remaining informant has no declarations, so the question ends with the other wording.
    eligo(0);
    pulso("BtnQuitar");
    EXPECT_TRUE(mensajes.lastText().endsWith(QStringLiteral("La base de declaraciones no guarda declaraciones suyas.")))
        << mensajes.lastText().toStdString();
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(FrmInformantesTest, OpeningStartsTheProgramWithTheHostsCuitAndShowsAnEarlyFailure) {
    abro();
    eligo(1);
    // Return on the grid, a double-click and the Abrir button each open the selected row. Each
    // start passes the row's dashed CUIT as the only argument and leaves the window open.
    QTest::keyClick(grilla(), Qt::Key_Return);
    eligo(0);
    QTest::mouseDClick(grilla()->viewport(), Qt::LeftButton, {}, grilla()->visualRect(grilla()->model()->index(0, 1)).center());
    pulso("BtnAbrir");
    ASSERT_EQ(procesos.inicios.size(), 3);
    EXPECT_EQ(procesos.inicios[0].programa, kPrograma);
    EXPECT_EQ(procesos.inicios[0].argumentos, QStringList{QStringLiteral("30-54668997-9")});
    EXPECT_EQ(procesos.inicios[1].argumentos, QStringList{QStringLiteral("30-50001091-2")});
    EXPECT_EQ(procesos.inicios[2].argumentos, QStringList{QStringLiteral("30-50001091-2")});
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(mensajes.boxes.isEmpty());

    // A refusal written on standard error reaches a box; a silent one was the program's own box.
    procesos.inicios[1].alFallar({false, 1, QStringLiteral("Error crítico.: El archivo RG7316.mdb está siendo usado.\n")});
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(mensajes.lastText(),
              QStringLiteral("rg7316 terminó al iniciarse:\n\nError crítico.: El archivo RG7316.mdb está siendo usado."));
    // An early end with empty error text adds no box.
    procesos.inicios[2].alFallar({false, 1, QString()});
    EXPECT_EQ(mensajes.boxes.size(), 1);

    // When the start itself fails, its error text is shown as it is.
    procesos.falla = QStringLiteral("No se encuentra el programa /opt/rg7316/rg7316.");
    pulso("BtnAbrir");
    EXPECT_EQ(mensajes.lastText(), procesos.falla);
}

TEST_F(FrmInformantesTest, TheFilterNarrowsAsOneTypesAndEnterOpensWhatIsLeft) {
    abro();
    // The grid narrows at every keystroke: "p" keeps two rows, and "pen" keeps only the name
    // written with Ñ, so matching ignores case and accents.
    filtro()->setFocus();
    QTest::keyClick(filtro(), Qt::Key_P);
    EXPECT_EQ(filas().size(), 2);  // EMPRESA DE PRUEBA, PEÑA
    QTest::keyClicks(filtro(), QStringLiteral("en"));
    ASSERT_EQ(filas().size(), 1);
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("30-54668997-9|")));
    // With no match, the warning repeats the typed text and the open button is disabled until the
    // text matches again.
    QTest::keyClick(filtro(), Qt::Key_X);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_TRUE(aviso()->isVisible());
    EXPECT_EQ(aviso()->text(), QStringLiteral("Ningún informante coincide con «penx»: cambie o borre el texto buscado."));
    EXPECT_FALSE(en<QPushButton>(ventana.get(), "BtnAbrir")->isEnabled());
    QTest::keyClick(filtro(), Qt::Key_Backspace);
    EXPECT_EQ(filas().size(), 1);
    EXPECT_FALSE(aviso()->isVisible());

    filtro()->clear();
    // Dashed CUIT text matches too, and Return in the filter opens the single row left.
    QTest::keyClicks(filtro(), QStringLiteral("30-5000"));
    ASSERT_EQ(filas().size(), 1);
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("30-50001091-2|")));
    QTest::keyClick(filtro(), Qt::Key_Return);
    ASSERT_EQ(procesos.inicios.size(), 1);
    EXPECT_EQ(procesos.inicios[0].argumentos, QStringList{QStringLiteral("30-50001091-2")});
}

struct FrmInformantesVacioTest : FrmInformantesTest {
    // An empty host command line leaves the host with no informants.
    FrmInformantesVacioTest() : FrmInformantesTest(QStringList{}) {}
};

TEST_F(FrmInformantesVacioTest, AnEmptyListSaysToAddTheCompanyFirst) {
    abro();
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_TRUE(aviso()->isVisible());
    EXPECT_EQ(aviso()->text(), QStringLiteral("Todavía no hay informantes: agregue su empresa con el botón «Agregar»."));
    // With nothing to select, every button but Agregar is disabled, and Return on the grid starts
    // nothing.
    for (const char* boton : {"BtnModificar", "BtnQuitar", "BtnAbrir"})
        EXPECT_FALSE(en<QPushButton>(ventana.get(), boton)->isEnabled()) << boton;
    EXPECT_TRUE(en<QPushButton>(ventana.get(), "BtnAgregar")->isEnabled());
    QTest::keyClick(grilla(), Qt::Key_Return);
    EXPECT_TRUE(procesos.inicios.isEmpty());
}

}  // namespace

namespace {

// Every way out of the add dialog stores nothing; a database failure behind "Aceptar" is said in a
// box, the dialog stays open with what was typed and the list is unchanged.
TEST_F(FrmInformantesTest, EveryWayOutOfAddingStoresNothingAndADatabaseFailureIsSaid) {
    abro();
    const QStringList antes = filas();
    // Opens the add dialog, fills every required field with valid data, leaves by the given way
    // and expects the dialog hidden.
    const auto llenoYSalgo = [&](const std::function<void(FrmInformante*)>& salida) {
        pulso("BtnAgregar");
        FrmInformante* d = dialogo();
        EXPECT_NE(d, nullptr);
        // Stops this round when no dialog opened, since the steps below need one.
        if (!d) return;
        tecleo(d, "CtlCuit", QStringLiteral("30707070702"));
        tecleo(d, "TxtNombre", QStringLiteral("Alvarez sa"));
        tecleo(d, "TxtCalle", QStringLiteral("San Martin"));
        tecleo(d, "TxtLocalidad", QStringLiteral("Mendoza"));
        salida(d);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    };
    llenoYSalgo([&](FrmInformante* d) { activo(d); QTest::keyClick(d->focusWidget(), Qt::Key_Escape); });
    llenoYSalgo([&](FrmInformante* d) { QTest::mouseClick(en<QPushButton>(d, "BtnCancelar"), Qt::LeftButton); });
    llenoYSalgo([&](FrmInformante* d) { d->close(); });
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(mensajes.boxes.isEmpty());
    // Checks the store itself, not only the grid, still holds the two starting informants.
    EXPECT_EQ(informantes.lista().size(), 2);

    // The host database damaged behind the window's back.
    QFile vesk(folder.root() + QStringLiteral("vesk.mdb"));
    ASSERT_TRUE(vesk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vesk.write(QByteArray(4096, 'x'));
    vesk.close();
    pulso("BtnAgregar");
    FrmInformante* d = dialogo();
    ASSERT_NE(d, nullptr);
    tecleo(d, "CtlCuit", QStringLiteral("30707070702"));
    tecleo(d, "TxtNombre", QStringLiteral("Alvarez sa"));
    tecleo(d, "TxtCalle", QStringLiteral("San Martin"));
    tecleo(d, "TxtLocalidad", QStringLiteral("Mendoza"));
    QTest::mouseClick(en<QPushButton>(d, "BtnAceptar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(mensajes.boxes.size(), 1);
    // The box must not pass on the low-level "not a database" text.
    EXPECT_FALSE(mensajes.lastText().contains(QStringLiteral("not a database"))) << mensajes.lastText().toStdString();
    // The dialog stays open with the typed data, and the grid is unchanged.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(filas(), antes);
}

}  // namespace
