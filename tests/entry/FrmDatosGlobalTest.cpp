/*
 * Tests the global-data screen, which stores the declaration's figures in DatosGlobal. The tests
 * click its buttons, set field texts directly and read back the buttons offered, the focus and the
 * stored values. Once a row is saved, Agregar is no longer offered. The fixture sets the company
 * mark and the separators before each test, so an input such as 12,5 is read as 12.5 and shown
 * back as 12,50.
 */
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "entry/ui/FrmDatosGlobal.h"
#include "PantallaTest.h"

namespace {

struct FrmDatosGlobalTest : PantallaTest<FrmDatosGlobal> {
    // Runs after the base SetUp so these values override it. Mark N is what makes the
    // shares-plus-percentage accept fail in the S.C.A. test.
    void SetUp() override {
        PantallaTest::SetUp();
        ctx.MarcaSociedadActiva = QStringLiteral("N");
        ctx.SeparadorDecimal = QLatin1Char(',');
        ctx.SeparadorMiles = QLatin1Char('.');
    }

    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    // The buttons offered, in a fixed order.
    QStringList offered() const {
        QStringList names;
        for (const char* n : {"BtnAgregar", "BtnModificar", "BtnEliminar", "BtnSi", "BtnNo", "BtnSale"})
            if (!button(n)->isHidden()) names << QLatin1String(n);
        return names;
    }
    // Sets texts without typing, so no per-key or focus-leave handling runs. An empty argument
    // leaves that field blank for the accept to deal with.
    void fill(const char* shares, const char* percent) {
        field("txtcantaccio")->setText(QLatin1String(shares));
        field("TxtPorcPart")->setText(QLatin1String(percent));
        field("TxtValorNominal")->setText(QStringLiteral("1000"));
        field("txtpat")->setText(QStringLiteral("2500"));
        field("txtacre")->setText(QStringLiteral("0"));
    }
};

TEST_F(FrmDatosGlobalTest, OneRowPerDeclaration) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Participaciones Societarias - CARGA MANUAL DE DATOS en Forma Global"));
    EXPECT_EQ(offered(), (QStringList{"BtnAgregar", "BtnSale"}));
    EXPECT_EQ(screen->focusWidget(), button("BtnAgregar"));
    EXPECT_FALSE(screen->grilla()->isEnabled());

    click("BtnAgregar");
    EXPECT_EQ(offered(), (QStringList{"BtnAgregar", "BtnSi", "BtnNo"}));
    EXPECT_EQ(screen->focusWidget(), field("txtcantaccio"));
    // Empty shares are stored as 0.0 and the percentage 12,5 as 12.5.
    fill("", "12,5");
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT CantidadAcciones || '|' || PorcentajeParticipacion || '|' || Valuacion FROM DatosGlobal")
                  .toString(),
              QStringLiteral("0.0|12.5|2500.0"));

    EXPECT_EQ(offered(), (QStringList{"BtnModificar", "BtnEliminar", "BtnSale"}));
    EXPECT_EQ(screen->focusWidget(), button("BtnModificar"));
    // Reloading after the save formats the percentage with two decimals and the shares as 0.
    EXPECT_EQ(field("TxtPorcPart")->text(), QStringLiteral("12,50"));
    EXPECT_EQ(field("txtcantaccio")->text(), QStringLiteral("0"));

    click("BtnModificar");
    EXPECT_EQ(offered(), (QStringList{"BtnModificar", "BtnSi", "BtnNo"}));
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - MODIFICACION"));
    fill("1000", "");
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT count(*) || '|' || CantidadAcciones || '|' || PorcentajeParticipacion FROM DatosGlobal")
                  .toString(),
              QStringLiteral("1|1000.0|0.0"));

    // No reply is queued here, yet the confirmed delete empties the table and brings back the
    // empty-state buttons.
    click("BtnEliminar");
    EXPECT_EQ(messages.lastText(), QStringLiteral("¿Confirma eliminar el informado seleccionado?"));
    EXPECT_EQ(stored("SELECT count(*) FROM DatosGlobal").toInt(), 0);
    EXPECT_EQ(offered(), (QStringList{"BtnAgregar", "BtnSale"}));
}

// Both shares and a percentage are refused while the mark is N, and focus goes to the shares
// field. After the mark is switched to S, the same values are accepted with no new box.
TEST_F(FrmDatosGlobalTest, SharesAndPercentageTogetherOnlyForAnSca) {
    open();
    click("BtnAgregar");
    fill("1000", "10,00");
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" No es una S.C.A.;")));
    EXPECT_EQ(screen->focusWidget(), field("txtcantaccio"));
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(stored("SELECT count(*) FROM DatosGlobal").toInt(), 0);

    ctx.MarcaSociedadActiva = QStringLiteral("S");
    click("BtnSi");
    EXPECT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(stored("SELECT CantidadAcciones || '|' || PorcentajeParticipacion FROM DatosGlobal").toString(),
              QStringLiteral("1000.0|10.0"));
}

// Unlike the share-holders screen, a percentage left empty stays empty; amounts become whole numbers.
TEST_F(FrmDatosGlobalTest, LeavingTheFields) {
    open();
    click("BtnAgregar");
    QLineEdit* porcentaje = field("TxtPorcPart");
    QLineEdit* acciones = field("txtcantaccio");
    // Tab-focus moves drive the leave handlers. Leaving empty shares writes 0, but leaving an
    // empty percentage keeps it empty.
    acciones->setFocus(Qt::TabFocusReason);
    porcentaje->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(acciones->text(), QStringLiteral("0"));
    field("TxtValorNominal")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(porcentaje->text(), QString());

    porcentaje->setFocus(Qt::TabFocusReason);
    // Leaving after "12" yields 12,00. Typing "a007" into the nominal value is reduced to its
    // digits without leading zeros, giving 7.
    QTest::keyClicks(porcentaje, QStringLiteral("12"));
    field("TxtValorNominal")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(porcentaje->text(), QStringLiteral("12,00"));

    QTest::keyClicks(field("TxtValorNominal"), QStringLiteral("a007"));
    field("txtpat")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field("TxtValorNominal")->text(), QStringLiteral("7"));
}

}  // namespace
