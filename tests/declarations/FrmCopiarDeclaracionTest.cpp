/*
 * Drives the FrmCopiarDeclaracion dialog with Qt Test inside a started program context. SetUp runs
 * Arranque and CargoBasesPrincipales, writes a rectifying kind-1 header for 2003 with one
 * Titulares row, and marks that declaration as the open one in the context. Tests type into the
 * dialog's fields and press its confirm button. They then check the message boxes held by
 * MessageRecorder, the focused field, the dialog's result and what reached the declarations
 * database. A refused or failed copy must keep the dialog open and leave the database unchanged.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "declarations/Declaraciones.h"
#include "declarations/ui/FrmCopiarDeclaracion.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

using namespace declarations;

namespace {

// The open declaration: 2003, rectifying "01", shareholdings, with one share holder.
struct FrmCopiarDeclaracionTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;

    void SetUp() override {
        ctx.Password = password();
        // Both steps must succeed before the declaration can be written; otherwise ASSERT stops
        // the setup.
        ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        ASSERT_TRUE(CargoBasesPrincipales(ctx));
        EscrituraCabecera origen;
        origen.periodo = 2003;
        origen.secuencia = QStringLiteral("01");
        origen.marcaSociedad = QStringLiteral("N");
        origen.patrimonioNeto = 125000;
        origen.tipoInforme = QStringLiteral("1");
        // Written with GraboCabecera, so LeoCabeceras finds it as the CUIT's only saved header.
        GraboCabecera(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.InformanteNombre, origen);
        // Edit 7 lets the copy test check that the detail row's Edit value travels unchanged.
        ctx.BaseDeclaraciones.run(
            QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, ApellidoyNombre, Edit) VALUES (?1, 2003, 'PEREZ', 7)"),
            {ctx.InformanteCuit});
        ctx.PeriodoActivo = QStringLiteral("2003");
        ctx.SecuenciaActiva = QStringLiteral("01");
        ctx.TipoInformeActivo = QStringLiteral("1");
    }

    // Waiting for activation lets focus and key events reach the fields. The year is typed with
    // key clicks so the field receives real input, and processEvents lets the button's handling
    // finish before the checks.
    void copio(FrmCopiarDeclaracion& copia, const char* anio, const char* patrimonio) {
        copia.show();
        copia.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&copia));
        campo(copia, "txtPatNeto")->setText(QString::fromLatin1(patrimonio));
        QLineEdit* destino = campo(copia, "TxtAnioDestino");
        destino->clear();
        QTest::keyClicks(destino, QString::fromLatin1(anio));
        copia.findChild<QPushButton*>(QStringLiteral("BtnSi"))->click();
        QApplication::processEvents();
    }

    // Throws instead of returning null, so a wrong field name fails the test with that name rather
    // than with a null dereference.
    static QLineEdit* campo(const FrmCopiarDeclaracion& copia, const char* nombre) {
        QLineEdit* c = copia.findChild<QLineEdit*>(QLatin1String(nombre));
        if (!c) throw std::runtime_error(std::string("no field ") + nombre);
        return c;
    }

    QVariant valor(const char* sql) { return ctx.BaseDeclaraciones.scalar(QLatin1String(sql), {ctx.InformanteCuit}); }
};

TEST_F(FrmCopiarDeclaracionTest, CaptionAndFieldsFollowTheOpenDeclaration) {
    const std::vector<std::pair<const char*, const char*>> casos{
        {"1", "Copiar Declaración Jurada -- Participaciones Societarias"},
        {"2", "Copiar Declaración Jurada -- Fondo Común de Inversión"},
        {"3", "Copiar Declaración Jurada -- Fundaciones y Asociaciones Civiles"},
    };
    for (const auto& [tipo, titulo] : casos) {
        SCOPED_TRACE(tipo);
        ctx.TipoInformeActivo = QLatin1String(tipo);
        // The second argument fills the net worth field, as the 125000 check shows.
        FrmCopiarDeclaracion copia(ctx, QStringLiteral("125000"));
        EXPECT_EQ(copia.windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(campo(copia, "txtAnioOrigen")->text(), QStringLiteral("2003"));
        EXPECT_EQ(campo(copia, "TxtSecuencia")->text(), QStringLiteral("01"));
        EXPECT_TRUE(campo(copia, "txtAnioOrigen")->isReadOnly());
        EXPECT_EQ(campo(copia, "txtPatNeto")->text(), QStringLiteral("125000"));
        // A copy is created only as an original: the sequence box offers just "00 - Original" and
        // is disabled.
        const QComboBox* secuencia = copia.findChild<QComboBox*>(QStringLiteral("cmbSecuencia"));
        ASSERT_NE(secuencia, nullptr);
        EXPECT_EQ(secuencia->count(), 1);
        EXPECT_EQ(secuencia->currentText(), QStringLiteral("00 - Original"));
        EXPECT_FALSE(secuencia->isEnabled());
    }
}

TEST_F(FrmCopiarDeclaracionTest, RefusalsKeepTheScreenOpenAndWriteNothing) {
    struct Caso {
        const char* anio;
        const char* patrimonio;
        const char* mensaje;
        const char* foco;
    };
    const std::vector<Caso> casos{
        {"2002", "100", "El Período no puede ser anterior al que quiere Copiar.", "TxtAnioDestino"},
        {"2003", "100", "Está queriendo Copiar un Período con una Secuencia anterior.", "TxtAnioDestino"},
        {"2004", "-", "Debe ingresar el Patrimonio Neto de Destino.", "txtPatNeto"},
    };
    // One dialog serves every case, which shows that a refusal leaves it open and usable for the
    // next try.
    FrmCopiarDeclaracion copia(ctx, QStringLiteral("125000"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        mensajes.boxes.clear();
        copio(copia, caso.anio, caso.patrimonio);
        ASSERT_EQ(mensajes.boxes.size(), 1);
        EXPECT_EQ(mensajes.lastText(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
        // A refusal moves focus to the field it names.
        EXPECT_EQ(QApplication::focusWidget(), campo(copia, caso.foco));
        EXPECT_TRUE(copia.isVisible());
        EXPECT_FALSE(copia.copiada());
    }
    // After all the refusals, only the source header exists.
    EXPECT_EQ(LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit).size(), 1);
}

// Enter presses "Si" without leaving the year: the accept's own checks answer, in their order,
// comparing years as numbers.
TEST_F(FrmCopiarDeclaracionTest, ShortYearConfirmedWithEnterGetsTheAcceptMessage) {
    FrmCopiarDeclaracion copia(ctx, QStringLiteral("125000"));
    copia.show();
    copia.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&copia));
    QLineEdit* destino = campo(copia, "TxtAnioDestino");
    destino->clear();
    // "203" has three digits; compared as a number it is below 2003, so the earlier-period message
    // comes first.
    QTest::keyClicks(destino, QStringLiteral("203"));
    QTest::keyClick(destino, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastText(), QStringLiteral("El Período no puede ser anterior al que quiere Copiar."));
    EXPECT_FALSE(copia.copiada());
}

TEST_F(FrmCopiarDeclaracionTest, CopiesTheHeaderAsAnOriginalWithTheDetail) {
    FrmCopiarDeclaracion copia(ctx, QStringLiteral("125000"));
    copio(copia, "2004", "98000");
    EXPECT_TRUE(mensajes.boxes.isEmpty()) << mensajes.lastText().toStdString();
    EXPECT_EQ(copia.result(), QDialog::Accepted);
    ASSERT_TRUE(copia.copiada());
    EXPECT_EQ(copia.copiada()->periodo, 2004);
    // Joined into one string: the copy is an original with its generation date zeroed and a net
    // worth of 98000, read back as a real number.
    EXPECT_EQ(valor("SELECT Secuencia || '/' || FechaGeneracion || '/' || PatrimonioNeto FROM Cabecera "
                    "WHERE CUIT = ?1 AND PeriodoInformado = 2004")
                  .toString(),
              QStringLiteral("00/00000000/98000.0"));
    EXPECT_EQ(valor("SELECT Edit FROM Titulares WHERE CUIT = ?1 AND PeriodoInformado = 2004").toInt(), 7);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Titulares WHERE CUIT = ?1 AND PeriodoInformado = 2003").toInt(), 1);
    // The source stays the open declaration until another row is chosen.
    EXPECT_EQ(ctx.PeriodoActivo, QStringLiteral("2003"));
}

TEST_F(FrmCopiarDeclaracionTest, AFailedCopyShowsTheEngineMessageAndLeavesNoTrace) {
    // Renaming Fondo makes the copy fail with an engine error that names the table.
    ctx.BaseDeclaraciones.execute(QStringLiteral("ALTER TABLE Fondo RENAME TO FondoAparte"));
    FrmCopiarDeclaracion copia(ctx, QStringLiteral("125000"));
    copio(copia, "2004", "98000");
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(mensajes.lastText().contains(QStringLiteral("Fondo"))) << mensajes.lastText().toStdString();
    EXPECT_TRUE(copia.isVisible());
    EXPECT_FALSE(copia.copiada());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Cabecera WHERE CUIT = ?1 AND PeriodoInformado = 2004").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Titulares WHERE CUIT = ?1 AND PeriodoInformado = 2004").toInt(), 0);
    // The rollback also leaves the working table empty.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT COUNT(*) FROM Temporal")).toInt(), 0);
}

}  // namespace
