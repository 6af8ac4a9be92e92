#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include "db/Database.h"
#include "reports/Plantilla.h"
#include "reports/Reporte.h"
#include "reports/ui/VistaPaginas.h"
#include "support/MessageRecorder.h"

namespace {

std::shared_ptr<reports::Reporte> listadoDeErrores(const QTemporaryDir& dir, int filas) {
    reports::PedidoReporte pedido;
    pedido.plantilla = QStringLiteral(RG_PROGRAM_DIR "/reporteerrores.rpt");
    pedido.datos = dir.filePath(QStringLiteral("tmp7316.mdb"));
    pedido.formulas = {{QStringLiteral("cTitulo"), QStringLiteral("Participaciones Societarias. Personas Titulares.")}};
    pedido.fecha = QDate(2025, 3, 14);
    {
        db::Database base = db::Database::create(pedido.datos, std::nullopt);
        base.execute(QStringLiteral("CREATE TABLE tblErrores (Linea FLOAT, Detalle TEXT(100))"));
        db::Transaction tx(base);
        db::Statement alta = base.prepare(QStringLiteral("INSERT INTO tblErrores VALUES (?1, 'Falta el apellido y nombre.')"));
        for (int i = 1; i <= filas; ++i) {
            alta.reset();
            alta.bind(1, i);
            alta.run();
        }
        tx.commit();
    }
    return reports::ArmoReporte(pedido).reporte;
}

// The preview on screen with the report's first page painted.
void muestroEn(VistaPaginas& vista, const std::shared_ptr<reports::Reporte>& reporte) {
    vista.resize(800, 600);
    vista.show();
    vista.muestro(reporte);
    vista.grab();
}

// A long listing shows its first page before its last rows are measured; the pages are counted
// between the window's events, and then every one of them can be reached.
TEST(VistaPaginas, ShowsTheFirstPageAtOnceAndCountsThePagesBetweenEvents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto reporte = listadoDeErrores(dir, 20000);
    ASSERT_NE(reporte, nullptr);
    VistaPaginas vista;
    muestroEn(vista, reporte);
    EXPECT_FALSE(reporte->medido());
    EXPECT_GE(reporte->paginasMedidas(), 1);
    const int maximoInicial = vista.verticalScrollBar()->maximum();

    for (int vueltas = 0; !reporte->medido() && vueltas < 100000; ++vueltas) QApplication::processEvents();
    ASSERT_TRUE(reporte->medido());
    const int paginas = reporte->paginas();
    EXPECT_GT(paginas, 100);
    EXPECT_GT(vista.verticalScrollBar()->maximum(), maximoInicial);
    vista.voyAPagina(paginas - 1);
    EXPECT_EQ(vista.paginaVisible(), paginas - 1);
}

// The rows are read again while the pages are painted: a data file that can no longer give them
// ends the preview with the database-error box, and the program goes on.
TEST(VistaPaginas, RowsThatCanNoLongerBeReadEndThePreviewWithTheDatabaseErrorBox) {
    MessageRecorder mensajes;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto reporte = listadoDeErrores(dir, 3);
    ASSERT_NE(reporte, nullptr);
    VistaPaginas vista;
    muestroEn(vista, reporte);
    ASSERT_TRUE(reporte->medido());
    ASSERT_TRUE(mensajes.boxes.isEmpty());
    db::Database::open(dir.filePath(QStringLiteral("tmp7316.mdb")), std::nullopt)
        .execute(QStringLiteral("DROP TABLE tblErrores"));

    vista.grab();
    QApplication::processEvents();
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(mensajes.lastText().startsWith(QStringLiteral("Ocurrió el siguiente error "))) << mensajes.lastText().toStdString();
    EXPECT_EQ(vista.verticalScrollBar()->maximum(), 0);
    vista.grab();  // nothing left to read
    QApplication::processEvents();
    EXPECT_EQ(mensajes.boxes.size(), 1);
}

}  // namespace
