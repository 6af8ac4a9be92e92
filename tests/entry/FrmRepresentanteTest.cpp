/*
 * Drives the representatives entry screen the way a user would: it types into named widgets,
 * clicks named buttons, and reads back both the widgets and the Directores rows the screen stores.
 * A fixed clock is installed through the shell seam before each test, so every check against today
 * compares with 15/09/2023. The fill and add helpers build on each other: fill sets every field an
 * ALTA asks for, and add opens an ALTA, fills it and accepts it. Message boxes are recorded
 * instead of shown, so tests read their titles and texts and queue answers for the boxes that ask.
 */
#include <QAction>
#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "entry/ui/Control_CUIT.h"
#include "entry/ui/FechaCtl.h"
#include "entry/ui/FrmRepresentante.h"
#include "shell/Seams.h"
#include "shell/ui/Vesk7316Menu.h"
#include "PantallaTest.h"

namespace {

// Clock whose today is whatever dia holds, which gives the screen's not-later-than-today check a
// known boundary.
struct RelojFijo : shell::Reloj {
    QDate dia;
    QDate hoy() const override { return dia; }
};

struct FrmRepresentanteTest : PantallaTest<FrmRepresentante> {
    RelojFijo reloj;

    void SetUp() override {
        // With today fixed at 15/09/2023, 16/09/2023 is the first date refused as later than
        // today; RefusalKeepsTheModeAndFocusesTheField relies on that.
        reloj.dia = QDate(2023, 9, 15);
        // Installed before the base SetUp, so the seam already answers with the fixed day when the
        // screen fixture starts.
        shell::Seams::setReloj(&reloj);
        PantallaTest::SetUp();
    }
    // Reset to null because reloj is a member of this fixture and is destroyed with it, and a
    // later test must not reach it through the seam.
    void TearDown() override { shell::Seams::setReloj(nullptr); }

    // Fills every field an ALTA needs. The number goes to the CUIT control for document types 80,
    // 86 and 87, and to the plain number field for any other type, matching whichever of the two
    // the screen shows.
    void fill(const QString& name, int docType, const QString& number, const QString& date) {
        type("txtApynom", name);
        type("TxtCalle", QStringLiteral("Florida"));
        type("TxtNumero", QStringLiteral("100"));
        choose("CmbProv", 0, 2);
        type("TxtCodPost", QStringLiteral("1005"));
        type("TxtLocal", QStringLiteral("Caba"));
        choose("cmbDocumento", docType, 2);
        if (docType == 80 || docType == 86 || docType == 87) find<Control_CUIT>("txtCUIT")->setText(number);
        else type("txtNrodoc", number);
        choose("cmbCodCara", 1, 1);
        find<FechaCtl>("txtfecha")->setText(date);
    }

    // One complete ALTA with a fixed address and document type 96. The default date is earlier
    // than the fixed today, so it passes the date check.
    void add(const QString& name, const QString& dni, const QString& date = QStringLiteral("05/03/2023")) {
        click("BtnAgregar");
        fill(name, 96, dni, date);
        click("BtnSi");
    }
};

TEST_F(FrmRepresentanteTest, MandateDateLosesTheDaysZeroInStorageAndShowsItAgain) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Participaciones Societarias - Carga Manual de Representantes "));
    EXPECT_TRUE(button("BtnModificar")->isHidden());
    click("BtnAgregar");
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - ALTA"));
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtApynom"));
    fill(QStringLiteral("Gómez, Ana"), 96, QStringLiteral("20123456"), QStringLiteral("05/03/2023"));
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());

    // The date is stored as the number DDMMYYYY: 05/03/2023 becomes 5032023, losing its leading
    // zero, and the field shows 05/03/2023 again after the save.
    EXPECT_EQ(stored("SELECT FechaVtoMandato FROM Directores").toDouble(), 5032023.0);
    EXPECT_EQ(stored("SELECT Edit FROM Directores").toInt(), 1);
    // The concatenation shows how values are kept: the name is upper-cased, and the code and the
    // document number are stored as reals, hence the '.0'.
    EXPECT_EQ(stored("SELECT ApellidoyNombre || '|' || CodigoCaracter || '|' || NumeroDocumento FROM Directores")
                  .toString(),
              QStringLiteral("GÓMEZ, ANA|1.0|20123456.0"));
    // After a successful save the screen returns to browsing, with Modificar shown again.
    EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
    EXPECT_EQ(find<FechaCtl>("txtfecha")->text(), QStringLiteral("05/03/2023"));
    EXPECT_EQ(find<QLineEdit>("txtApynom")->text(), QStringLiteral("GÓMEZ, ANA"));
    EXPECT_TRUE(find<QComboBox>("cmbCodCara")->currentText().startsWith(QStringLiteral("1-")));
    EXPECT_FALSE(button("BtnModificar")->isHidden());
    EXPECT_FALSE(button("BtnAgregar")->isHidden());
}

// Typed key by key with a one-digit day and month: read as that date, never refused as missing.
TEST_F(FrmRepresentanteTest, ATypedDateWithOneDigitDayOrMonthIsStoredAsThatDate) {
    open();
    click("BtnAgregar");
    // The date is left empty so that only the keys typed below reach it.
    fill(QStringLiteral("Gómez"), 96, QStringLiteral("20123456"), QString());
    QLineEdit* campo = find<FechaCtl>("txtfecha")->campo();
    campo->setFocus();
    campo->setCursorPosition(0);
    // Typed key by key rather than set, so the field's own input handling receives the one-digit
    // day and month.
    QTest::keyClicks(campo, QStringLiteral("5/3/2023"));
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // Lets queued events run before the stored row and the redisplayed field are read back.
    QApplication::processEvents();
    EXPECT_EQ(stored("SELECT FechaVtoMandato FROM Directores").toDouble(), 5032023.0);
    EXPECT_EQ(find<FechaCtl>("txtfecha")->text(), QStringLiteral("05/03/2023"));
}

// An impossible date or a two-digit year left with Tab: told at once, and kept to be corrected.
TEST_F(FrmRepresentanteTest, AnImpossibleDateLeftWithTabIsToldAndKept) {
    open();
    click("BtnAgregar");
    fill(QStringLiteral("Gómez"), 96, QStringLiteral("20123456"), QString());
    FechaCtl* fecha = find<FechaCtl>("txtfecha");
    QLineEdit* campo = fecha->campo();
    // An impossible day (there is no 31 February) and a two-digit year both fail the same check.
    for (const QString& tecleado : {QStringLiteral("31/2/2020"), QStringLiteral("5/3/20")}) {
        SCOPED_TRACE(tecleado.toStdString());
        messages.boxes.clear();
        fecha->setText(QString());
        campo->setFocus();
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, tecleado);
        const QString escrito = fecha->text();  // as typed, a one-digit day or month given two digits
        // The date is checked when Tab leaves the field.
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.lastText(), QStringLiteral("La fecha ingresada no es válida"));
        EXPECT_EQ(fecha->text(), escrito) << "what was typed stays to be corrected";
        EXPECT_FALSE(fecha->vacia());
    }
    // Corrected in place, it is accepted.
    messages.boxes.clear();
    // Emptied first so the corrected keys replace what was kept instead of adding to it.
    fecha->setText(QString());
    campo->setFocus();
    campo->setCursorPosition(0);
    QTest::keyClicks(campo, QStringLiteral("5/3/2020"));
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // 5/3/2020 is stored as 5032020.
    EXPECT_EQ(stored("SELECT FechaVtoMandato FROM Directores").toDouble(), 5032020.0);
}

// "Aceptar" after an impossible date was kept in the field: the date is said not valid (never
// missing), nothing is stored, and every way out then leaves nothing stored.
TEST_F(FrmRepresentanteTest, AcceptingAKeptImpossibleDateSaysItIsNotValid) {
    // Each way out of the ALTA, with whether it closes the screen: Cancelar leaves it open, while
    // Esc and the close box close it.
    const struct {
        const char* nombre;
        std::function<void(FrmRepresentanteTest&)> salgo;
        bool cierra;
    } salidas[] = {
        {"Cancelar", [](FrmRepresentanteTest& t) { t.click("BtnNo"); }, false},
        {"Esc", [](FrmRepresentanteTest& t) { QTest::keyClick(t.screen.get(), Qt::Key_Escape); }, true},
        {"close box", [](FrmRepresentanteTest& t) { t.screen->close(); }, true},
    };
    for (const auto& s : salidas) {
        SCOPED_TRACE(s.nombre);
        // The screen is reopened each round because two of the exits close it.
        open();
        click("BtnAgregar");
        fill(QStringLiteral("Gómez"), 96, QStringLiteral("20123456"), QString());
        FechaCtl* fecha = find<FechaCtl>("txtfecha");
        fecha->campo()->setFocus();
        fecha->campo()->setCursorPosition(0);
        QTest::keyClicks(fecha->campo(), QStringLiteral("31/2/2020"));
        QTest::keyClick(fecha->campo(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(messages.lastText(), QStringLiteral("La fecha ingresada no es válida"));
        messages.boxes.clear();
        // Accepting with the kept bad date must give the not-valid error, and no recorded box may
        // say the date is missing.
        click("BtnSi");
        QApplication::processEvents();
        ASSERT_FALSE(messages.boxes.isEmpty());
        EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
        EXPECT_EQ(messages.lastText(), QStringLiteral("La Fecha de Mandato ingresada no es válida."));
        for (const auto& caja : messages.boxes) EXPECT_NE(caja.texto, QStringLiteral("Debe ingresar la Fecha de Mandato"));
        EXPECT_TRUE(fecha->isAncestorOf(screen->focusWidget())) << "the focus goes back to the date";
        EXPECT_EQ(screen->modo(), ModoCarga::Alta);
        // Whichever exit is taken, the ALTA is abandoned: the screen is back to browsing and the
        // table still has no row.
        s.salgo(*this);
        QApplication::processEvents();
        EXPECT_EQ(screen->isVisible(), !s.cierra);
        EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
        EXPECT_EQ(stored("SELECT count(*) FROM Directores").toInt(), 0);
    }
}

// The table vanishes under the open screen: each command shows the database-error box, the
// screen is back to browsing and can be left, and works again once the table is back.
TEST_F(FrmRepresentanteTest, ADatabaseFailureInTheCycleIsShownAndTheScreenGoesOn) {
    open();
    add(QStringLiteral("Uno"), QStringLiteral("10000001"));
    add(QStringLiteral("Dos"), QStringLiteral("10000002"));
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // Runs one command while the Directores table is renamed away, so every query on it fails. The
    // table is renamed back before the checks, so that stored() and the reset below find it again.
    const auto falla = [&](const std::function<void()>& accion) {
        ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE Directores RENAME TO DirectoresAparte"));
        messages.boxes.clear();
        accion();
        ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE DirectoresAparte RENAME TO Directores"));
        ASSERT_FALSE(messages.boxes.isEmpty());
        EXPECT_EQ(messages.boxes.first().titulo, QStringLiteral("ERROR"));
        EXPECT_TRUE(messages.boxes.first().texto.startsWith(QStringLiteral("Ocurrió el siguiente error")))
            << qPrintable(messages.boxes.first().texto);
        EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(button("BtnSale")->isHidden());
        // Drops any queued answer the failed command did not use, so it cannot answer a box in the
        // next case; Inicializo_Cga then resets the screen for the next command.
        messages.answers.clear();
        screen->Inicializo_Cga();
    };
    falla([&] { click("BtnModificar"); });
    falla([&] {
        messages.answerNext(shell::Respuesta::Si);
        click("BtnEliminar");
    });
    // Moving the current row also reads the table, so this command fails too.
    falla([&] { screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0)); });
    // The failed Eliminar, although confirmed with Si, must not have removed a row.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Directores").toInt(), 2) << "nothing deleted";

    // With the table back, the same delete on row 1, DOS, goes through, and the only box shown is
    // its confirmation.
    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    messages.boxes.clear();
    messages.answerNext(shell::Respuesta::Si);
    click("BtnEliminar");
    EXPECT_EQ(stored("SELECT group_concat(ApellidoyNombre) FROM Directores").toString(), QStringLiteral("UNO"));
    EXPECT_EQ(messages.boxes.size(), 1) << "only the confirmation";
}

TEST_F(FrmRepresentanteTest, RefusalKeepsTheModeAndFocusesTheField) {
    open();
    click("BtnAgregar");
    // 16/09/2023 is one day after the fixed today.
    fill(QStringLiteral("Gómez"), 96, QStringLiteral("20123456"), QStringLiteral("16/09/2023"));
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("La Fecha de inicio de Mandato no puede ser mayor a la actual."));
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(screen->focusWidget(), find<FechaCtl>("txtfecha")->campo());
    EXPECT_EQ(stored("SELECT count(*) FROM Directores").toInt(), 0);

    // Choosing type 80 hides the plain number field and moves the number to the CUIT control. The
    // date 15/09/2023 equals today and now passes, so the document type is what gets refused.
    choose("cmbDocumento", 80, 2);
    EXPECT_TRUE(find<QLineEdit>("txtNrodoc")->isHidden());
    find<Control_CUIT>("txtCUIT")->setText(QStringLiteral("30712345678"));
    find<FechaCtl>("txtfecha")->setText(QStringLiteral("15/09/2023"));
    click("BtnSi");
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Para este Tipo de Documento debe designar un N° de Documento de Persona Física."));
    EXPECT_EQ(screen->focusWidget(), find<Control_CUIT>("txtCUIT")->campo());
}

TEST_F(FrmRepresentanteTest, ModifyRewritesTheRowShownAndDuplicatesAreRefused) {
    open();
    add(QStringLiteral("Uno"), QStringLiteral("10000001"));
    add(QStringLiteral("Dos"), QStringLiteral("10000002"));
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());

    // Uno already has 10000001 with the same type, so this ALTA is refused with focus on the
    // document type; BtnNo abandons it.
    add(QStringLiteral("Tres"), QStringLiteral("10000001"));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral(" ERROR!!! "));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"));
    EXPECT_EQ(screen->focusWidget(), find<QComboBox>("cmbDocumento"));
    click("BtnNo");

    // Row 1 is DOS, and selecting it loads that row into the fields.
    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    EXPECT_EQ(find<QLineEdit>("txtApynom")->text(), QStringLiteral("DOS"));
    click("BtnModificar");
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - MODIFICACION"));
    type("TxtLocal", QStringLiteral("Palermo"));
    const int antes = messages.boxes.size();
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), antes) << qPrintable(messages.lastText());
    // Ordered by Edit, UNO keeps CABA and DOS now has PALERMO, so the modify rewrote the selected
    // row in place and added none.
    EXPECT_EQ(stored("SELECT group_concat(Localidad, ',') FROM (SELECT Localidad FROM Directores ORDER BY Edit)")
                  .toString(),
              QStringLiteral("CABA,PALERMO"));

    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    click("BtnModificar");
    // A modify that gives DOS the number of UNO is refused as well, under the title ERROR rather
    // than the ALTA's ' ERROR!!! '.
    type("txtNrodoc", QStringLiteral("10000001"));
    click("BtnSi");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"));
    click("BtnNo");

    // A row deleted meanwhile is refused, not written again.
    screen->grilla()->setCurrentIndex(screen->modelo()->index(1, 0));
    click("BtnModificar");
    // The row is deleted behind the open MODIFICACION, so accepting finds nothing to rewrite and
    // the count stays at the one remaining row.
    ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM Directores WHERE ApellidoyNombre = 'DOS'"));
    click("BtnSi");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("No se encontró el registro a modificar."));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Directores").toInt(), 1);
}

TEST_F(FrmRepresentanteTest, DeletingTheLastRepresentativeDisablesItsListing) {
    Vesk7316Menu menu(ctx);
    ASSERT_TRUE(menu.cargo());
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO Titulares (CUIT, Periodoinformado, Numero, Edit) "
                                             "VALUES (?, 2023, '1', 1)"),
                              {ctx.InformanteCuit});
    // The listing's enabled state is only compared after aplicoReglas, which is called once with
    // two rows and once with none.
    QAction* listado = menu.accion(QStringLiteral("mDecJurConsultaDatosPerJurRepre"));
    ASSERT_NE(listado, nullptr);

    open();
    // Counts sinRepresentantes emissions: none while a row remains, and one when the last row is
    // deleted.
    QSignalSpy vacio(screen.get(), &FrmRepresentante::sinRepresentantes);
    add(QStringLiteral("Uno"), QStringLiteral("10000001"));
    add(QStringLiteral("Dos"), QStringLiteral("10000002"));
    menu.aplicoReglas();
    EXPECT_TRUE(listado->isEnabled());

    click("BtnEliminar");
    EXPECT_EQ(vacio.count(), 0);
    click("BtnEliminar");
    EXPECT_EQ(vacio.count(), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM Directores").toInt(), 0);
    menu.aplicoReglas();
    EXPECT_FALSE(listado->isEnabled());
}

}  // namespace
