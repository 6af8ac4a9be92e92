#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Database.h"
#include "generation/EscritorPresentacion.h"
#include "generation/ui/ComandosGeneracion.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "support/AvanceFalso.h"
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

}  // namespace
