#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

#include "entry/ui/FechaCtl.h"
#include "entry/ui/FrmCgaManualFundacion.h"
#include "PantallaTest.h"

namespace {

struct FrmCgaManualFundacionTest : PantallaTest<FrmCgaManualFundacion> {
    void SetUp() override {
        PantallaTest::SetUp();
        ctx.TipoInformeActivo = QStringLiteral("3");
        ctx.PatrimonioNetoActivo = QStringLiteral("1500000");
    }

    void fillAuthority(const QString& name, const QString& dni) {
        choose("cmbTipoDoc", 96);
        type("txtNroDoc", dni);
        type("txtApyNom", name);
        choose("cmbDenominacionCargo", 1);
        find<FechaCtl>("txtFechaInicio")->setText(QStringLiteral("01/01/2020"));
    }
    QGroupBox* amounts() const { return find<QGroupBox>("Frame4"); }
};

TEST_F(FrmCgaManualFundacionTest, FirstAuthorityCarriesTheAmountsTheSecondZeros) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Fundaciones y Asociaciones civiles - CARGA MANUAL DE DATOS"));
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de datos"));
    EXPECT_FALSE(amounts()->isEnabled());

    click("BtnAgregar");
    EXPECT_EQ(screen->marco()->title(), QStringLiteral("Carga de Datos - ALTA"));
    EXPECT_TRUE(amounts()->isEnabled());
    EXPECT_EQ(text("txtPN"), QStringLiteral("1500000"));
    EXPECT_FALSE(find<QLineEdit>("txtPN")->isEnabled()) << "the declaration's net worth";
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("txtPNActividadExenta"));
    fillAuthority(QStringLiteral("Suarez"), QStringLiteral("17123456"));
    type("txtPNActividadExenta", QStringLiteral("-2500"));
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
    find<QRadioButton>("optPermanente")->click();
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta) << qPrintable(messages.lastText());
    EXPECT_EQ(stored("SELECT (PatrimonioNeto + PNActividadExenta + TotalesAnuales + TAActividadExenta) || '/' || "
                     "CaracterAutoridad FROM Fundaciones WHERE NumeroDocumento = 22333444")
                  .toString(),
              QStringLiteral("0.0/1.0"));

    // The amounts row comes first; deleting it hands the amounts to the other row.
    EXPECT_EQ(text("txtApyNom"), QStringLiteral("SUAREZ"));
    messages.answerNext(shell::Respuesta::Si);
    click("BtnEliminar");
    EXPECT_EQ(stored("SELECT ApellidoyNombre || '/' || TotalesAnuales FROM Fundaciones").toString(),
              QStringLiteral("MOLINA/800000.0"));
    EXPECT_FALSE(screen->importesPendientes());

    messages.answerNext(shell::Respuesta::Si);
    click("BtnEliminar");
    EXPECT_TRUE(screen->importesPendientes());
    EXPECT_TRUE(text("txtTA").isEmpty());
    click("BtnAgregar");
    EXPECT_TRUE(amounts()->isEnabled()) << "asked again on the next add";
}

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
    QTest::keyClicks(campo, QString::number(*CodigoDeItem(lista->itemText(0), 2)));
    EXPECT_EQ(lista->currentIndex(), 0);
    QTest::keyClicks(campo, QStringLiteral("9"));
    QTest::keyClicks(campo, QStringLiteral("9"));
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("98"));
    EXPECT_EQ(lista->currentIndex(), -1) << "no position has that code";
}

}  // namespace
