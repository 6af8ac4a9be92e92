/*
 * Checks how two entry grids look to a user. A row with long texts and large numbers is stored,
 * the screen is opened, and RevisoGrilla measures every column and drives the horizontal scroll
 * bar with End and Home. A third test checks that dates stored as DDMMYYYY show as day/month/year
 * and that 0 shows as empty, without the stored value changing.
 */
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "entry/ui/FrmCgaManualFondo.h"
#include "entry/ui/FrmRepresentante.h"
#include "PantallaTest.h"

namespace {

// Long enough, together with the long street and locality, to make the grid wider than the screen.
constexpr const char* kNombreLargo = "DE LA SANTISIMA TRINIDAD Y TODOS LOS SANTOS MARIA DE LOS ANGELES";

// What a person sees of a grid: every heading and value whole, End shows the last columns with
// the scroll bar at its right end, Home the first ones with the bar back at its left end.
template <typename S>
void RevisoGrilla(PantallaTest<S>& t) {
    QTableView* grilla = t.screen->grilla();
    ASSERT_TRUE(grilla->isVisible());
    QHeaderView* cabecera = grilla->horizontalHeader();
    for (int c = 0; c < cabecera->count(); ++c) {
        SCOPED_TRACE(grilla->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        // A column is wide enough when it is at least the heading's size hint and at least the
        // pixel width of the first row's value.
        EXPECT_GE(grilla->columnWidth(c), cabecera->sectionSizeHint(c)) << "heading cut";
        const QString valor = grilla->model()->index(0, c).data().toString();
        EXPECT_GE(grilla->columnWidth(c), grilla->fontMetrics().horizontalAdvance(valor)) << "value cut";
    }
    QScrollBar* barra = grilla->horizontalScrollBar();
    EXPECT_EQ(grilla->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel) << "the thumb stands for the hidden width";
    EXPECT_EQ(barra->layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(barra->invertedAppearance());
    // Without hidden width there is nothing to scroll, and the End and Home checks would prove
    // nothing.
    ASSERT_GT(barra->maximum(), barra->minimum()) << "the grid is wider than the screen";

    grilla->setFocus();
    grilla->setCurrentIndex(grilla->model()->index(0, 0));
    QTest::keyClick(grilla, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(barra->value(), barra->maximum());
    // Once End has scrolled to the right end, the viewport's last pixel falls in the last column.
    EXPECT_EQ(cabecera->logicalIndexAt(grilla->viewport()->width() - 1), cabecera->count() - 1);

    QTest::keyClick(grilla, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(barra->value(), barra->minimum());
    EXPECT_EQ(cabecera->logicalIndexAt(0), 0);
    EXPECT_EQ(cabecera->offset(), 0);
}

using GrillaRepresentantesTest = PantallaTest<FrmRepresentante>;

TEST_F(GrillaRepresentantesTest, HeadingsAndValuesWholeAndTheScrollBarRunsForward) {
    ctx.BaseDeclaraciones.run(
        QStringLiteral("INSERT INTO Directores (CUIT, PeriodoInformado, ApellidoyNombre, Calle, Localidad, "
                       "CodigoDocumento, NumeroDocumento, CodigoCaracter, FechaVtoMandato, Edit) "
                       "VALUES (?1, 2023, ?2, 'AVENIDA DEL LIBERTADOR GENERAL SAN MARTIN', 'VILLA GOBERNADOR GALVEZ', "
                       "96, 22333444, 1, 5032023, 1)"),
        {ctx.InformanteCuit, QLatin1String(kNombreLargo)});
    open();
    RevisoGrilla(*this);
}

using GrillaCuotapartistasTest = PantallaTest<FrmCgaManualFondo>;

TEST_F(GrillaCuotapartistasTest, HeadingsAndValuesWholeAndTheScrollBarRunsForward) {
    db::Database& base = ctx.BaseDeclaraciones;
    base.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?, 2023, 'RENTA', 1)"),
             {ctx.InformanteCuit});
    base.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, ApellidoyNombre, Calle, "
                            "Localidad, CodigoDocumento, NumeroDocumento, CuotaParte, ValorNominal, Edit) "
                            "VALUES (?1, 2023, 1, ?2, 'AVENIDA DEL LIBERTADOR GENERAL SAN MARTIN', "
                            "'VILLA GOBERNADOR GALVEZ', 96, 22333444, 123456789012, 987654321098, 1)"),
             {ctx.InformanteCuit, QLatin1String(kNombreLargo)});
    open();
    // Choosing the first fund loads its cuotapartistas into the grid.
    chooseIndex("CmbFondo", 0);
    QApplication::processEvents();
    RevisoGrilla(*this);
}

// Dates are stored as the number DDMMYYYY and shown as a person writes them; 0 is no date.
TEST_F(GrillaRepresentantesTest, DatesShowAsDayMonthYearAndNoDateAsEmpty) {
    // Each stored value with the text it must show: 5032023 as 05/03/2023, 31122020 as 31/12/2020,
    // and 0 as empty.
    const std::vector<std::pair<double, QString>> casos = {
        {5032023, QStringLiteral("05/03/2023")}, {31122020, QStringLiteral("31/12/2020")}, {0, QString()}};
    int edit = 0;
    // A braced list is evaluated left to right, so the rows get document numbers 20000000 to
    // 20000002 and Edit 1 to 3.
    for (const auto& [guardada, mostrada] : casos)
        ctx.BaseDeclaraciones.run(
            QStringLiteral("INSERT INTO Directores (CUIT, PeriodoInformado, ApellidoyNombre, NumeroDocumento, "
                           "FechaVtoMandato, Edit) VALUES (?1, 2023, 'PEREZ', ?2, ?3, ?4)"),
            {ctx.InformanteCuit, 20000000 + edit, guardada, ++edit});
    open();
    QAbstractItemModel* modelo = screen->grilla()->model();
    // The column is found by its heading rather than by its position.
    int columna = -1;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Fecha Mandato")) columna = c;
    ASSERT_GE(columna, 0);
    // One row per case, compared with casos by position.
    ASSERT_EQ(modelo->rowCount(), int(casos.size()));
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        SCOPED_TRACE(fila);
        EXPECT_EQ(modelo->index(fila, columna).data().toString(), casos[fila].second);
    }
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT FechaVtoMandato FROM Directores WHERE Edit = 1")).toDouble(),
              5032023.0)
        << "only what is shown changes";
}

}  // namespace
