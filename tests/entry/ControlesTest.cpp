/*
 * Drives the keyboard filters and the CUIT and date controls with real key clicks in a shown
 * window, checking the text after typing and again after focus leaves. The Ventana fixture must be
 * shown and active before focus moves, because leaving a field is what runs each normalization and
 * check. Message boxes raised on leaving are captured by MessageRecorder instead of appearing, so
 * tests can read their icon and text. Table cases name the filter installer, the keys typed and
 * the expected text at both moments.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "entry/ui/Control_CUIT.h"
#include "entry/ui/FechaCtl.h"
#include "shell/ui/FiltrosTeclado.h"
#include "support/MessageRecorder.h"

using namespace filtros;

namespace {

// The first member is the decimal separator the percentage filter writes; typing the other one
// also yields it, as the lone separator case shows.
const Separadores kComa{u',', u'.'};
const Separadores kPunto{u'.', u','};

// A shown, active window holding the control under test and another field to leave it for.
struct Ventana : ::testing::Test {
    // Owns every widget the fixture creates, so they are freed with the fixture; layout and otro
    // are its children.
    QWidget ventana;
    QVBoxLayout* layout = new QVBoxLayout(&ventana);
    // The field focus moves to when a control is left; muestro adds it last so it sits after the
    // control under test.
    QLineEdit* otro = new QLineEdit(&ventana);
    MessageRecorder mensajes;

    template <class W>
    W* agrego(W* w) {
        layout->addWidget(w);
        return w;
    }
    bool muestro() {
        layout->addWidget(otro);
        ventana.show();
        ventana.activateWindow();
        // Focus events only reach widgets of an active window, so each test asserts this before
        // typing.
        return QTest::qWaitForWindowActive(&ventana);
    }
    void entro(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        // Lets the focus-in handlers, such as selecting the text, run before any key is sent.
        QCoreApplication::processEvents();
    }
    void salgo() {
        otro->setFocus(Qt::TabFocusReason);
        // Processing events here runs the focus-out normalization and any message box before the
        // test reads the text.
        QCoreApplication::processEvents();
    }
};

using Instalador = std::function<void(QLineEdit*)>;

// Wraps each filter with its arguments into one callable so every table case installs its filter
// the same way.
Instalador porcentaje(Separadores s, PorcentajeVacio v = PorcentajeVacio::Cero) {
    return [s, v](QLineEdit* c) { AplicoFiltroPorcentaje(c, s, v); };
}
Instalador importe(AlSalir a) {
    return [a](QLineEdit* c) { AplicoFiltroImporte(c, a); };
}
const Instalador conSigno = [](QLineEdit* c) { AplicoFiltroImporteConSigno(c); };
const Instalador codPost = [](QLineEdit* c) { AplicoFiltroCodPost(c); };

struct CasoCampo {
    const char* nombre;
    Instalador instalo;
    QString teclas;
    QString tecleado;
    QString alSalir;
};

using FiltrosTecladoTest = Ventana;

TEST_F(FiltrosTecladoTest, TypingAndLeavingAFilteredField) {
    // Trace of a percentage case: with kComa, typing 1234 shows 123,4, the fourth digit landing
    // after a separator the filter adds, and leaving pads to two decimals, giving 123,40.
    const std::vector<CasoCampo> casos = {
        {"amount keeps digits", importe(AlSalir::Nada), "1a2-3.4 5\b", "1234", "1234"},
        {"amount left as whole number", importe(AlSalir::NormalizoEntero), "0a07", "007", "7"},
        {"empty amount left as zero", importe(AlSalir::NormalizoEntero), "", "", "0"},
        {"signed amount", conSigno, "-0-5", "-05", "-5"},
        {"minus only first", conSigno, "5-", "5", "5"},
        {"postal code", codPost, "c1425-abc .", "c1425abc", "c1425abc"},
        {"percentage, comma locale", porcentaje(kComa), "1234", "123,4", "123,40"},
        {"percentage, point locale", porcentaje(kPunto), "1234", "123.4", "123.40"},
        {"whole percentage, comma locale", porcentaje(kComa), "12", "12", "12,00"},
        {"whole percentage, point locale", porcentaje(kPunto), "12", "12", "12.00"},
        {"second separator ignored", porcentaje(kComa), "1,5.", "1,5", "1,50"},
        {"lone separator", porcentaje(kComa), ".", ",", "0,00"},
        {"empty percentage becomes zero", porcentaje(kComa), "", "", "0,00"},
        {"empty percentage stays empty", porcentaje(kPunto, PorcentajeVacio::QuedaVacio), "", "", ""},
    };
    // Each case swaps a fresh field into the same layout slot, so filters installed by an earlier
    // case cannot stack on this one.
    auto* campo = agrego(new QLineEdit);
    ASSERT_TRUE(muestro());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto* nuevo = new QLineEdit;
        delete layout->replaceWidget(campo, nuevo);  // the old layout item is ours to free
        // The old field leaves the layout but keeps the window as parent, so it is deleted
        // explicitly.
        delete campo;
        campo = nuevo;
        c.instalo(campo);
        entro(campo);
        QTest::keyClicks(campo, c.teclas);
        EXPECT_EQ(campo->text(), c.tecleado);
        salgo();
        EXPECT_EQ(campo->text(), c.alSalir);
    }
}

TEST_F(FiltrosTecladoTest, PastingCannotBringInRefusedCharacters) {
    struct Caso {
        Instalador instalo;
        QString pegado;
        QString queda;
    };
    // Pasting inserts the whole string at once; a string with any refused character is dropped
    // whole rather than filtered, so 12ab leaves the field empty while 12 goes in. A percentage
    // paste of 1234 is refused though typing the same keys is accepted.
    const std::vector<Caso> casos = {
        {importe(AlSalir::Nada), "12ab", ""}, {importe(AlSalir::Nada), "12", "12"}, {codPost, "B19-", ""},
        {conSigno, "1-2", ""},                {porcentaje(kComa), "1234", ""},      {porcentaje(kComa), "12,5", "12,5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        // An unshown field is enough here, since no focus change is involved.
        QLineEdit campo;
        c.instalo(&campo);
        campo.insert(c.pegado);
        EXPECT_EQ(campo.text(), c.queda);
    }
}

TEST_F(FiltrosTecladoTest, FocusSelectsTheTextSoTypingReplacesIt) {
    auto* todo = agrego(new QLineEdit(QStringLiteral("JUAN  ")));
    auto* recortado = agrego(new QLineEdit(QStringLiteral("JUAN  ")));
    auto* pct = agrego(new QLineEdit(QStringLiteral("12,00")));
    SeleccionoAlEntrar(todo);
    SeleccionoAlEntrar(recortado);
    SeleccionoAlEntrar(recortado, Seleccion::TextoRecortado);  // installing again changes the mode
    SeleccionoAlEntrar(pct);
    // Installed after the selection behaviour; typing 7 still replaces the whole 12,00, so the two
    // work together on one field.
    AplicoFiltroPorcentaje(pct, kComa, PorcentajeVacio::Cero);
    ASSERT_TRUE(muestro());

    entro(todo);
    EXPECT_EQ(todo->selectedText(), QStringLiteral("JUAN  "));
    entro(recortado);
    // TextoRecortado selects the text without its trailing spaces.
    EXPECT_EQ(recortado->selectedText(), QStringLiteral("JUAN"));
    entro(pct);
    QTest::keyClicks(pct, QStringLiteral("7"));
    EXPECT_EQ(pct->text(), QStringLiteral("7"));
}

using ControlCuitTest = Ventana;

// CuitValida needs exactly eleven digits: ten, twelve, a letter or an empty string all give false
// before any check digit matters.
TEST(ControlCuitCheckTest, WeightedSumMultipleOfEleven) {
    const std::vector<std::pair<QString, bool>> casos = {
        {"20123456786", true},  {"30500010912", true},  {"27999999994", true}, {"20123456787", false},
        {"30712345670", false}, {"00000000000", false}, {"2012345678", false}, {"201234567860", false},
        {"2012345678a", false}, {"", false},
    };
    for (const auto& [cuit, valida] : casos) {
        SCOPED_TRACE(cuit.toStdString());
        EXPECT_EQ(Control_CUIT::CuitValida(cuit), valida);
    }
}

TEST_F(ControlCuitTest, TakesElevenDigitsOnly) {
    auto* cuit = agrego(new Control_CUIT);
    ASSERT_TRUE(muestro());
    entro(cuit);
    // Focusing the control hands focus to its inner line edit.
    EXPECT_TRUE(cuit->campo()->hasFocus());
    // Letters, hyphens and spaces are dropped, and of the twelve digits typed only the first
    // eleven are taken, so the final 9 is refused.
    QTest::keyClicks(cuit->campo(), QStringLiteral("20a-12345678 69"));
    EXPECT_EQ(cuit->text(), QStringLiteral("20123456786"));
}

// Both a wrong check digit and a short number show the text set with setMensajeerr and clear the
// field on leaving; an empty field leaves quietly with no message.
TEST_F(ControlCuitTest, LeavingWithAWrongCheckDigitShowsItsMessageAndEmptiesIt) {
    struct Caso {
        QString tecleado;
        bool mensaje;
        QString queda;
    };
    const std::vector<Caso> casos = {
        {"20123456786", false, "20123456786"},
        {"20123456787", true, ""},
        {"2012345678", true, ""},
        {"", false, ""},
    };
    auto* cuit = agrego(new Control_CUIT);
    cuit->setMensajeerr(QStringLiteral("CUIT invalida"));
    ASSERT_TRUE(muestro());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        mensajes.boxes.clear();
        // Each case starts from an empty control, whatever the previous case left.
        cuit->setText(QString());
        entro(cuit);
        QTest::keyClicks(cuit->campo(), c.tecleado);
        // esValida already judges the typed text before focus leaves.
        EXPECT_EQ(cuit->esValida(), !c.mensaje);
        salgo();
        EXPECT_EQ(cuit->text(), c.queda);
        ASSERT_EQ(mensajes.boxes.size(), c.mensaje ? 1 : 0);
        if (c.mensaje) {
            EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Error);
            EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("CUIT invalida"));
        }
    }
}

// setText takes the number with or without hyphens; text() returns hyphens only when conseparador
// is set, and input longer than eleven digits keeps its first eleven.
TEST(ControlCuitValueTest, ValueReadAndWrittenAsText) {
    struct Caso {
        QString escrito;
        bool conseparador;
        QString leido;
    };
    const std::vector<Caso> casos = {
        {"20123456786", false, "20123456786"},   {"20-12345678-6", false, "20123456786"},
        {"20123456786", true, "20-12345678-6"},  {"", false, ""},
        {"", true, ""},                          {"201234567861234", false, "20123456786"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        Control_CUIT cuit;
        cuit.setConseparador(c.conseparador);
        cuit.setText(c.escrito);
        EXPECT_EQ(cuit.text(), c.leido);
    }
}

// setText pads a one-digit day or month; anything that is not a full date reads back as empty, and
// vacia agrees with an empty text.
TEST(FechaCtlValueTest, ValueReadAndWrittenAsText) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"05/03/2004", "05/03/2004"}, {"5/3/2004", "05/03/2004"}, {"31/12/1999", "31/12/1999"},
        {"0", ""},                    {"", ""},                   {"2004", ""},
    };
    for (const auto& [escrito, leido] : casos) {
        SCOPED_TRACE(escrito.toStdString());
        FechaCtl fecha;
        fecha.setText(escrito);
        EXPECT_EQ(fecha.text(), leido);
        EXPECT_EQ(fecha.vacia(), leido.isEmpty());
    }
    FechaCtl fecha;
    fecha.setText(QStringLiteral("05/03/2004"));
    EXPECT_EQ(fecha.fecha(), QDate(2004, 3, 5));
}

using FechaCtlTest = Ventana;

// On leaving, an impossible or partial date shows the invalid message but keeps its text, while a
// date under fechamin shows the minimum message and clears it. The minimum itself is accepted, an
// empty fechamin disables the check, and salida fires once for every exit.
TEST_F(FechaCtlTest, LeavingChecksTheDateAndItsMinimum) {
    const QString bajoMinimo = QStringLiteral("La fecha ingresada no alcanza el mínimo permitido");
    const QString invalida = QStringLiteral("La fecha ingresada no es válida");
    struct Caso {
        QString tecleado;
        QString fechamin;
        QString mensaje;  // empty: no message
        QString queda;
    };
    const std::vector<Caso> casos = {
        {"05032004", "1/1/1950", "", "05/03/2004"},
        {"01011950", "01/01/1950", "", "01/01/1950"},
        {"31121949", "1/1/1950", bajoMinimo, ""},
        {"31121949", "", "", "31/12/1949"},
        {"31022004", "01/01/1950", invalida, "31/02/2004"},
        {"0503", "01/01/1950", invalida, "05/03/"},
        {"", "01/01/1950", "", ""},
    };
    auto* fecha = agrego(new FechaCtl);
    fecha->setMensajeerrmin(bajoMinimo);
    // Counts salida emissions; each case clears it so exactly one exit per case is expected.
    QSignalSpy salidas(fecha, &FechaCtl::salida);
    ASSERT_TRUE(muestro());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        mensajes.boxes.clear();
        salidas.clear();
        fecha->setText(QString());
        fecha->setFechamin(c.fechamin);
        entro(fecha);
        // The control inserts the slashes itself as digits arrive, so typing 0503 shows 05/03/.
        QTest::keyClicks(fecha->campo(), c.tecleado);
        EXPECT_EQ(fecha->esValida(), c.mensaje.isEmpty());
        salgo();
        EXPECT_EQ(fecha->text(), c.queda);
        EXPECT_EQ(mensajes.lastText(), c.mensaje);
        EXPECT_EQ(salidas.count(), 1);
    }
}

}  // namespace
