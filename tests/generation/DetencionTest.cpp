#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Database.h"
#include "generation/EscritorPresentacion.h"
#include "generation/ui/ComandosGeneracion.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/AvanceFalso.h"
#include "support/CancelarCaja.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"

namespace {

// "Verificar declaración" and the generation's check over a big declaration, stopped from the
// progress box: the person is told, and no listing, screen or presentation follows.
struct DetencionTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder messages;
    QStringList abiertas;  // windows that opened meanwhile (closed at once)
    QTimer cierre;

    void SetUp() override {
        d.cargoPartSocSinProblemas();
        LlenoTitulares(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024, 3000, 20000000);
        cierre.setInterval(10);
        QObject::connect(&cierre, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                abiertas << w->objectName();
                w->close();
            }
        });
        cierre.start();
    }
};

TEST_F(DetencionTest, StoppedCheckAndGenerationShowNothing) {
    struct Caso {
        std::function<void()> comando;
        QString titulo;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {[this] { VerificoDeclaracion(d.ctx, nullptr); }, QStringLiteral("Verificar declaración"),
         QStringLiteral("Se canceló la verificación de la declaración.")},
        {[this] { GeneroPartSoc(d.ctx, nullptr); }, QStringLiteral("Generar presentación"),
         QStringLiteral("Se canceló la generación: no se escribió la presentación.")},
    };
    for (const Caso& c : casos) {
        AvanceFalso avance(50);
        messages.boxes.clear();
        c.comando();
        ASSERT_EQ(avance.cajas.size(), 1);
        EXPECT_EQ(avance.cajas.first().titulo, c.titulo);
        EXPECT_EQ(avance.informes(), 50);
        EXPECT_TRUE(avance.cajas.first().informes.last().startsWith(QStringLiteral("Verificando Titulares")))
            << avance.cajas.first().informes.last().toStdString();
        ASSERT_EQ(messages.boxes.size(), 1) << messages.lastText().toStdString();
        EXPECT_EQ(messages.boxes.first().icono, shell::Icono::Informacion);
        EXPECT_EQ(messages.lastText(), c.mensaje);
        EXPECT_EQ(abiertas, QStringList());
        EXPECT_EQ(QDir(d.sistema()).entryList(QDir::Files), QStringList());
    }
}

// The comparison with a filed presentation, stopped while it reads the declaration: the person
// is told and no listing opens.
TEST_F(DetencionTest, StoppedComparisonShowsNothing) {
    VerificadorPrueba verificador;
    const generation::Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE Titulares SET Calle = 'OTRA'"));
    setDialogoAbrirArchivoHook([&](const PedidoArchivo&) { return p.ruta; });
    AvanceFalso avance(3100);
    ComparoPresentacionElegida(d.ctx, nullptr);
    setDialogoAbrirArchivoHook({});
    ASSERT_EQ(avance.cajas.size(), 1);
    EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Comparar con una presentación"));
    EXPECT_TRUE(avance.cajas.first().informes.last().startsWith(QStringLiteral("Leyendo la declaración")))
        << avance.cajas.first().informes.last().toStdString();
    ASSERT_EQ(messages.boxes.size(), 1) << messages.lastText().toStdString();
    EXPECT_EQ(messages.boxes.first().icono, shell::Icono::Informacion);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se detuvo la comparación: no se muestra ninguna diferencia."));
    EXPECT_EQ(abiertas, QStringList());
}

// "Generar presentación" started from its menu over a few thousand share holders: the screen is
// filled and confirmed as a person does, and the writing is stopped from its progress box.
struct DetencionEscrituraTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder messages;
    std::unique_ptr<Vesk7316Menu> principal;
    QTimer pantalla;
    std::function<void()> alConfirmar;  // run before "Gener." is clicked
    QStringList tras;  // what stayed after the click: the screen, the system folder, the header

    void SetUp() override {
        d.cargoPartSocSinProblemas();
        LlenoTitulares(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024, 3000, 20000000);
        principal = std::make_unique<Vesk7316Menu>(d.ctx);
        principal->registroComando(QStringLiteral("mDEcJurGenerarPartSoc"),
                                   [this] { GeneroPartSoc(d.ctx, principal.get()); });
        pantalla.setInterval(5);
        QObject::connect(&pantalla, &QTimer::timeout, [this] { confirmo(); });
    }

    QString cabecera() {
        return d.ctx.BaseDeclaraciones
            .scalar(QStringLiteral("SELECT ifnull(LugaryFecha, '') || '|' || ifnull(FechaGeneracion, '') FROM Cabecera"))
            .toString();
    }

    // Once the generation screen is up: the signer's data typed, the office chosen, "Gener."
    // clicked; then, whatever it did, "Salir".
    void confirmo() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("FrmGeneracion")) return;
        pantalla.stop();
        for (const char* campo : {"TxtLugar", "TxtApellido", "TxtCaracter"})
            QTest::keyClicks(w->findChild<QLineEdit*>(QLatin1String(campo)), QStringLiteral("X"));
        w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        if (alConfirmar) alConfirmar();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnSi")), Qt::LeftButton);
        tras = QStringList{QString::number(w->isVisible())} + QDir(d.sistema()).entryList(QDir::Files | QDir::Hidden);
        tras << cabecera();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnNo")), Qt::LeftButton);
    }

    void genero() {
        pantalla.start();
        principal->accion(QStringLiteral("mDEcJurGenerarPartSoc"))->setEnabled(true);
        principal->accion(QStringLiteral("mDEcJurGenerarPartSoc"))->trigger();
    }
};

// Stopped at the first record, halfway and at the last one: the person is told, the screen
// stays for another try, and neither a file nor the signer's data are left.
TEST_F(DetencionEscrituraTest, StoppedWritingLeavesNothing) {
    const QString antes = cabecera();
    for (const int en : {1, 1500, 3008}) {
        SCOPED_TRACE(en);
        AvanceFalso avance;
        messages.boxes.clear();
        alConfirmar = [&] { avance.cancelarEn = avance.informes() + en; };
        genero();
        ASSERT_EQ(avance.cajas.size(), 2);
        EXPECT_EQ(avance.cajas.at(1).titulo, QStringLiteral("Generación"));
        EXPECT_EQ(avance.cajas.at(1).informes.size(), en);
        EXPECT_EQ(avance.cajas.at(1).informes.last(), QStringLiteral("Escribiendo el registro %1/3008").arg(en));
        EXPECT_FALSE(avance.cajas.at(1).inhabilitado);
        ASSERT_EQ(messages.boxes.size(), 1) << messages.lastText().toStdString();
        EXPECT_EQ(messages.boxes.first().icono, shell::Icono::Informacion);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló la generación: no se escribió la presentación."));
        EXPECT_EQ(tras, (QStringList{QStringLiteral("1"), antes}));
    }
}

// The window's own box: it shows what is written and how far, and its Cancelar, clicked while
// the records are written, is answered.
TEST_F(DetencionEscrituraTest, TheWindowsBoxAnswersCancelarWhileTheFileIsWritten) {
    ServicioAvanceQt servicio;
    shell::ServicioAvance::instalo(&servicio);
    const QString antes = cabecera();
    const CancelarCaja cancelar(QStringLiteral("Generación"), QStringLiteral("caja-generacion.png"));
    genero();
    shell::ServicioAvance::instalo(nullptr);
    EXPECT_TRUE(cancelar.visto.startsWith(QStringLiteral("Generación | Escribiendo el registro ")))
        << cancelar.visto.toStdString();
    EXPECT_TRUE(cancelar.visto.endsWith(QStringLiteral(" de 3.008"))) << cancelar.visto.toStdString();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló la generación: no se escribió la presentación."));
    EXPECT_EQ(tras, (QStringList{QStringLiteral("1"), antes}));
}

// Generated once, then generated again from the menu and stopped at its last record: the first
// presentation stays byte for byte, with no scratch file beside it.
TEST_F(DetencionEscrituraTest, AStopAtTheLastRecordKeepsTheEarlierPresentation) {
    VerificadorPrueba verificador;
    const generation::Presentacion primera = d.genero(verificador);
    ASSERT_TRUE(primera.generada());
    const QString bytes = d.contenido(primera.ruta);
    const QString antes = cabecera();
    AvanceFalso avance;
    alConfirmar = [&] { avance.cancelarEn = avance.informes() + 3008; };
    genero();
    ASSERT_EQ(avance.cajas.size(), 2);
    EXPECT_EQ(avance.cajas.at(1).informes.last(), QStringLiteral("Escribiendo el registro 3008/3008"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló la generación: no se escribió la presentación."));
    EXPECT_EQ(tras, (QStringList{QStringLiteral("1"), QStringLiteral("PartSoc.TXT"), antes}));
    EXPECT_EQ(d.contenido(primera.ruta), bytes);
}

// The window's own box, left by each of its ways out while the second generation writes: the
// first presentation stays as it was.
TEST_F(DetencionEscrituraTest, EveryWayOutOfTheBoxKeepsTheEarlierPresentation) {
    VerificadorPrueba verificador;
    const generation::Presentacion primera = d.genero(verificador);
    ASSERT_TRUE(primera.generada());
    const QString bytes = d.contenido(primera.ruta);
    ServicioAvanceQt servicio;
    shell::ServicioAvance::instalo(&servicio);
    for (const CancelarCaja::Salida salida : {CancelarCaja::Salida::Cancelar, CancelarCaja::Salida::Esc,
                                              CancelarCaja::Salida::Cierre}) {
        SCOPED_TRACE(static_cast<int>(salida));
        messages.boxes.clear();
        const CancelarCaja cancelar(QStringLiteral("Generación"), {}, salida);
        genero();
        EXPECT_FALSE(cancelar.visto.isEmpty());
        EXPECT_EQ(messages.lastText(), QStringLiteral("Se canceló la generación: no se escribió la presentación."));
        EXPECT_EQ(QDir(d.sistema()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("PartSoc.TXT")});
        EXPECT_EQ(d.contenido(primera.ruta), bytes);
    }
    shell::ServicioAvance::instalo(nullptr);
}

}  // namespace
