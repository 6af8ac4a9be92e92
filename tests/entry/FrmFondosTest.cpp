/*
 * Tests two fund screens. One names funds in the Fondo table, and the other loads holders of a
 * chosen fund into FonInvTitulares. Funds are set up either through Fondos::agrego or by inserting
 * rows directly, and each screen is then driven by clicks, typing and combo choices. enPantalla
 * reads settled window positions, so the layout tests can check that nothing moves between modes.
 */
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include "entry/Fondos.h"
#include "entry/ui/FrmCgaManualFondo.h"
#include "entry/ui/FrmFondoNombre.h"
#include "PantallaTest.h"

namespace {

using FrmFondoNombreTest = PantallaTest<FrmFondoNombre>;

// The name screen offers add and delete but never modify. The name is required and stored
// upper-cased with number 1. Deleting the fund after the ADVERTENCIA question also removes its
// holders in FonInvTitulares.
TEST_F(FrmFondoNombreTest, AddsAndDeletesFundsWithoutModify) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Fondo común de Inversión - CARGA DE LA DENOMINACIÓN "));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Label1")), nullptr) << "no informant header";
    EXPECT_TRUE(find<QLineEdit>("TxtNombre")->isHidden()) << "no fund, no name";
    EXPECT_FALSE(shown("BtnEliminar"));

    click("BtnAgregar");
    EXPECT_FALSE(find<QLineEdit>("TxtNombre")->isHidden());
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>("TxtNombre"));
    click("BtnSi");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Debe ingresar el Nombre del Fondo común de Inversión."));
    EXPECT_EQ(screen->modo(), ModoCarga::Alta);
    type("TxtNombre", QStringLiteral("Renta fija"));
    click("BtnSi");
    EXPECT_EQ(screen->modo(), ModoCarga::Consulta);
    EXPECT_EQ(stored("SELECT Nombre || '/' || CAST(Numero AS INTEGER) FROM Fondo").toString(), QStringLiteral("RENTA FIJA/1"));
    EXPECT_EQ(text("TxtNombre"), QStringLiteral("RENTA FIJA"));
    EXPECT_FALSE(find<QLineEdit>("TxtNombre")->isEnabled());
    EXPECT_TRUE(shown("BtnEliminar"));
    EXPECT_FALSE(shown("BtnModificar"));

    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, Edit) "
                                             "VALUES (?, 2023, 1, 1)"),
                              {ctx.InformanteCuit});
    messages.answerNext(shell::Respuesta::Si);
    click("BtnEliminar");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(stored("SELECT count(*) FROM Fondo").toInt(), 0);
    EXPECT_EQ(stored("SELECT count(*) FROM FonInvTitulares").toInt(), 0);
    EXPECT_TRUE(find<QLineEdit>("TxtNombre")->isHidden());
}

// Where a control sits on its screen, once the layouts have settled.
QRect enPantalla(QWidget* control) {
    // Pending events are processed first so the layouts have settled. The rectangle is mapped to
    // window coordinates, which makes it comparable across modes.
    QApplication::processEvents();
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// Adding the first fund shows the name field and the accept and cancel buttons: the grid stays put.
TEST_F(FrmFondoNombreTest, TheGridKeepsItsPlaceInEveryMode) {
    // The grid's first rectangle is the reference for the empty, adding, browsing and second-add
    // states.
    open();
    const QRect grilla = enPantalla(screen->grilla());
    click("BtnAgregar");
    ASSERT_EQ(screen->modo(), ModoCarga::Alta);
    EXPECT_EQ(enPantalla(screen->grilla()), grilla);
    type("TxtNombre", QStringLiteral("Renta fija"));
    click("BtnSi");
    ASSERT_EQ(screen->modo(), ModoCarga::Consulta);
    EXPECT_EQ(enPantalla(screen->grilla()), grilla) << "browsing one fund";
    click("BtnAgregar");
    EXPECT_EQ(enPantalla(screen->grilla()), grilla) << "adding a second one";
}

struct FrmCgaManualFondoTest : PantallaTest<FrmCgaManualFondo> {
    // Fills the fields the holder accept needs. No locality is typed, so the stored Localidad
    // stays empty.
    void fillHolder(const QString& name, const QString& dni) {
        choose("cmbTipoDoc", 96);
        type("txtNroDoc", dni);
        type("txtApyNom", name);
        type("txtCalle", QStringLiteral("Rivadavia"));
        type("TxtNumero", QStringLiteral("100"));
        choose("CmbProv", 99);
        type("TxtCuota", QStringLiteral("10"));
        type("TxtValor", QStringLiteral("1000"));
    }
};

// A fund exists but none is chosen yet, so CmbFondo has no selection (-1), the grid is hidden and
// Agregar is disabled.
TEST_F(FrmCgaManualFondoTest, WithoutAFundOnlyExitIsOffered) {
    Fondos(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2023).agrego(QStringLiteral("Renta"));
    open();
    EXPECT_EQ(screen->windowTitle(),
              QStringLiteral("Fondo Común de Inversión - CARGA MANUAL DE DATOS  para Titulares de Cuotas Parte"));
    EXPECT_TRUE(shown("BtnSale"));
    EXPECT_FALSE(button("BtnAgregar")->isEnabled());
    EXPECT_FALSE(shown("BtnModificar"));
    EXPECT_FALSE(shown("BtnEliminar"));
    EXPECT_FALSE(shown("BtnSi"));
    EXPECT_TRUE(screen->grilla()->isHidden());
    EXPECT_FALSE(screen->marco()->isEnabled());
    EXPECT_TRUE(find<QComboBox>("CmbFondo")->isEnabled());
    EXPECT_EQ(find<QComboBox>("CmbFondo")->currentIndex(), -1);
}

// Choosing a fund shows its grid in the room kept for it: "Salir" stays at the bottom.
TEST_F(FrmCgaManualFondoTest, ChoosingAFundMovesNothing) {
    Fondos(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2023).agrego(QStringLiteral("Renta"));
    open();
    const QRect salir = enPantalla(button("BtnSale"));
    const QRect marco = enPantalla(screen->marco());
    const QRect grilla = enPantalla(screen->grilla());
    // Showing the chosen fund's grid must not shift Salir, the edit frame or the grid's rectangle.
    chooseIndex("CmbFondo", 0);
    ASSERT_TRUE(screen->grilla()->isVisible());
    EXPECT_EQ(enPantalla(button("BtnSale")), salir);
    EXPECT_EQ(enPantalla(screen->marco()), marco);
    EXPECT_EQ(enPantalla(screen->grilla()), grilla);
    click("BtnAgregar");
    EXPECT_EQ(enPantalla(screen->grilla()), grilla) << "adding";
}

// A fund numbered 100 or more is listed with its four digits and its holders carry its number.
TEST_F(FrmCgaManualFondoTest, HoldersOfTheChosenFund) {
    // Fund 7 gets one holder with Edit 5 and fund 120 gets none, so Edit numbering and document
    // checks across funds can be traced.
    db::Database& base = ctx.BaseDeclaraciones;
    base.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?, 2023, 'RENTA', 7)"),
             {ctx.InformanteCuit});
    base.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?, 2023, 'ACCIONES', 120)"),
             {ctx.InformanteCuit});
    base.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, CodigoDocumento, "
                            "NumeroDocumento, ApellidoyNombre, Edit) VALUES (?, 2023, 7, 96, 20123456, 'EN RENTA', 5)"),
             {ctx.InformanteCuit});
    open();
    auto* fondos = find<QComboBox>("CmbFondo");
    ASSERT_EQ(fondos->count(), 2);
    // Each item is the name padded to 50 columns followed by the number, and ACCIONES is the
    // second item.
    EXPECT_EQ(fondos->itemText(1), QStringLiteral("ACCIONES").leftJustified(50) + QStringLiteral("0120"));

    chooseIndex("CmbFondo", 1);
    EXPECT_FALSE(screen->grilla()->isHidden());
    EXPECT_EQ(screen->grilla()->model()->rowCount(), 0);
    EXPECT_TRUE(button("BtnAgregar")->isEnabled());
    // Choosing a fund leaves focus on the fund combo and enables Agregar even when the grid is
    // empty.
    EXPECT_EQ(screen->focusWidget(), fondos);

    click("BtnAgregar");
    EXPECT_FALSE(fondos->isEnabled()) << "the fund cannot change under an edit";
    EXPECT_EQ(screen->focusWidget(), find<QComboBox>("cmbTipoDoc"));
    fillHolder(QStringLiteral("Perez"), QStringLiteral("20123456"));
    click("BtnSi");
    ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // NroFondo reads back as 120.0. The first holder in this fund gets Edit 1, even though the
    // same document already sits in fund 7.
    EXPECT_EQ(stored("SELECT NroFondo || '/' || Edit || '/' || Localidad FROM FonInvTitulares WHERE ApellidoyNombre = 'PEREZ'")
                  .toString(),
              QStringLiteral("120.0/1/")) << "the same document in another fund, Edit 1 for a new fund, abroad";
    EXPECT_EQ(screen->grilla()->model()->rowCount(), 1);
    EXPECT_TRUE(shown("BtnModificar"));

    click("BtnAgregar");
    fillHolder(QStringLiteral("Perez otra vez"), QStringLiteral("20123456"));
    click("BtnSi");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados"));
    type("txtNroDoc", QStringLiteral("20123457"));
    click("BtnSi");
    // The second holder gets Edit 6, one past the 5 held in fund 7, while the first row of this
    // fund got 1.
    EXPECT_EQ(stored("SELECT Edit FROM FonInvTitulares WHERE NumeroDocumento = 20123457").toInt(), 6);

    // Modifying row 0 changes only fund 120's holder, and the fund 7 row keeps its name.
    clickRow(0);
    click("BtnModificar");
    type("TxtCuota", QStringLiteral("99"));
    click("BtnSi");
    EXPECT_EQ(stored("SELECT CuotaParte FROM FonInvTitulares WHERE NumeroDocumento = 20123456 AND NroFondo = 120").toInt(), 99);
    EXPECT_EQ(stored("SELECT ApellidoyNombre FROM FonInvTitulares WHERE NroFondo = 7").toString(), QStringLiteral("EN RENTA"));
}

}  // namespace
