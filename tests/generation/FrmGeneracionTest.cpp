/*
 * Drives the generation screens, and the generation, verify and compare commands, through their
 * widgets and message boxes. The fixture opens a FrmGeneracion or FrmGeneracionFundacion over the
 * test declaration with a test verifier. It finds widgets by object name and generates by clicking
 * BtnSi, while MessageRecorder captures each box instead of showing it. Commands that open a modal
 * listing run while a single-shot timer polls for that window and closes it, since the command
 * does not return while it is up. Results are read back from the screen, the system folder and the
 * reports database.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/ui/ComandosGeneracion.h"
#include "generation/ui/FrmGeneracion.h"
#include "generation/ui/FrmGeneracionFundacion.h"
#include "generation/EscritorPresentacion.h"
#include "reports/ListadoPorCodigo.h"
#include "reports/ui/FrmListado.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/AppContext.h"
#include "support/MessageRecorder.h"

namespace {

struct FrmGeneracionTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder messages;
    VerificadorPrueba verificador;
    std::unique_ptr<PantallaGeneracion> screen;

    template <typename Pantalla = FrmGeneracion>
    void open() {
        // Replaces any earlier screen, so reopening builds a fresh one that must restore the
        // signer data itself.
        screen = std::make_unique<Pantalla>(d.ctx, nullptr, &verificador);
        screen->show();
        // Runs the pending events from show before any widget is inspected.
        QApplication::processEvents();
    }

    template <typename T>
    T* find(const char* name) const {
        T* w = screen->findChild<T*>(QLatin1String(name));
        // A missing widget fails the test with its name, and null is still returned to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) const { return find<QLineEdit>(name)->text(); }
    void type(const char* name, const QString& value) { find<QLineEdit>(name)->setText(value); }
    // Picks the entry whose text starts with the number and " - ", so 204 picks "204 - Agencia
    // Sede San Isidro". When nothing matches, the test fails and the selection stays as it was.
    void chooseOffice(double code) {
        auto* combo = find<QComboBox>("Combo1");
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(QString::number(code) + QStringLiteral(" - "))) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no office " << code;
    }
    // Generation runs from a real mouse click on BtnSi, as a user would start it.
    void generate() { QTest::mouseClick(find<QPushButton>("BtnSi"), Qt::LeftButton); }
};

TEST_F(FrmGeneracionTest, ShowsTheInformantAndTheTotals) {
    d.cargoPartSoc();
    open();
    EXPECT_EQ(screen->windowTitle(),
              QStringLiteral("Generación del Soporte y la Declaración Jurada. - PARTICIPACIONES SOCIETARIAS"));
    EXPECT_EQ(find<QLabel>("Label5")->text(), QStringLiteral("30-50001091-2 EMPRESA DE PRUEBA S.A."));
    EXPECT_EQ(find<QLabel>("Label6")->text(), QStringLiteral("Período: 2024 - 00-Original   "));
    // The totals come from the loaded participaciones data. Counts show as zero-padded six-digit
    // strings and amounts show unpadded, and every box is read only.
    const std::pair<const char*, const char*> totals[] = {
        {"Text1", "000002"},      {"Text2", "000001"},      {"Text3", "000001"},         {"TxtTotAcci", "3100"},
        {"TxtTotValor", "31000"}, {"TxtTotSaldo", "300"},   {"TxtTotValuacion", "37200"}, {"Text4", "000001"},
        {"Text5", "000002"},      {"TxtTotCuota", "500"},   {"TxtTotValorNom", "5000"},
    };
    for (const auto& [name, value] : totals) {
        EXPECT_EQ(text(name), QLatin1String(value)) << name;
        EXPECT_TRUE(find<QLineEdit>(name)->isReadOnly());
    }
    EXPECT_EQ(find<QLineEdit>("TxtLugar")->maxLength(), 50);
    EXPECT_EQ(find<QLineEdit>("TxtApellido")->maxLength(), 50);
    EXPECT_EQ(find<QLineEdit>("TxtCaracter")->maxLength(), 30);
    EXPECT_EQ(find<QComboBox>("Combo1")->toolTip(), QStringLiteral("Seleccione la Dependencia en la que se halla inscripto."));
    EXPECT_EQ(find<QPushButton>("BtnSi")->toolTip(), QStringLiteral("Generar el Archivo"));
    EXPECT_FALSE(find<QComboBox>("Combo1")->isEditable());
    // No office is preselected on a first run.
    EXPECT_EQ(find<QComboBox>("Combo1")->currentIndex(), -1);
}

TEST_F(FrmGeneracionTest, GenerateChecksTheSignerFieldsInOrder) {
    d.cargoPartSoc();
    open();
    struct Case {
        const char* fill;  // the field filled before this click
        const char* texto;
        const char* titulo;
        const char* foco;
    };
    // Each click reports only the first missing field, in the order place, signer name, character,
    // office. It shows a warning box and moves focus to that field. Each case fills the field the
    // previous case complained about.
    const Case cases[] = {
        {nullptr, "No ha informado LUGAR y FECHA para el período.", "ERROR", "TxtLugar"},
        {"TxtLugar", "Debe completar el APELLIDO(s) y NOMBRES(s) del que suscribe.", "FALTA APELLIDO Y NOMBRES",
         "TxtApellido"},
        {"TxtApellido", "Debe completar el CARACTER del que suscribe.", "FALTA CARACTER DEL QUE SUSCRIBE",
         "TxtCaracter"},
        {"TxtCaracter", "No ha informado la Dependencia en la que se halla inscripto.", "FALTA DEPENDENCIA", "Combo1"},
    };
    // Blanks alone count as empty, so the first click still complains about the place and date.
    type("TxtLugar", QStringLiteral("   "));  // blanks alone do not count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titulo);
        if (c.fill) type(c.fill, QStringLiteral("X"));
        messages.boxes.clear();
        generate();
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(messages.lastTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Advertencia);
        EXPECT_EQ(screen->focusWidget(), find<QWidget>(c.foco));
    }
    // No refused click writes the data file or closes the screen.
    EXPECT_FALSE(QFileInfo::exists(d.sistema() + QStringLiteral("PartSoc.TXT")));
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(FrmGeneracionTest, SecondRunShowsTheSignerDataOfTheFirst) {
    d.cargoPartSoc();
    open();
    type("TxtLugar", QStringLiteral("Córdoba, 1 de abril"));
    type("TxtApellido", QStringLiteral("Ruiz, Ana"));
    type("TxtCaracter", QStringLiteral("Apoderada"));
    chooseOffice(204);
    // A complete click generates the file and closes the screen. It keeps a Presentacion with the
    // chosen office and with the character in upper case.
    generate();
    EXPECT_FALSE(screen->isVisible());
    ASSERT_TRUE(screen->presentacion());
    EXPECT_TRUE(screen->presentacion()->generada());
    EXPECT_TRUE(QFileInfo::exists(d.sistema() + QStringLiteral("PartSoc.TXT")));
    EXPECT_EQ(screen->presentacion()->dependenciaElegida, QStringLiteral("204 - Agencia Sede San Isidro"));
    EXPECT_EQ(screen->presentacion()->firmanteCaracter, QStringLiteral("APODERADA"));
    ASSERT_EQ(messages.boxes.size(), 1);  // the success, as long as no output step follows
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));

    // A new screen shows the signer fields exactly as typed, not upper-cased, and selects the same
    // office.
    open();
    EXPECT_EQ(text("TxtLugar"), QStringLiteral("Córdoba, 1 de abril"));
    EXPECT_EQ(text("TxtApellido"), QStringLiteral("Ruiz, Ana"));
    EXPECT_EQ(text("TxtCaracter"), QStringLiteral("Apoderada"));
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), QStringLiteral("204 - Agencia Sede San Isidro"));
}

TEST_F(FrmGeneracionTest, ExitWritesNothing) {
    d.cargoPartSoc();
    open();
    type("TxtLugar", QStringLiteral("X"));
    // BtnNo closes the screen, keeps no Presentacion and leaves the data file empty.
    QTest::mouseClick(find<QPushButton>("BtnNo"), Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(screen->presentacion());
    EXPECT_TRUE(d.contenido(d.sistema() + QStringLiteral("PartSoc.TXT")).isEmpty());
}

TEST_F(FrmGeneracionTest, FoundationScreenWithoutHeaderShowsNoTotalsAndStopsAtTheOffice) {
    d.cargoFundaciones();
    // With only a kind-one header, the foundations screen finds no totals and no offices. A
    // complete signer therefore still stops at the missing office.
    d.ctx.TipoInformeActivo = QStringLiteral("3");  // the header is of kind 1
    open<FrmGeneracionFundacion>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Generación del soporte y la Declaración Jurada. - FUNDACIONES"));
    EXPECT_TRUE(text("Text1").isEmpty());
    EXPECT_EQ(find<QComboBox>("Combo1")->count(), 0);
    type("TxtLugar", QStringLiteral("X"));
    type("TxtApellido", QStringLiteral("X"));
    type("TxtCaracter", QStringLiteral("X"));
    generate();
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("FALTA DEPENDENCIA"));

    // A kind-three header with sequence "01" gives the rectificative period label and fills the
    // foundation totals, including a negative net worth.
    d.cabecera(QStringLiteral("01"), QStringLiteral("3"));
    d.ctx.SecuenciaActiva = QStringLiteral("01");
    open<FrmGeneracionFundacion>();
    EXPECT_EQ(find<QLabel>("Label6")->text(), QStringLiteral("Período: 2024 - 01-Rectificativa"));
    const std::pair<const char*, const char*> totals[] = {{"Text1", "2"},
                                                          {"TxtPN", "-400000"},
                                                          {"TxtPNactividadexenta", "200000"},
                                                          {"TxtTotAnual", "1500000"},
                                                          {"TxtTAactividadexenta", "100000"}};
    for (const auto& [name, value] : totals) EXPECT_EQ(text(name), QLatin1String(value)) << name;
}

TEST_F(FrmGeneracionTest, CommandRefusalShowsTheErrorAndSetsTheKind) {
    d.ctx.TipoInformeActivo = QStringLiteral("3");
    // Each command sets TipoInformeActivo to its own kind before checking, so the kind changes
    // even when the command refuses. Without loaded data, GeneroPartSoc shows an error naming
    // Participaciones Societarias.
    GeneroPartSoc(d.ctx, nullptr);
    EXPECT_EQ(d.ctx.TipoInformeActivo, QStringLiteral("1"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Error);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Participaciones Societarias.")));

    // GeneroFundaciones switches the kind to "3" and refuses because nothing is loaded.
    GeneroFundaciones(d.ctx, nullptr);
    EXPECT_EQ(d.ctx.TipoInformeActivo, QStringLiteral("3"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos."));
}

// "Verificar declaración": an information box when there is nothing to mend, else the listing
// window over the findings, left with its close box.
TEST_F(FrmGeneracionTest, VerifyCommandSaysThereIsNothingOrListsTheFindings) {
    // A clean declaration gives only the information box, and no listing opens.
    d.cargoPartSocSinProblemas();
    VerificoDeclaracion(d.ctx, nullptr);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Informacion);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La declaración no tiene problemas para generar la presentación."));

    // One added cuotapartista makes the command open the listing. The finding is stored with its
    // table, row and name, and counted per table.
    d.inserto(QStringLiteral("FonInvTitulares"), d.cuotapartistaAceptado(9, QStringLiteral("JUAREZ TEO"), 3, 30555666));
    QString abierta;
    // VerificoDeclaracion does not return while the modal listing is up, so the closer is queued
    // before the call. It retries every 20 ms until a modal widget exists, then records that
    // widget's object name and closes it.
    std::function<void()> cierro = [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abierta = w->objectName();
            w->close();
        } else {
            QTimer::singleShot(20, cierro);
        }
    };
    QTimer::singleShot(0, cierro);
    VerificoDeclaracion(d.ctx, nullptr);
    // Only the listing window's own notice before its preview.
    EXPECT_EQ(messages.boxes.size(), 2) << messages.lastText().toStdString();
    EXPECT_EQ(abierta, QStringLiteral("FrmListado"));
    // Results are read from the reports database that the listing shows. The per-table count comes
    // back as "1.0", a real number.
    db::Database reportes = db::Database::open(reports::RutaBaseReportes(d.ctx.AppFolder), std::nullopt);
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT Tabla || '|' || Fila || '|' || Nombre FROM tblVerificacion")),
              QStringLiteral("Cuotapartistas|3|JUAREZ TEO"));
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT Tabla || '|' || Cantidad FROM tblVerificacionTablas")),
              QStringLiteral("Cuotapartistas|1.0"));
}

// "Comparar con una presentación...": the file chosen in the dialog against the open declaration.
// Cancel does nothing, no change says so, changes open the listing, left with Esc.
TEST_F(FrmGeneracionTest, CompareCommandListsTheChangesSinceTheFiling) {
    d.cargoPartSoc();
    VerificadorPrueba verificador;
    const generation::Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    QString elegido;
    QList<PedidoArchivo> pedidos;
    // The hook replaces the open-file dialog: it records each request and returns elegido, and an
    // empty answer means the dialog was cancelled.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo& pedido) {
        pedidos << pedido;
        return elegido;
    });

    // A cancelled choice makes one request, titled "Comparar con una presentación", and shows no
    // box.
    ComparoPresentacionElegida(d.ctx, nullptr);
    EXPECT_TRUE(messages.boxes.isEmpty());
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.first().titulo, QStringLiteral("Comparar con una presentación"));

    elegido = p.ruta;
    // The kind compared is the file's, whatever kind the last command left.
    d.ctx.TipoInformeActivo = QStringLiteral("3");
    // The unchanged declaration gives one information box. TipoInformeActivo keeps its "3", since
    // the kind compared is read from the file.
    ComparoPresentacionElegida(d.ctx, nullptr);
    ASSERT_EQ(messages.boxes.size(), 1) << messages.lastText().toStdString();
    EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Informacion);
    EXPECT_EQ(messages.lastText(), QStringLiteral("No hay diferencias con la presentación."));
    EXPECT_EQ(d.ctx.TipoInformeActivo, QStringLiteral("3"));

    // One holder with two fields changed, one representative gone, a header amount.
    d.ctx.BaseDeclaraciones.execute(
        QStringLiteral("UPDATE Titulares SET Calle = 'AV. CORRIENTES', Numero = '99' WHERE ApellidoyNombre = 'PEÑA JUAN'"));
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM Directores"));
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE Cabecera SET PatrimonioNeto = 2500"));
    messages.boxes.clear();
    QString abierta;
    // Same polling as in the verify test, but the listing is left with Esc. Afterwards no modal
    // widget may remain.
    std::function<void()> salgo = [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abierta = w->objectName();
            QTest::keyClick(w, Qt::Key_Escape);
        } else {
            QTimer::singleShot(20, salgo);
        }
    };
    QTimer::singleShot(0, salgo);
    ComparoPresentacionElegida(d.ctx, nullptr);
    EXPECT_EQ(abierta, QStringLiteral("FrmListado"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    db::Database reportes = db::Database::open(reports::RutaBaseReportes(d.ctx.AppFolder), std::nullopt);
    // Each changed field is one tblComparacion row with its filed and current values.
    // tblComparacionTablas counts added, removed and modified rows per table as reals.
    // tblComparacionTotales pairs filed and current totals.
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT group_concat(Tabla || ':' || Diferencia, '|') FROM tblComparacion "
                                             "WHERE Tabla = 'Titulares'")),
              QStringLiteral("Titulares:Calle: presentado \"AV. RIVADAVIA\", ahora \"AV. CORRIENTES\"|"
                             "Titulares:Número: presentado \"1234\", ahora \"99\""));
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT group_concat(Tabla || ' ' || Agregados || ' ' || Quitados || ' ' || "
                                             "Modificados, '|') FROM tblComparacionTablas")),
              QStringLiteral("Cabecera 0.0 0.0 2.0|Titulares 0.0 0.0 1.0|Directores 0.0 1.0 0.0"));
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT Presentado || '>' || Ahora FROM tblComparacionTotales "
                                             "WHERE Concepto = 'Patrimonio neto'")),
              QStringLiteral("1000>2500"));
    EXPECT_EQ(reportes.scalar(QStringLiteral("SELECT Presentado || '>' || Ahora FROM tblComparacionTotales "
                                             "WHERE Concepto = 'Cantidad de representantes'")),
              QStringLiteral("1>0"));

    // A file that is not a presentation: its message, and nothing listed.
    elegido = d.sistema() + QStringLiteral("ajeno.txt");
    // A file whose first record starts with "01" but is not a presentation gives an error box
    // naming the file, and no listing.
    QFile ajeno(elegido);
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("01 no es una presentacion\r\n");
    ajeno.close();
    messages.boxes.clear();
    ComparoPresentacionElegida(d.ctx, nullptr);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("ajeno.txt"))) << messages.lastText().toStdString();

    // The database fails behind the command: its box, and no listing.
    elegido = p.ruta;
    // Renaming Directores makes the comparison fail inside the database. The table is renamed back
    // before any assertion can stop the test, so everything after it finds the table again.
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE Directores RENAME TO DirectoresAparte"));
    messages.boxes.clear();
    abierta.clear();
    ComparoPresentacionElegida(d.ctx, nullptr);
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE DirectoresAparte RENAME TO Directores"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Directores"))) << messages.lastText().toStdString();
    EXPECT_TRUE(abierta.isEmpty());
    // Clears the hook so later tests get the real dialog.
    setDialogoAbrirArchivoHook({});
}

}  // namespace
