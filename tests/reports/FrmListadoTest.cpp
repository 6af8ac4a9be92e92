/*
 * Tests the listing window FrmListado: the warning and preview it shows on opening, printing,
 * saving to PDF with the suggested name, and its exits. The fixture opens the program folder and
 * creates the report database's tblErrores with two rows for the error listing, code 6. abro()
 * builds a fresh window for a code, prepares and shows it; pulso() clicks a button by object name
 * and flushes events. Message boxes are captured by MessageRecorder, and each test sets its own
 * save-dialog hook, which TearDown clears.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <functional>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "reports/Pdf.h"
#include "reports/Reporte.h"
#include "reports/ui/FrmListado.h"
#include "shell/ui/DialogosGuardar.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/RecordingPrinter.h"
#include "support/ProgramaAbierto.h"

namespace {

struct FrmListadoTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    std::unique_ptr<FrmListado> pantalla;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2024");
        // The error listing's data, as the import leaves it in the report database.
        db::Database reportes = db::Database::create(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt);
        // Two rows out of order by nothing but Linea (3 and 12); the PDF test looks for the second
        // one's text.
        reportes.execute(QStringLiteral("CREATE TABLE tblErrores (Linea FLOAT, Detalle TEXT(100))"));
        reportes.run(QStringLiteral("INSERT INTO tblErrores VALUES (3, 'El CUIT informado no es válido.')"));
        reportes.run(QStringLiteral("INSERT INTO tblErrores VALUES (12, 'Falta el apellido y nombre.')"));
    }

    void TearDown() override { setDialogoGuardarHook(nullptr); }

    void abro(const QString& codigo) {
        pantalla = std::make_unique<FrmListado>(ctx);
        pantalla->cTpro = codigo;
        // With TipoImportacion 2 the opening test expects the listing text to name 'Titulares de
        // Fondo común de Inversión.'.
        pantalla->TipoImportacion = 2;
        pantalla->preparo();
        pantalla->show();
        QApplication::processEvents();
    }

    void pulso(const char* nombre) {
        auto* b = pantalla->findChild<QPushButton*>(QLatin1String(nombre));
        // An ASSERT in a void helper only returns from pulso: the failure is recorded but the
        // caller's test goes on.
        ASSERT_NE(b, nullptr) << nombre;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(FrmListadoTest, OpeningWarnsThenPreviewsTheReport) {
    abro(QStringLiteral("6"));
    ASSERT_FALSE(messages.boxes.isEmpty());
    EXPECT_EQ(messages.boxes.first().titulo, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.boxes.first().texto,
              QStringLiteral("Se va a proceder a visualizar el reporte Errores de Importación"));
    // Exactly one box: the warning, with no error after it.
    EXPECT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Errores de Importación"));
    ASSERT_NE(pantalla->reporteMostrado(), nullptr);
    const QString texto = pantalla->reporteMostrado()->texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Titulares de Fondo común de Inversión.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("El CUIT informado no es válido.")));
    EXPECT_EQ(pantalla->reporteMostrado()->titulo(), QStringLiteral("Errores de Importación"));
    // The slots of the listing are emptied after every run.
    EXPECT_TRUE(reports::MotorListado(ctx).formula(0).isEmpty());
    EXPECT_TRUE(reports::MotorListado(ctx).formula(1).isEmpty());
}

TEST_F(FrmListadoTest, PrintingPrintsWhatWasPreviewed) {
    RecordingPrinter impresora;
    abro(QStringLiteral("6"));
    pulso("btnImprimir");
    ASSERT_EQ(impresora.trabajos.size(), 1);
    // The printed job's text must equal the preview's, so what is printed is what was shown.
    EXPECT_EQ(impresora.trabajos.first().texto, pantalla->reporteMostrado()->texto());
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("La impresión finalizó correctamente"));
}

// No printer object is created here, so imprimo fails and the window reports the engine's number
// and text under ATENCION with the error icon instead of a success message.
TEST_F(FrmListadoTest, WithoutAPrinterTheFailureIsReportedAndNoSuccess) {
    abro(QStringLiteral("6"));
    pulso("btnImprimir");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ATENCION"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("20545 - No hay ninguna impresora instalada."));
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Error);
}

TEST_F(FrmListadoTest, PdfSavesTheReportShownWhereTheDialogSays) {
    // The dialog adds the suffix itself (so that it can ask before replacing a file); the path
    // it answers is used as it is, even without a suffix.
    for (const QString& nombre : {QStringLiteral("errores.pdf"), QStringLiteral("errores sin sufijo ")}) {
        const QString ruta = folder.root() + nombre;
        PedidoGuardar pedido;
        // Captures the request by reference so the suffix and suggested name can be checked after
        // the click.
        setDialogoGuardarHook([&](const PedidoGuardar& p) {
            pedido = p;
            return ruta;
        });
        abro(QStringLiteral("6"));
        pulso("btnPdf");
        EXPECT_EQ(pedido.sufijo, QStringLiteral("pdf"));
        // The suggestion is built from the window's title, placed in some folder, with .pdf added.
        EXPECT_TRUE(pedido.sugerido.endsWith(QStringLiteral("/Errores de Importación.pdf"))) << pedido.sugerido.toStdString();
        ASSERT_TRUE(QFile::exists(ruta)) << nombre.toStdString();
        EXPECT_FALSE(QFile::exists(ruta + QStringLiteral(".pdf")));
        const QString texto = TextoPdf(ruta);
        EXPECT_TRUE(texto.contains(QStringLiteral("Falta el apellido y nombre."))) << texto.toStdString();
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("El reporte se guardó en ")));
    }
}

TEST_F(FrmListadoTest, TheSuggestedNameKeepsTheTitlesLetters) {
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    PedidoGuardar pedido;
    setDialogoGuardarHook([&](const PedidoGuardar& p) {
        pedido = p;
        // An empty answer is a cancelled dialog; only the request matters here.
        return QString();
    });
    abro(QStringLiteral("2"));
    pulso("btnPdf");
    // The comma and accented letters stay; the title's trailing dot is dropped before '.pdf' is
    // added.
    EXPECT_TRUE(pedido.sugerido.endsWith(
        QStringLiteral("/Consulta de Tabla de Personas Jurídicas Directores, Representantes.pdf")))
        << pedido.sugerido.toStdString();
    // Slash, colon, *, ?, quote, <, > and | are removed and the trailing dot dropped, spaces kept:
    // 'a/b: c*?"<>|d.' becomes 'ab cd'.
    EXPECT_EQ(reports::NombreArchivoSugerido(QStringLiteral("a/b: c*?\"<>|d.")), QStringLiteral("ab cd"));
}

// A consultation's caption is the period's detail; every other listing's caption, and the box
// before it, say what the listing is.
TEST_F(FrmListadoTest, TheReportWindowTitleIsShownAboveThePages) {
    const char* const detalle = "Detalle de las Operaciones del período";
    const struct {
        const char* codigo;
        const char* titulo;
        const char* ventana;
    } casos[] = {{"1", "Consulta de Tabla de Personas Jurídicas Titulares", detalle},
                 {"2", "Consulta de Tabla de Personas Jurídicas Directores, Representantes.", detalle},
                 {"3", "Consulta de datos de Personas Titulares de Fondo común de Inversión", detalle},
                 {"10", "Consulta de Tabla de datos de Fundaciones", detalle},
                 {"6", "Errores de Importación", "Errores de Importación"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Every code but 6 is a consultation, so the titulares rows are copied again before each;
        // code 6 reads SetUp's tblErrores.
        if (QLatin1String(c.codigo) != QLatin1String("6")) reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
        // Cleared so boxes.first() is this window's warning and not one left by the previous pass.
        messages.boxes.clear();
        abro(QLatin1String(c.codigo));
        auto* titulo = pantalla->findChild<QLabel*>(QStringLiteral("lblTitulo"));
        ASSERT_NE(titulo, nullptr);
        EXPECT_TRUE(titulo->isVisible());
        EXPECT_EQ(titulo->text(), QString::fromUtf8(c.titulo));
        // The label shows the listing's own title while the window title is the period's detail
        // for consultations.
        EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8(c.ventana));
        ASSERT_FALSE(messages.boxes.isEmpty());
        EXPECT_EQ(messages.boxes.first().texto,
                  QStringLiteral("Se va a proceder a visualizar el reporte ") + QString::fromUtf8(c.ventana));
    }
}

TEST_F(FrmListadoTest, CancelledPdfDialogWritesNothing) {
    setDialogoGuardarHook([](const PedidoGuardar&) { return QString(); });
    abro(QStringLiteral("6"));
    const int cajas = messages.boxes.size();
    pulso("btnPdf");
    // No box added: a cancelled dialog reports neither success nor an error.
    EXPECT_EQ(messages.boxes.size(), cajas);
}

TEST_F(FrmListadoTest, AMissingTemplateIsReportedOnOpening) {
    // Removing the template from the program folder makes opening fail with the engine's number
    // and the file's name.
    QFile::remove(ctx.AppFolder + QStringLiteral("reporteerrores.rpt"));
    abro(QStringLiteral("6"));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ATENCION"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("20504 - No se encuentra la plantilla del reporte reporteerrores.rpt."));
    // No report is kept when the template is missing.
    EXPECT_EQ(pantalla->reporteMostrado(), nullptr);
}

TEST_F(FrmListadoTest, EveryWayOutOfTheErrorListingSetsTheReturnFlag) {
    const struct {
        const char* salida;
        // std::function lets lambdas of different types share one array.
        std::function<void(FrmListadoTest&)> salgo;
    } salidas[] = {
        {"Salir", [](FrmListadoTest& t) { t.pulso("BtnSalir"); }},
        {"Esc", [](FrmListadoTest& t) { QTest::keyClick(t.pantalla.get(), Qt::Key_Escape); }},
        {"close box", [](FrmListadoTest& t) {
             // A bare QCloseEvent, as the title bar's close box delivers.
             QCloseEvent cierre;
             QApplication::sendEvent(t.pantalla.get(), &cierre);
         }},
    };
    for (const auto& s : salidas) {
        for (const QString& codigo : {QStringLiteral("6"), QStringLiteral("1")}) {
            SCOPED_TRACE(std::string(s.salida) + " " + codigo.toStdString());
            bool regreso = false;
            abro(codigo);
            // regreso is a fresh local for each pass; the window writes through this pointer when
            // it is left.
            pantalla->setBanderaRegreso(&regreso);
            s.salgo(*this);
            QApplication::processEvents();
            EXPECT_FALSE(pantalla->isVisible());
            // Only the error listing, code 6, sets the flag; the consultation, code 1, leaves it
            // false on every exit.
            EXPECT_EQ(regreso, codigo == QLatin1String("6"));
        }
    }
}

}  // namespace
