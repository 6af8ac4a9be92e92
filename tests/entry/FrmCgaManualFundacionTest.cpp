/*
 * Drives the foundations manual-entry screen through its PantallaTest fixture with button clicks,
 * typed fields and combo choices, then reads the Fundaciones table and the recorded message boxes.
 * The declaration's report type and net worth are put in the context before the screen opens. The
 * first authority added carries the amounts group, later ones store zeros, and deleting the row
 * that holds the amounts passes them to the grid's first row. Other tests cover date entry key by
 * key, refusals on accept, and how the position code field and its list follow each other.
 */
#include <QApplication>
#include <functional>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

#include "entry/ui/FechaCtl.h"
#include "entry/ui/FrmCgaManualFundacion.h"
#include "PantallaTest.h"

namespace {

struct FrmCgaManualFundacionTest : PantallaTest<FrmCgaManualFundacion> {
    // The net worth set here is what txtPN shows, disabled, on the first add.
    void SetUp() override {
        PantallaTest::SetUp();
        ctx.TipoInformeActivo = QStringLiteral("3");
        ctx.PatrimonioNetoActivo = QStringLiteral("1500000");
    }

    // Fills the fields an authority needs; the start date is set straight on the FechaCtl, not
    // typed through its key filter.
    void fillAuthority(const QString& name, const QString& dni) {
        choose("cmbTipoDoc", 96);
        type("txtNroDoc", dni);
        type("txtApyNom", name);
        choose("cmbDenominacionCargo", 1);
        find<FechaCtl>("txtFechaInicio")->setText(QStringLiteral("01/01/2020"));
    }
    QGroupBox* amounts() const { return find<QGroupBox>("Frame4"); }
    QLineEdit* fecha(const char* nombre) const { return find<FechaCtl>(nombre)->campo(); }

    // Amounts are typed only when their group is enabled, that is while no row holds them; a
    // refused accept fails the test with the last message shown.
    void addAuthority(const QString& name, const QString& dni, int docType = 96) {
        click("BtnAgregar");
        fillAuthority(name, dni);
        // Chosen after fillAuthority so it replaces the type that helper picks.
        if (docType != 96) choose("cmbTipoDoc", docType);
        if (amounts()->isEnabled()) {
            type("txtPNActividadExenta", QStringLiteral("-2500"));
            type("txtTA", QStringLiteral("800000"));
        }
        click("BtnSi");
        ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    }
};

// The start and cease dates typed with one-digit days and months, key by key.
TEST_F(FrmCgaManualFundacionTest, TypedDatesWithOneDigitDayOrMonthAreStoredAsThatDate) {
    open();
    click("BtnAgregar");
    fillAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
    type("txtTA", QStringLiteral("800000"));
    find<FechaCtl>("txtFechaInicio")->setText(QString());
    // An empty field with the cursor at 0 lets the keys build the date from the left.
    fecha("txtFechaInicio")->setFocus();
    fecha("txtFechaInicio")->setCursorPosition(0);
    QTest::keyClicks(fecha("txtFechaInicio"), QStringLiteral("5/3/2020"));
    // Tab leaves the field, which is when the one-digit day and month are padded.
    QTest::keyClick(fecha("txtFechaInicio"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(fecha("txtFechaInicio")->text(), QStringLiteral("05/03/2020")) << "shown as it is stored";
    fecha("txtFechaCese")->setFocus();
    fecha("txtFechaCese")->setCursorPosition(0);
    QTest::keyClicks(fecha("txtFechaCese"), QStringLiteral("1/7/2021"));
    // Read without leaving: the control already shows the padded cease date.
    EXPECT_EQ(find<FechaCtl>("txtFechaCese")->text(), QStringLiteral("01/07/2021"));
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    QApplication::processEvents();
    // Dates are stored as the ddMMyyyy digits read as a number, so 05/03/2020 loses its leading
    // zero and becomes 5032020.
    EXPECT_EQ(stored("SELECT FechaInicio || '/' || FechaCese FROM Fundaciones").toString(),
              QStringLiteral("5032020.0/1072021.0"));
    EXPECT_EQ(find<FechaCtl>("txtFechaInicio")->text(), QStringLiteral("05/03/2020"));
}

// "Aceptar" after an impossible start or cease date was kept in its field: that date is said
// not valid (the start never missing), nothing is stored, and every way out then leaves
// nothing stored.
TEST_F(FrmCgaManualFundacionTest, AcceptingAKeptImpossibleDateSaysWhichDateIsNotValid) {
    // Each impossible date is tried with each of the three exits: Cancelar keeps the screen open,
    // Esc and the close box close it.
    const struct {
        const char* campo;
        const char* tecleado;
        const char* mensaje;
    } fechas[] = {
        {"txtFechaInicio", "30/2/2020", "La Fecha de Inicio de la Función ingresada no es válida."},
        {"txtFechaCese", "31/4/2021", "La Fecha de Cese de la Función ingresada no es válida."},
    };
    const struct {
        const char* nombre;
        std::function<void(FrmCgaManualFundacionTest&)> salgo;
        bool cierra;
    } salidas[] = {
        {"Cancelar", [](FrmCgaManualFundacionTest& t) { t.click("BtnNo"); }, false},
        {"Esc", [](FrmCgaManualFundacionTest& t) { QTest::keyClick(t.screen.get(), Qt::Key_Escape); }, true},
        {"close box", [](FrmCgaManualFundacionTest& t) { t.screen->close(); }, true},
    };
    for (const auto& f : fechas) {
        for (const auto& s : salidas) {
            SCOPED_TRACE(std::string(f.campo) + ", " + s.nombre);
            open();
            click("BtnAgregar");
            fillAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
            type("txtTA", QStringLiteral("800000"));
            FechaCtl* fecha = find<FechaCtl>(f.campo);
            fecha->setText(QString());
            fecha->campo()->setFocus();
            fecha->campo()->setCursorPosition(0);
            QTest::keyClicks(fecha->campo(), QLatin1String(f.tecleado));
            QTest::keyClick(fecha->campo(), Qt::Key_Tab);
            // Leaving shows the control's own message but keeps the text, so the impossible date
            // is still there when accept is pressed.
            QApplication::processEvents();
            ASSERT_EQ(messages.lastText(), QStringLiteral("La fecha ingresada no es válida"));
            messages.boxes.clear();
            click("BtnSi");
            QApplication::processEvents();
            // Accept refuses with a message naming which date is not valid, and the loop below
            // checks it never reports the start as missing just because it cannot be read.
            ASSERT_FALSE(messages.boxes.isEmpty());
            EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
            EXPECT_EQ(messages.lastText(), QString::fromUtf8(f.mensaje));
            for (const auto& caja : messages.boxes)
                EXPECT_NE(caja.texto, QStringLiteral("La Fecha de Inicio de la Función debe ser ingresada."));
            // isAncestorOf is used because focus lands on the FechaCtl's inner line edit, not on
            // the control itself.
            EXPECT_TRUE(fecha->isAncestorOf(screen->focusWidget())) << "the focus goes back to the date";
            s.salgo(*this);
            QApplication::processEvents();
            EXPECT_EQ(screen->isVisible(), !s.cierra);
            EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
            EXPECT_EQ(stored("SELECT count(*) FROM Fundaciones").toInt(), 0);
        }
    }
}

TEST_F(FrmCgaManualFundacionTest, TypingInTheTermEmptiesTheCeaseDate) {
    open();
    click("BtnAgregar");
    find<FechaCtl>("txtFechaCese")->setText(QStringLiteral("01/01/2022"));
    // One key in the term is enough, without leaving the field, for the cease to be cleared.
    QTest::keyClicks(find<QLineEdit>("txtTermino"), QStringLiteral("2"));
    EXPECT_TRUE(find<FechaCtl>("txtFechaCese")->text().isEmpty());
}

// The amounts go to the row the grid shows first once the amounts row is gone, whatever the
// order the rows were stored in.
TEST_F(FrmCgaManualFundacionTest, DeletingTheAmountsRowHandsThemToTheFirstRowOfTheGrid) {
    open();
    addAuthority(QStringLiteral("Suarez"), QStringLiteral("30000000"));
    addAuthority(QStringLiteral("Molina"), QStringLiteral("25000000"));
    addAuthority(QStringLiteral("Acosta"), QStringLiteral("20000000"));
    // Row 0 of the grid is Suarez, the row holding the amounts.
    clickRow(0);
    ASSERT_EQ(text("txtApyNom"), QStringLiteral("SUAREZ"));
    messages.answerNext(shell::Respuesta::Si);
    click("BtnEliminar");
    EXPECT_EQ(stored("SELECT group_concat(ApellidoyNombre || '/' || PNActividadExenta || '/' || TotalesAnuales, ' ') "
                     "FROM (SELECT * FROM Fundaciones ORDER BY rowid)")
                  .toString(),
              QStringLiteral("MOLINA/0.0/0.0 ACOSTA/-2500.0/800000.0"));
    // Acosta gets the amounts although Molina was stored earlier, and the screen then shows
    // Acosta.
    EXPECT_EQ(text("txtApyNom"), QStringLiteral("ACOSTA"));
}

TEST_F(FrmCgaManualFundacionTest, ModifyingTheAmountsRowKeepsItsAmounts) {
    open();
    addAuthority(QStringLiteral("Suarez"), QStringLiteral("30000000"));
    addAuthority(QStringLiteral("Molina"), QStringLiteral("25000000"));
    clickRow(0);
    ASSERT_EQ(text("txtApyNom"), QStringLiteral("SUAREZ"));
    // Modifying the amounts row without touching its group keeps the net worth and both amounts.
    click("BtnModificar");
    type("txtApyNom", QStringLiteral("Suarez Luis"));
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT group_concat(ApellidoyNombre || '/' || PatrimonioNeto || '/' || PNActividadExenta || '/' || "
                     "TotalesAnuales, ' ') FROM (SELECT * FROM Fundaciones ORDER BY rowid)")
                  .toString(),
              QStringLiteral("SUAREZ LUIS/1500000.0/-2500.0/800000.0 MOLINA/0.0/0.0/0.0"));
}

// Both rows share a document number under different types; giving Suarez Molina's type would
// duplicate it, so accept is refused and the screen stays in modify mode.
TEST_F(FrmCgaManualFundacionTest, AModifiedRowThatOnlyTakesAStoredDocumentTypeIsRefused) {
    open();
    addAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
    addAuthority(QStringLiteral("Molina"), QStringLiteral("17123456"), 89);
    clickRow(0);
    ASSERT_EQ(text("txtApyNom"), QStringLiteral("SUAREZ"));
    click("BtnModificar");
    choose("cmbTipoDoc", 89);
    click("BtnSi");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"));
    EXPECT_EQ(screen->modo(), ModoCarga::Modificacion);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Fundaciones WHERE codigoDocumento = 89").toInt(), 1);
}

TEST_F(FrmCgaManualFundacionTest, FirstAuthorityCarriesTheAmountsTheSecondZeros) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Fundaciones y Asociaciones civiles - CARGA MANUAL DE DATOS"));
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de datos"));
    // The amounts group is off while browsing and on only for an add that still needs the amounts.
    EXPECT_FALSE(amounts()->isEnabled());

    click("BtnAgregar");
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - ALTA"));
    EXPECT_TRUE(amounts()->isEnabled());
    EXPECT_EQ(text("txtPN"), QStringLiteral("1500000"));
    EXPECT_FALSE(find<QLineEdit>("txtPN")->isEnabled()) << "the declaration's net worth";
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtPNActividadExenta"));
    fillAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
    type("txtPNActividadExenta", QStringLiteral("-2500"));
    // Total annual income is required on the amounts row; the refusal moves focus to txtTA.
    click("BtnSi");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ingrese el importe de Ingresos Totales Anuales."));
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtTA"));
    type("txtTA", QStringLiteral("800000"));
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT PatrimonioNeto || '/' || PNActividadExenta || '/' || TotalesAnuales || '/' || "
                     "TAActividadExenta || '/' || CaracterAutoridad FROM Fundaciones")
                  .toString(),
              QStringLiteral("1500000.0/-2500.0/800000.0/0.0/2.0"))
        << "exempt income defaults to 0; neither option stores 2";
    EXPECT_FALSE(screen->importesPendientes());

    click("BtnAgregar");
    EXPECT_FALSE(amounts()->isEnabled()) << "the amounts cannot be typed";
    for (const char* importe : {"txtPN", "txtPNActividadExenta", "txtTA", "txtTAActividadExenta"})
        EXPECT_EQ(text(importe), QStringLiteral("0")) << importe;
    EXPECT_EQ(screen->focusWidget(), find<QComboBox>("cmbTipoDoc"));
    fillAuthority(QStringLiteral("Molina"), QStringLiteral("22333444"));
    // Choosing optPermanente is what makes this row store 1 in CaracterAutoridad.
    find<QRadioButton>("optPermanente")->click();
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT (PatrimonioNeto + PNActividadExenta + TotalesAnuales + TAActividadExenta) || '/' || "
                     "CaracterAutoridad FROM Fundaciones WHERE NumeroDocumento = 22333444")
                  .toString(),
              QStringLiteral("0.0/1.0"));

    // The amounts row comes first; deleting it hands the amounts to the other row.
    clickRow(0);
    EXPECT_EQ(text("txtApyNom"), QStringLiteral("SUAREZ"));
    messages.answerNext(shell::Respuesta::Si);
    // The amounts move to Molina, the only row left, so none are pending.
    click("BtnEliminar");
    EXPECT_EQ(stored("SELECT ApellidoyNombre || '/' || TotalesAnuales FROM Fundaciones").toString(),
              QStringLiteral("MOLINA/800000.0"));
    EXPECT_FALSE(screen->importesPendientes());

    messages.answerNext(shell::Respuesta::Si);
    // With no rows left the amounts become pending again and their fields are emptied.
    click("BtnEliminar");
    EXPECT_TRUE(screen->importesPendientes());
    EXPECT_TRUE(text("txtTA").isEmpty());
    click("BtnAgregar");
    EXPECT_TRUE(amounts()->isEnabled()) << "asked again on the next add";
}

// The row is removed behind the screen between BtnModificar and BtnSi; accept must report it and
// not write the row again.
TEST_F(FrmCgaManualFundacionTest, ModifyingARowDeletedMeanwhileIsRefused) {
    open();
    click("BtnAgregar");
    fillAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
    type("txtTA", QStringLiteral("800000"));
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    click("BtnModificar");
    ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM Fundaciones"));
    click("BtnSi");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("No se encontró el registro a modificar."));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Fundaciones").toInt(), 0) << "nothing written again";
}

// Choosing a list item writes its code into the field, typing a code selects its item, and a code
// no item carries clears the selection.
TEST_F(FrmCgaManualFundacionTest, PositionCodeAndListFollowEachOther) {
    open();
    click("BtnAgregar");
    auto* lista = find<QComboBox>("cmbDenominacionCargo");
    ASSERT_GT(lista->count(), 1);
    chooseIndex("cmbDenominacionCargo", 1);
    const int codigo = *CodigoDeItem(lista->currentText(), 2);
    EXPECT_EQ(text("txtDenominacionCargo"), QString::number(codigo));
    auto* campo = find<QLineEdit>("txtDenominacionCargo");
    campo->clear();
    // Typing into the cleared field the code of item 0 selects index 0.
    QTest::keyClicks(campo, QString::number(*CodigoDeItem(lista->itemText(0), 2)));
    EXPECT_EQ(lista->currentIndex(), 0);
    QTest::keyClicks(campo, QStringLiteral("9"));
    QTest::keyClicks(campo, QStringLiteral("9"));
    // selectAll makes the next keys replace the text instead of appending to it.
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("98"));
    EXPECT_EQ(lista->currentIndex(), -1) << "no position has that code";
}

}  // namespace
