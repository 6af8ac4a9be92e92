/*
 * Exercises the period-selection screen through its real widgets. Each test boots the application
 * into a fresh program folder and builds the main menu. It can seed header and detail rows
 * straight into the declarations database, then opens the screen and drives its controls by object
 * name with clicks and typed keys. Assertions read back three places the screen updates together:
 * the AppContext fields describing the open declaration, the main menu's enabled actions and
 * status text, and the stored rows. MessageRecorder captures every message box and supplies
 * scripted answers, so refusals and confirmations are checked without a modal dialog blocking the
 * test.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "declarations/Declaraciones.h"
#include "declarations/ui/FrmCopiarDeclaracion.h"
#include "declarations/ui/FrmSelPeriodo.h"
#include "declarations/ui/ModeloCabeceras.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

using namespace declarations;

namespace {

// Shared fixture; the screen and the menu both work on ctx, so ctx must already be filled by the
// startup run before either is built.
struct FrmSelPeriodoTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    std::unique_ptr<Vesk7316Menu> principal;
    std::unique_ptr<FrmSelPeriodo> pantalla;

    void SetUp() override {
        ctx.Password = password();
        // A fatal failure here skips the test body, so no test runs against a half-started context
        // or an unloaded menu.
        ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        principal = std::make_unique<Vesk7316Menu>(ctx);
        ASSERT_TRUE(principal->cargo());
    }

    // The screen is built from references to ctx and the main menu, so it is destroyed first,
    // before the fixture's own members go away.
    void TearDown() override { pantalla.reset(); }

    // Writes a header directly through GraboCabecera, bypassing the screen's rules, always with
    // marca "S" and a fixed net worth; tests that need other values go through the screen instead.
    void cabecera(int periodo, const char* secuencia, const char* tipo) {
        EscrituraCabecera escritura;
        escritura.periodo = periodo;
        escritura.secuencia = QString::fromLatin1(secuencia);
        escritura.marcaSociedad = QStringLiteral("S");
        escritura.patrimonioNeto = 125000;
        escritura.tipoInforme = QString::fromLatin1(tipo);
        GraboCabecera(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.InformanteNombre, escritura);
    }

    // Inserts a bare detail row holding only CUIT and period, enough to count what a delete or
    // copy touches per table; the table name is spliced into the SQL text because it cannot be a
    // bound parameter.
    void detalle(const char* tabla, int periodo) {
        ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO %1 (CUIT, PeriodoInformado) VALUES (?1, ?2)").arg(tabla),
                                  {ctx.InformanteCuit, periodo});
    }

    int filas(const char* tabla, int periodo) {
        return ctx.BaseDeclaraciones
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2").arg(tabla),
                    {ctx.InformanteCuit, periodo})
            .toInt();
    }

    // Waiting for activation lets focus changes and key clicks reach the screen's widgets.
    void abro() {
        pantalla = std::make_unique<FrmSelPeriodo>(ctx, *principal);
        pantalla->show();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    }

    template <typename T>
    T* hijo(const char* nombre) const {
        // Throwing instead of returning null makes a renamed control fail the test with its name
        // rather than crash on a null pointer.
        T* control = pantalla->findChild<T*>(QLatin1String(nombre));
        if (!control) throw std::runtime_error(std::string("no control ") + nombre);
        return control;
    }

    void pulso(const char* boton) {
        hijo<QPushButton>(boton)->click();
        // Lets slots and focus changes queued by the click run before the test asserts on their
        // effects.
        QApplication::processEvents();
    }

    // Picks the first entry whose text starts with the prefix, so "00" selects an entry such as
    // "00-Original"; throws when no entry matches.
    void elijo(const char* lista, const char* inicio) {
        QComboBox* combo = hijo<QComboBox>(lista);
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(QLatin1String(inicio))) return combo->setCurrentIndex(i);
        throw std::runtime_error(std::string("no entry ") + inicio);
    }

    void tecleo(const char* campo, const char* texto) {
        QLineEdit* edit = hijo<QLineEdit>(campo);
        edit->setFocus();
        edit->clear();
        // Typed as key events, not set with setText, so the field's key filter and its
        // move-on-when-full behaviour run as they would for a user.
        QTest::keyClicks(edit, QString::fromUtf8(texto));
        QApplication::processEvents();
    }

    bool habilitado(const char* accion) const { return principal->accion(QLatin1String(accion))->isEnabled(); }
    QString conFoco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Text of the grid's current cell; the tests compare it with the year of the declaration they
    // expect to be selected.
    QString filaActual() const { return hijo<QTableView>("grdCabeceras")->currentIndex().data().toString(); }
};

// With no stored headers only adding is offered: no period is active, the processes menu stays
// off, and the data frame is locked.
TEST_F(FrmSelPeriodoTest, WithoutDeclarationsNothingIsOpen) {
    abro();
    EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Datos de la Declaración Jurada - C.U.I.T. 30-50001091-2"));
    EXPECT_TRUE(ctx.PeriodoActivo.isEmpty());
    EXPECT_FALSE(habilitado("mProcesos"));
    EXPECT_TRUE(hijo<QPushButton>("BtnAgregar")->isVisible());
    for (const char* oculto : {"BtnEliminar", "BtnCopiar", "BtnAceptar", "BtnSalir"}) {
        SCOPED_TRACE(oculto);
        EXPECT_FALSE(hijo<QPushButton>(oculto)->isVisible());
    }
    EXPECT_FALSE(hijo<QWidget>("fraDatos")->isEnabled());
}

// Adds two declarations in turn; each add must open the new one, update the context and status
// bar, and enable only the menu entries of its kind, kind 1 and kind 3 turning on opposite pairs.
TEST_F(FrmSelPeriodoTest, AddingADeclarationOpensIt) {
    struct Caso {
        const char* anio;
        const char* tipo;
        std::vector<std::pair<const char*, bool>> menu;
    };
    const std::vector<Caso> casos{
        {"2004", "1", {{"DecJurPartSocyFondo", true}, {"mDEcJurGenerarPartSoc", true}, {"mGenFun", false},
                       {"mDecJurProcesosFundacion", false}}},
        {"2003", "3", {{"DecJurPartSocyFondo", false}, {"mDEcJurGenerarPartSoc", false}, {"mGenFun", true},
                       {"mDecJurProcesosFundacion", true}}},
    };
    abro();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        pulso("BtnAgregar");
        ASSERT_EQ(pantalla->modo(), FrmSelPeriodo::Modo::Agregando);
        EXPECT_FALSE(habilitado("mProcesos"));
        tecleo("txtAnio", caso.anio);
        elijo("cmbSecuencia", "00");
        // The later check expects marca "N" once Option4 has been clicked.
        hijo<QRadioButton>("Option4")->click();
        tecleo("txtPatNeto", "150000");
        elijo("Combo1", caso.tipo);
        pulso("BtnAceptar");

        // An empty recorder means no refusal appeared; if one did, its text is printed with the
        // failure.
        EXPECT_TRUE(mensajes.boxes.isEmpty()) << mensajes.lastText().toStdString();
        EXPECT_EQ(pantalla->modo(), FrmSelPeriodo::Modo::Navegando);
        EXPECT_EQ(filaActual(), QLatin1String(caso.anio));
        EXPECT_EQ(ctx.PeriodoActivo, QLatin1String(caso.anio));
        EXPECT_EQ(ctx.SecuenciaActiva, QStringLiteral("00"));
        EXPECT_EQ(ctx.TipoInformeActivo, QLatin1String(caso.tipo));
        EXPECT_EQ(ctx.MarcaSociedadActiva, QStringLiteral("N"));
        EXPECT_EQ(ctx.PatrimonioNetoActivo, QStringLiteral("150000"));
        EXPECT_TRUE(principal->textoEstado().endsWith(QStringLiteral("/ PERIODO : ") + QLatin1String(caso.anio)))
            << principal->textoEstado().toStdString();
        EXPECT_TRUE(habilitado("mProcesos"));
        for (const auto& [accion, esperado] : caso.menu) {
            SCOPED_TRACE(accion);
            EXPECT_EQ(habilitado(accion), esperado);
        }
        EXPECT_FALSE(hijo<QPushButton>("BtnAceptar")->isVisible());
        EXPECT_TRUE(hijo<QPushButton>("BtnEliminar")->isVisible());
    }
    // Both adds were stored as separate headers because their years differ.
    EXPECT_EQ(LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit).size(), 2);
}

// Each refusal must show exactly one error box with its own title and leave focus on the field to
// correct, with the screen still adding; since nothing was accepted, no period opens and no header
// is stored.
TEST_F(FrmSelPeriodoTest, RefusalsShowTheirMessageAndFocusTheField) {
    struct Caso {
        const char* anio;
        const char* secuencia;  // nullptr: none chosen
        const char* patrimonio;
        const char* mensaje;
        const char* titulo;
        const char* foco;
    };
    const std::vector<Caso> casos{
        {"1949", "00", "100", "El Año del período es erroneo.", "ERROR", "txtAnio"},
        {"2003", nullptr, "100", "La Secuencia debe ser indicada.", "ERROR", "cmbSecuencia"},
        {"2003", "00", "", "Debe ingresar el importe", "ERROR!!!", "txtPatNeto"},
        {"2003", "01", "100", "No puede generar una presentación RECTIFICATIVA porque no existe una ORIGINAL.", "ERROR",
         "txtAnio"},
    };
    abro();
    pulso("BtnAgregar");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        tecleo("txtAnio", caso.anio);
        if (caso.secuencia)
            elijo("cmbSecuencia", caso.secuencia);
        else
            hijo<QComboBox>("cmbSecuencia")->setCurrentIndex(-1);
        tecleo("txtPatNeto", caso.patrimonio);
        elijo("Combo1", "1");
        // Cleared before each attempt so the size check counts only this case's box.
        mensajes.boxes.clear();
        pulso("BtnAceptar");

        ASSERT_EQ(mensajes.boxes.size(), 1);
        EXPECT_EQ(mensajes.lastText(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(mensajes.lastTitle(), QLatin1String(caso.titulo));
        EXPECT_EQ(mensajes.boxes.last().icono, shell::Icono::Error);
        EXPECT_EQ(conFoco(), QLatin1String(caso.foco));
        EXPECT_EQ(pantalla->modo(), FrmSelPeriodo::Modo::Agregando);
    }
    EXPECT_TRUE(ctx.PeriodoActivo.isEmpty());
    EXPECT_FALSE(TieneCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit));
}

// Types into a field, checks what the key filter kept and where focus went, then leaves the field
// to trigger its normalisation. For example "-12-a3" keeps "-123" because the second minus and the
// letter are refused, "007" becomes "7" on leaving, and a twelve-digit amount fills the field and
// moves focus to Combo1.
TEST_F(FrmSelPeriodoTest, FieldsFilterKeysAndMoveOnWhenFull) {
    struct Caso {
        const char* campo;
        const char* tecleado;
        const char* queda;
        const char* alSalir;  // the text once the field is left
        const char* foco;     // where the focus is after typing
    };
    const std::vector<Caso> casos{
        {"txtAnio", "2a0.0-4", "2004", "2004", "cmbSecuencia"},
        {"txtPatNeto", "-12-a3", "-123", "-123", "txtPatNeto"},
        {"txtPatNeto", "007", "007", "7", "txtPatNeto"},
        {"txtPatNeto", "-", "-", "0", "txtPatNeto"},
        {"txtPatNeto", "123456789012", "123456789012", "123456789012", "Combo1"},
    };
    abro();
    pulso("BtnAgregar");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.tecleado);
        tecleo(caso.campo, caso.tecleado);
        EXPECT_EQ(hijo<QLineEdit>(caso.campo)->text().toStdString(), caso.queda);
        EXPECT_EQ(conFoco().toStdString(), caso.foco);
        // Focus goes to Combo1 and not to BtnSalir, because leaving towards cancel skips the year
        // check, as the next test shows.
        hijo<QComboBox>("Combo1")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(hijo<QLineEdit>(caso.campo)->text().toStdString(), caso.alSalir);
    }
    // A minus goes only in front of an empty or wholly selected amount.
    tecleo("txtPatNeto", "123");
    QLineEdit* patrimonio = hijo<QLineEdit>("txtPatNeto");
    QTest::keyClick(patrimonio, Qt::Key_Home);
    QTest::keyClick(patrimonio, '-');
    EXPECT_EQ(patrimonio->text(), QStringLiteral("123"));
    // With the whole text selected, the minus replaces it, leaving only the sign.
    patrimonio->selectAll();
    QTest::keyClick(patrimonio, '-');
    EXPECT_EQ(patrimonio->text(), QStringLiteral("-"));
}

// A two-digit year may be abandoned towards BtnSalir silently, but moving to another field shows
// the four-digit message and returns focus to txtAnio.
TEST_F(FrmSelPeriodoTest, LeavingAShortYearIsRefusedExceptTowardsCancel) {
    abro();
    pulso("BtnAgregar");
    tecleo("txtAnio", "20");
    hijo<QPushButton>("BtnSalir")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(mensajes.boxes.isEmpty());

    // Retyped because the first attempt left focus on BtnSalir, and tecleo puts focus back on
    // txtAnio.
    tecleo("txtAnio", "20");
    hijo<QLineEdit>("txtPatNeto")->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("Debe ingresar los cuatro dígitos del año."));
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(conFoco(), QStringLiteral("txtAnio"));
}

// Seeds two original kind-1 headers, each with one row in all five detail tables, then opens the
// screen, which starts on the 2003 row.
struct EliminacionTest : FrmSelPeriodoTest {
    void SetUp() override {
        FrmSelPeriodoTest::SetUp();
        for (int periodo : {2003, 2004}) {
            cabecera(periodo, "00", "1");
            for (const char* tabla : {"Titulares", "Directores", "DatosGlobal", "Fondo", "FonInvTitulares"})
                detalle(tabla, periodo);
        }
        abro();
    }
};

TEST_F(EliminacionTest, AnsweredNoDeletesNothing) {
    ASSERT_EQ(ctx.PeriodoActivo, QStringLiteral("2003"));
    // Scripts the answer to the next question box so the confirmation returns at once.
    mensajes.answerNext(shell::Respuesta::No);
    pulso("BtnEliminar");
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(mensajes.boxes.last().icono, shell::Icono::Pregunta);
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("¿Confirma Eliminar la información correspondiente \nal Período 2003 "
                                                  "Presentación 00\nde la CUIT 30500010912?"));
    EXPECT_EQ(LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit).size(), 2);
    EXPECT_EQ(filas("Titulares", 2003), 1);
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2003"));
    EXPECT_TRUE(hijo<QPushButton>("BtnAgregar")->isVisible());
    EXPECT_TRUE(hijo<QPushButton>("BtnCopiar")->isVisible());
}

// Confirming removes the header and that period's rows in all five detail tables, leaving the
// other period intact, then opens the remaining row; deleting that one too brings back the empty
// state of the first test.
TEST_F(EliminacionTest, AnsweredYesDeletesTheDeclarationWithItsDetail) {
    mensajes.answerNext(shell::Respuesta::Si);
    pulso("BtnEliminar");
    const QList<CabeceraGuardada> quedan = LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit);
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_EQ(quedan[0].periodo, 2004);
    for (const char* tabla : {"Titulares", "Directores", "DatosGlobal", "Fondo", "FonInvTitulares"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(filas(tabla, 2003), 0);
        EXPECT_EQ(filas(tabla, 2004), 1);
    }
    EXPECT_EQ(filaActual(), QStringLiteral("2004"));
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2004"));
    EXPECT_TRUE(habilitado("mProcesos"));

    mensajes.answerNext(shell::Respuesta::Si);
    pulso("BtnEliminar");
    EXPECT_FALSE(TieneCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit));
    EXPECT_TRUE(ctx.PeriodoActivo.isEmpty());
    EXPECT_FALSE(habilitado("mProcesos"));
    // With nothing open, the status text ends at the label with no year after it.
    EXPECT_TRUE(principal->textoEstado().endsWith(QStringLiteral("/ PERIODO : ")));
    EXPECT_FALSE(hijo<QPushButton>("BtnEliminar")->isVisible());
    EXPECT_TRUE(hijo<QPushButton>("BtnAgregar")->isVisible());
}

// A generation stamps its date on the header; the grid shows it as soon as the command ends,
// with no window activation (some window managers never send one).
TEST_F(FrmSelPeriodoTest, TheGridShowsTheGenerationDateWhenTheCommandEnds) {
    cabecera(2003, "00", "1");
    cabecera(2004, "00", "1");
    abro();
    auto* grilla = hijo<QTableView>("grdCabeceras");
    const auto fechaDe = [&](int fila) { return grilla->model()->index(fila, ModeloCabeceras::FechaGenera).data().toString(); };
    // Row 1 is chosen so that keeping the current row is not satisfied trivially by the first row.
    grilla->setCurrentIndex(grilla->model()->index(1, 0));
    const QString abierta = ctx.PeriodoActivo;
    const int fila = grilla->currentIndex().row();
    // The command registered behind the menu action stamps a generation date on the open period's
    // header directly; the grid must pick it up once the command returns.
    principal->registroComando(QStringLiteral("mDEcJurGenerarPartSoc"), [&] {
        ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Cabecera SET FechaGeneracion = '13122026' "
                                                 "WHERE CUIT = ?1 AND PeriodoInformado = ?2"),
                                  {ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()});
    });
    QAction* generar = principal->accion(QStringLiteral("mDEcJurGenerarPartSoc"));
    // Enabled by hand so the trigger runs whatever state the menu left the action in.
    generar->setEnabled(true);
    generar->trigger();
    // The stored day-month-year digits are displayed with slashes.
    EXPECT_EQ(fechaDe(fila), QStringLiteral("13/12/2026"));
    EXPECT_EQ(grilla->currentIndex().row(), fila) << "the open declaration stays the current row";
    EXPECT_EQ(ctx.PeriodoActivo, abierta);
}

// One original kind-1 header with a single Titulares row, opened before each copy test.
struct CopiaDesdeSeleccionTest : FrmSelPeriodoTest {
    void SetUp() override {
        FrmSelPeriodoTest::SetUp();
        cabecera(2003, "00", "1");
        detalle("Titulares", 2003);
        abro();
    }

    // Clicking BtnCopiar should leave a copy screen reachable through copia(); throws if it did
    // not open.
    FrmCopiarDeclaracion* abroCopia() {
        pulso("BtnCopiar");
        FrmCopiarDeclaracion* copia = pantalla->copia();
        if (!copia) throw std::runtime_error("the copy screen did not open");
        return copia;
    }
};

// While copying, the selection screen is hidden and BtnCopiar disabled; confirming a destination
// year copies the header and its Titulares row, closes the copy screen, shows the selection screen
// again and opens the new declaration.
TEST_F(CopiaDesdeSeleccionTest, ACopyToTheNextYearBecomesTheOpenDeclaration) {
    FrmCopiarDeclaracion* copia = abroCopia();
    EXPECT_TRUE(copia->isVisible());
    EXPECT_TRUE(pantalla->isHidden());
    EXPECT_FALSE(hijo<QPushButton>("BtnCopiar")->isEnabled());
    QLineEdit* destino = copia->findChild<QLineEdit*>(QStringLiteral("TxtAnioDestino"));
    ASSERT_NE(destino, nullptr);
    QTest::keyClicks(destino, QStringLiteral("2004"));
    copia->findChild<QPushButton*>(QStringLiteral("BtnSi"))->click();
    QApplication::processEvents();

    EXPECT_TRUE(mensajes.boxes.isEmpty()) << mensajes.lastText().toStdString();
    EXPECT_EQ(pantalla->copia(), nullptr);
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_TRUE(hijo<QPushButton>("BtnCopiar")->isEnabled());
    EXPECT_EQ(filaActual(), QStringLiteral("2004"));
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2004"));
    EXPECT_EQ(ctx.SecuenciaActiva, QStringLiteral("00"));
    EXPECT_EQ(filas("Titulares", 2004), 1);
    EXPECT_TRUE(principal->textoEstado().endsWith(QStringLiteral("/ PERIODO : 2004")));
}

// BtnNo closes the copy screen without writing anything, and the declaration that was open stays
// open.
TEST_F(CopiaDesdeSeleccionTest, CancellingTheCopyKeepsTheOpenDeclaration) {
    FrmCopiarDeclaracion* copia = abroCopia();
    copia->findChild<QPushButton*>(QStringLiteral("BtnNo"))->click();
    QApplication::processEvents();
    EXPECT_EQ(pantalla->copia(), nullptr);
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_TRUE(hijo<QPushButton>("BtnCopiar")->isEnabled());
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2003"));
    EXPECT_EQ(LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit).size(), 1);
}

// Display only: the generation date as a person writes it (empty when never generated) and the kind by its name.
TEST_F(FrmSelPeriodoTest, TheGridShowsDatesAndKindNames) {
    cabecera(2022, "00", "1");
    cabecera(2023, "00", "3");
    // Only the 2022 header is stamped, so the 2023 row shows how a never-generated date is
    // displayed.
    ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Cabecera SET FechaGeneracion = '13122026' WHERE PeriodoInformado = 2022"));
    abro();
    const QAbstractItemModel* modelo = hijo<QTableView>("grdCabeceras")->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    const auto celda = [&](int fila, int columna) { return modelo->index(fila, columna).data().toString(); };
    EXPECT_EQ(celda(0, ModeloCabeceras::FechaGenera), QStringLiteral("13/12/2026"));
    EXPECT_EQ(celda(1, ModeloCabeceras::FechaGenera), QString());
    EXPECT_TRUE(celda(0, ModeloCabeceras::TipoInforme).startsWith(QStringLiteral("1-Participaciones Societarias")))
        << celda(0, ModeloCabeceras::TipoInforme).toStdString();
    EXPECT_TRUE(celda(1, ModeloCabeceras::TipoInforme).startsWith(QStringLiteral("3-Fundaciones")))
        << celda(1, ModeloCabeceras::TipoInforme).toStdString();
    // The database keeps the raw digits; the slashes exist only in the grid.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT FechaGeneracion FROM Cabecera WHERE PeriodoInformado = 2022"))
                  .toString(),
              QStringLiteral("13122026"));
}

}  // namespace
