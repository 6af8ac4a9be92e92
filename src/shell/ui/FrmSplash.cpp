/*
 * Shows a frameless modal splash with the logo, the program name, a description and the version. A
 * text line slides in from the right along a strip at the bottom. A timer calls tick(), which
 * advances a counter and moves the text; when the counter reaches kFin, tick() accepts the dialog.
 * Key presses and reject() are swallowed, so the splash always runs to its end.
 */
#include "shell/ui/FrmSplash.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/Seams.h"
#include "shell/Textos.h"
#include "shell/ui/Iconos.h"

namespace {

// The counter grows by 10 per tick, so 500 means 50 ticks.
constexpr int kFin = 500;
constexpr int kAncho = 560;
constexpr int kParadaTexto = 150;
// The text starts at x 480 and moves from the second tick on. After 47 moves it is at 151, still
// above the 150 stop, so one more move leaves it at 144 on tick 49, one tick before the end.
constexpr int kInicioTexto = 480;
constexpr int kPaso = 7;  // 100 twips

QLabel* etiqueta(const QString& texto, int puntos, bool negrita, QWidget* parent) {
    auto* label = new QLabel(texto, parent);
    QFont font = label->font();
    font.setPointSize(puntos);
    font.setBold(negrita);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FrmSplash::FrmSplash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("FrmSplash"));
    setModal(true);
    setFixedSize(kAncho, 290);
    auto* marco = new QFrame(this);
    marco->setFrameStyle(QFrame::Box | QFrame::Raised);
    marco->setLineWidth(2);
    marco->setGeometry(rect());

    auto* layout = new QVBoxLayout(marco);
    auto* logo = new QLabel(marco);
    logo->setPixmap(Iconos::icono(QStringLiteral("Logo")).pixmap(72, 72));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addWidget(etiqueta(QStringLiteral("VESK KOL RG.7316"), 20, true, marco));
    layout->addWidget(etiqueta(QStringLiteral("Régimen informativo sobre titulares de Participaciones Societarias y "
                                              "Fondo Común de Inversión."),
                               12, false, marco));
    layout->addWidget(etiqueta(Textos::version(), 10, false, marco));
    layout->addStretch();

    // The sliding text moves freely inside its strip, so it is placed by hand.
    auto* franja = new QWidget(marco);
    franja->setFixedHeight(28);
    layout->addWidget(franja);
    // The label belongs to the strip but not to any layout, so move() places it freely and nothing
    // repositions it.
    deslizante_ = etiqueta(QStringLiteral("Cargando contribuyente ..."), 11, true, franja);
    deslizante_->setWordWrap(false);
    deslizante_->adjustSize();
    deslizante_->move(kInicioTexto, 4);

    connect(&timer_, &QTimer::timeout, this, &FrmSplash::tick);
    timer_.start(shell::Seams::intervaloTicks());
}

void FrmSplash::tick() {
    contador_ += 10;
    ++paso_;
    // From the second tick on the text slides left until it reaches its place.
    if (paso_ >= 2 && deslizante_->x() > kParadaTexto) deslizante_->move(deslizante_->x() - kPaso, deslizante_->y());
    if (contador_ >= kFin) {
        timer_.stop();
        accept();
    }
}

// Ignoring every key keeps Escape and Enter from closing the splash early.
void FrmSplash::keyPressEvent(QKeyEvent* event) { event->ignore(); }
