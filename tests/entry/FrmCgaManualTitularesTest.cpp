/*
 * Drives the holders' manual-entry screen through its fixture by clicking buttons, typing into
 * named controls and choosing combo items, then checks which widgets are shown, the current mode,
 * the recorded message boxes and the rows stored in Titulares. The two helpers fill and add a
 * whole natural-person record along the same Agregar, fill and Si path a user takes, so most tests
 * build their rows that way. Each test calls open() before it touches the screen. Replies to
 * questions are queued with answerNext before the click that asks. Some tests change the databases
 * directly, before or after open(), to set up shared Edit values, missing tables or a generated
 * header.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "entry/AvisoGenerada.h"
#include "entry/CicloCarga.h"
#include "entry/ui/FrmCgaManualTitulares.h"
#include "shell/Textos.h"
#include "PantallaTest.h"

namespace {

// The fixture adds two helpers over the generic screen fixture: one fills the edit area and the
// other runs a whole add.
struct FrmCgaManualTitularesTest : PantallaTest<FrmCgaManualTitulares> {
    // Assumes the edit area is already in add or modify mode. It fills every field the accept
    // checks for a natural person, and only the name and document vary, so callers can make rows
    // distinct or make them collide on the document. Each amount is typed as plain digits.
    void fillNaturalPerson(const QString& name, const QString& dni) {
        find<QRadioButton>("Option1")->click();
        type("txtApyNom", name);
        type("TxtCalle", QStringLiteral("Corrientes"));
        type("TxtNumero", QStringLiteral("1234"));
        choose("CmbProv", 0, 2);
        type("TxtCodPost", QStringLiteral("1043"));
        type("TxtLocal", QStringLiteral("Caba"));
        choose("cmbtipodoc", 96, 2);
        type("txtNroDoc", dni);
        type("txtcantaccio", QStringLiteral("100"));
        type("TxtValor", QStringLiteral("1000"));
        type("txtpat", QStringLiteral("1500"));
        type("txtacre", QStringLiteral("0"));
    }

    // Runs one full add and never checks its messages, so a refused accept leaves the screen in
    // Alta. The duplicate test relies on this and then clicks BtnNo itself.
    void addRow(const QString& name, const QString& dni) {
        QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
        fillNaturalPerson(name, dni);
        QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    }
};

// With no rows only add and exit are offered, and the grid and edit frame are disabled. Label8
// shows 2023, the period the direct inserts in other tests also use.
TEST_F(FrmCgaManualTitularesTest, EmptyDeclarationOffersOnlyAddAndExit) {
    open();
    EXPECT_EQ(screen->windowTitle(),
              QStringLiteral("Participaciones Societarias - CARGA MANUAL DE DATOS para Personas TITULARES."));
    EXPECT_TRUE(shown("BtnAgregar"));
    EXPECT_TRUE(shown("BtnSale"));
    EXPECT_FALSE(shown("BtnModificar"));
    EXPECT_FALSE(shown("BtnEliminar"));
    EXPECT_FALSE(shown("BtnSi"));
    EXPECT_FALSE(screen->grilla()->isEnabled());
    EXPECT_FALSE(screen->marco()->isEnabled());
    EXPECT_EQ(find<QLabel>("Label8")->text(), QStringLiteral("2023"));
}

// Walks one row through add, modify and delete. The name holds a single quote and double quotes,
// and it must come back exactly as typed, only upper-cased.
TEST_F(FrmCgaManualTitularesTest, AddModifyAndDeleteCycle) {
    open();
    QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - ALTA"));
    EXPECT_FALSE(shown("BtnSale"));
    EXPECT_FALSE(button("BtnAgregar")->isEnabled());
    EXPECT_TRUE(shown("BtnSi"));
    EXPECT_TRUE(shown("BtnNo"));
    fillNaturalPerson(QStringLiteral("O'Brien \"Juan\""), QStringLiteral("20123456"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    // Printing the last message text makes a refused accept explain itself, instead of failing
    // later on a stored value.
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
    EXPECT_EQ(stored("SELECT ApellidoyNombre FROM Titulares WHERE Edit = 1").toString(),
              QStringLiteral("O'BRIEN \"JUAN\""));
    EXPECT_TRUE(shown("BtnModificar"));
    EXPECT_TRUE(shown("BtnEliminar"));
    EXPECT_TRUE(screen->grilla()->isEnabled());

    QTest::mouseClick(button("BtnModificar"), Qt::LeftButton);
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - MODIFICACION"));
    EXPECT_FALSE(shown("BtnAgregar"));
    // Modify loads the stored values back into the fields, so the typed "Caba" reappears
    // upper-cased.
    EXPECT_EQ(find<QLineEdit>("TxtLocal")->text(), QStringLiteral("CABA"));
    type("TxtLocal", QStringLiteral("Palermo"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT Localidad FROM Titulares WHERE Edit = 1").toString(), QStringLiteral("PALERMO"));
    // Modify updates in place, so the table still holds one row.
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 1);

    // Answering No to the delete question leaves the row and the mode as they were and returns
    // focus to Agregar.
    messages.answerNext(shell::Respuesta::No);
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("¿Confirma eliminar el informado seleccionado?"));
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 1);
    EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
    EXPECT_EQ(screen->focusWidget(), button("BtnAgregar"));

    // A second row is added so that a confirmed delete removes one of two, after which focus again
    // lands on Agregar.
    addRow(QStringLiteral("Otro"), QStringLiteral("20123457"));
    messages.answerNext(shell::Respuesta::Si);
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 1);
    EXPECT_EQ(screen->focusWidget(), button("BtnAgregar"));

    // Deleting the last row returns the screen to its empty state, where Modificar is hidden.
    messages.answerNext(shell::Respuesta::Si);
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 0);
    EXPECT_FALSE(shown("BtnModificar"));
}

// Imported or copied rows may share an Edit: the edit area, modify and delete follow the grid's row.
TEST_F(FrmCgaManualTitularesTest, RowsSharingAnEditAreShownModifiedAndDeletedOneByOne) {
    open();
    addRow(QStringLiteral("Uno"), QStringLiteral("10000001"));
    addRow(QStringLiteral("Dos"), QStringLiteral("10000002"));
    // Forces both rows onto Edit 1 behind the screen's back. Inicializo_Cga then reloads the grid,
    // so two rows now share that key.
    ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Titulares SET Edit = 1"));
    screen->Inicializo_Cga();

    // Selecting row 1 must fill the edit area from that very row, not from the first row that
    // carries the same Edit.
    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    EXPECT_EQ(find<QLineEdit>("txtApyNom")->text(), QStringLiteral("DOS"));
    EXPECT_EQ(find<QLineEdit>("txtNroDoc")->text(), QStringLiteral("10000002"));

    QTest::mouseClick(button("BtnModificar"), Qt::LeftButton);
    type("TxtLocal", QStringLiteral("Palermo"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // Reading in rowid order shows that only DOS changed, while UNO keeps CABA.
    EXPECT_EQ(stored("SELECT group_concat(ApellidoyNombre || ':' || Localidad) FROM Titulares ORDER BY rowid")
                  .toString(),
              QStringLiteral("UNO:CABA,DOS:PALERMO"));

    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    messages.answerNext(shell::Respuesta::Si);
    // With both rows on Edit 1, the delete removes only the selected DOS.
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT group_concat(ApellidoyNombre) FROM Titulares").toString(), QStringLiteral("UNO"));
}

TEST_F(FrmCgaManualTitularesTest, LoadingErrorsAreReportedUnderTheApplicationsTitle) {
    ctx.BaseReferencia.run(QStringLiteral("DROP TABLE TblTipoDoc"));  // the lists
    ctx.BaseDeclaraciones.run(QStringLiteral("DROP TABLE Titulares"));  // the grid
    open();
    // One box is expected for each failed load. Each box must have no icon, the application title
    // and the same error prefix.
    ASSERT_EQ(messages.boxes.size(), 2);
    for (const MessageRecorder::Box& box : messages.boxes) {
        // Tags any failure with that box's text, so the two boxes can be told apart.
        SCOPED_TRACE(box.texto.toStdString());
        EXPECT_EQ(box.icono, shell::Icono::Ninguno);
        EXPECT_EQ(box.titulo, Textos::tituloAplicacion());
        EXPECT_TRUE(box.texto.startsWith(QStringLiteral("Ocurrió el siguiente error ")));
    }
}

// An accept refused for a missing name stays in Alta, puts focus on the name and keeps the other
// typed values. The user fixes that one field and accepts again, which stores the row.
TEST_F(FrmCgaManualTitularesTest, FailedAcceptKeepsModeAndTypedValues) {
    open();
    QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
    fillNaturalPerson(QString(), QStringLiteral("20123456"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("El Apellido y Nombre o Denominación del informado deben ser ingresados."));
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtApyNom"));
    EXPECT_EQ(find<QLineEdit>("TxtCalle")->text(), QStringLiteral("Corrientes"));
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 0);

    type("txtApyNom", QStringLiteral("Perez"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 1);
}

// Traces the Edit numbers. Uno gets 1 and Dos gets 2. After Dos is deleted the maximum drops to 1,
// and Tres then receives 2, so a freed top number is reused.
TEST_F(FrmCgaManualTitularesTest, DeletingTheHighestEditFreesItAndDuplicatesAreRefused) {
    open();
    addRow(QStringLiteral("Uno"), QStringLiteral("10000001"));
    addRow(QStringLiteral("Dos"), QStringLiteral("10000002"));
    ASSERT_EQ(stored("SELECT max(Edit) FROM Titulares").toInt(), 2);

    // Same document as Dos. The refusal has its own title and leaves the screen in Alta, so BtnNo
    // cancels the add.
    addRow(QStringLiteral("Repetido"), QStringLiteral("10000002"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral(" ERROR!!! "));
    QTest::mouseClick(button("BtnNo"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 2);

    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));  // ordered by document: "Dos"
    messages.answerNext(shell::Respuesta::Si);
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT max(Edit) FROM Titulares").toInt(), 1);
    addRow(QStringLiteral("Tres"), QStringLiteral("10000003"));
    EXPECT_EQ(stored("SELECT Edit FROM Titulares WHERE ApellidoyNombre = 'TRES'").toInt(), 2);
}

// A hidden amount is emptied only by an accept that got past the field checks.
TEST_F(FrmCgaManualTitularesTest, HiddenAmountIsKeptByARefusedAccept) {
    open();
    QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
    fillNaturalPerson(QString(), QStringLiteral("20123456"));  // no name: refused at step 3
    find<QRadioButton>("Option2")->click();
    // The code item and the entity are chosen so that entity 43 hides the shares field, while 19
    // shows it again.
    choose("CmbCodCara", 1, 2);
    choose("CmbEntidad", 43, 3);  // percentage only: the typed shares are hidden
    ASSERT_TRUE(find<QLineEdit>("txtcantaccio")->isHidden());
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    ASSERT_EQ(messages.boxes.size(), 1);
    // The refusal at the name check came before the emptying step, so the hidden 100 survives.
    EXPECT_EQ(find<QLineEdit>("txtcantaccio")->text(), QStringLiteral("100"));

    choose("CmbEntidad", 19, 3);  // back to shares only: the value is still there
    EXPECT_FALSE(find<QLineEdit>("txtcantaccio")->isHidden());
    EXPECT_EQ(find<QLineEdit>("txtcantaccio")->text(), QStringLiteral("100"));

    // The name is now set and the percentage is 0, so the accept gets past the name check and
    // empties the hidden shares before it refuses.
    choose("CmbEntidad", 43, 3);
    type("txtApyNom", QStringLiteral("Perez"));
    type("TxtPorcPart", QStringLiteral("0"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);  // refused at the percentage, after the emptying
    ASSERT_EQ(messages.boxes.size(), 2);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Debe ingresar datos en PORCENTAJE de PARTICIPACION."));
    EXPECT_TRUE(find<QLineEdit>("txtcantaccio")->text().isEmpty());
}

// Option2 shows CmbCodCara and lets CmbEntidad switch between the shares field and the percentage
// field. Option1 hides CmbCodCara and shows the shares again.
TEST_F(FrmCgaManualTitularesTest, LegalPersonKindDecidesTheAmountFields) {
    open();
    QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
    find<QRadioButton>("Option2")->click();
    EXPECT_FALSE(find<QComboBox>("CmbCodCara")->isHidden());
    choose("CmbCodCara", 1, 2);
    choose("CmbEntidad", 19, 3);
    EXPECT_FALSE(find<QLineEdit>("txtcantaccio")->isHidden());
    EXPECT_TRUE(find<QLineEdit>("TxtPorcPart")->isHidden());
    choose("CmbEntidad", 43, 3);
    EXPECT_TRUE(find<QLineEdit>("txtcantaccio")->isHidden());
    EXPECT_FALSE(find<QLineEdit>("TxtPorcPart")->isHidden());
    find<QRadioButton>("Option1")->click();
    EXPECT_TRUE(find<QComboBox>("CmbCodCara")->isHidden());
    EXPECT_FALSE(find<QLineEdit>("txtcantaccio")->isHidden());

    // The document type also decides what is shown: type 80 hides the number, and type 94 shows
    // both the country and the number.
    choose("cmbtipodoc", 80, 2);
    EXPECT_TRUE(find<QLineEdit>("txtNroDoc")->isHidden());
    choose("cmbtipodoc", 94, 2);
    EXPECT_FALSE(find<QLineEdit>("txtpais")->isHidden());
    EXPECT_FALSE(find<QLineEdit>("txtNroDoc")->isHidden());
}

// The grid is ordered by document: the row just saved stays current and in view wherever it lands.
TEST_F(FrmCgaManualTitularesTest, TheSavedRowStaysSelectedWhereverTheOrderPutsIt) {
    open();
    addRow(QStringLiteral("Uno"), QStringLiteral("10000001"));
    addRow(QStringLiteral("Tres"), QStringLiteral("30000003"));
    QTableView* grilla = screen->grilla();
    // Reads the name from the screen's own current row, so it must agree with the grid's index.
    const auto actual = [&] { return screen->filaActual().texto(QStringLiteral("ApellidoyNombre")); };
    EXPECT_EQ(grilla->currentIndex().row(), 1);
    EXPECT_EQ(actual(), QStringLiteral("TRES"));

    // Changing Uno's document from 10000001 to 40000004 moves it after Tres (30000003), from row 0
    // to row 1.
    grilla->setCurrentIndex(grilla->model()->index(0, 0));
    QTest::mouseClick(button("BtnModificar"), Qt::LeftButton);
    type("txtNroDoc", QStringLiteral("40000004"));
    QTest::mouseClick(button("BtnSi"), Qt::LeftButton);
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    EXPECT_EQ(grilla->currentIndex().row(), 1);
    EXPECT_EQ(actual(), QStringLiteral("UNO"));
    EXPECT_EQ(find<QLineEdit>("txtApyNom")->text(), QStringLiteral("UNO"));
    // The current row's rectangle must overlap the viewport, which means the grid scrolled it into
    // view.
    EXPECT_TRUE(grilla->viewport()->rect().intersects(grilla->visualRect(grilla->currentIndex())));
}

// While browsing, Esc and the close box both leave without asking. During an add both ask the
// CONFIRMAR question, and a No keeps the mode and the typed text.
TEST_F(FrmCgaManualTitularesTest, CloseBoxAndEscLeaveWhileBrowsingAndAskWhileAdding) {
    open();
    // The Esc goes to the focused widget when there is one, because that is where a real key press
    // would land.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible()) << "Esc while browsing leaves as Salir does";
    open();
    EXPECT_TRUE(screen->close()) << "the close box while browsing leaves as Salir does";
    EXPECT_TRUE(messages.boxes.isEmpty());

    open();
    QTest::mouseClick(button("BtnAgregar"), Qt::LeftButton);
    fillNaturalPerson(QStringLiteral("Nuevo"), QStringLiteral("20123456"));
    QLineEdit* nombre = find<QLineEdit>("txtApyNom");
    nombre->setFocus();
    messages.answerNext(shell::Respuesta::No);
    QTest::keyClick(nombre, Qt::Key_Escape);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(messages.lastText(), PreguntaCierre());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(nombre->text(), QStringLiteral("Nuevo"));

    messages.answerNext(shell::Respuesta::No);
    // With a No answer, close() returns false and the window stays open.
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(messages.boxes.size(), 2);
    EXPECT_TRUE(screen->isVisible());

    messages.answerNext(shell::Respuesta::Si);
    // With a Si answer the screen closes, and nothing that was typed is stored.
    EXPECT_TRUE(screen->close());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 0);
}

// A period whose presentation was generated: one information box in the run, whatever is changed.
TEST_F(FrmCgaManualTitularesTest, ChangingAGeneratedDeclarationWarnsOncePerRun) {
    // Resets the once-per-run flag so an earlier test cannot have used up the warning. The reset
    // at the end does the same for later tests.
    OlvidoAvisoGenerada();
    // The header starts with FechaGeneracion '00000000', and the first add raises no box. Once
    // that field is changed to '13122026', the next change warns.
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, "
                                             "FechaGeneracion) VALUES (?1, 2023, '00', '1', '00000000')"),
                              {ctx.InformanteCuit});
    open();
    addRow(QStringLiteral("Uno"), QStringLiteral("10000001"));
    EXPECT_TRUE(messages.boxes.isEmpty()) << "not generated yet";

    ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Cabecera SET FechaGeneracion = '13122026'"));
    addRow(QStringLiteral("Dos"), QStringLiteral("10000002"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes[0].icono, shell::Icono::Informacion);
    EXPECT_EQ(messages.lastText(), TextoDeclaracionGenerada(QStringLiteral("2023")));
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 2) << "the warning does not block";
    addRow(QStringLiteral("Tres"), QStringLiteral("10000003"));
    EXPECT_EQ(messages.boxes.size(), 1) << "once per run";

    // After another reset, a confirmed delete raises the same warning, so deletions warn as well
    // as adds.
    OlvidoAvisoGenerada();  // a new run
    messages.answerNext(shell::Respuesta::Si);
    QTest::mouseClick(button("BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM Titulares").toInt(), 2);
    EXPECT_EQ(messages.lastText(), TextoDeclaracionGenerada(QStringLiteral("2023")));
    OlvidoAvisoGenerada();
}

}  // namespace
