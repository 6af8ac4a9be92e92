/*
 * A modal progress box that runs the presentation writer once, the first time it is shown. The
 * writer's progress callback repaints the box and serves pending events at a limited rate. While
 * the writer runs, the dialog ignores close requests and reject. When the writer returns, any
 * failure is shown and the dialog accepts.
 */
#include "generation/ui/FrmCreacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/ui/CajaAvance.h"
#include "shell/ui/Pantallas.h"

namespace {
// The box is painted and events are served at most this often (about twenty times a second).
constexpr qint64 kIntervaloPintura = 50;
}  // namespace

FrmCreacion::FrmCreacion(AppContext& ctx, Verificador& verificador, generation::DatosGeneracion datos,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      escritor_(ctx, verificador),
      datos_(std::move(datos)) {
    setObjectName(QStringLiteral("FrmCreacion"));
    setModal(true);
    setWindowTitle(QStringLiteral("Generación"));
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Generando archivo, por favor aguarde un momento..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    caja_ = new CajaAvance(this);
    caja_->setObjectName(QStringLiteral("Picture1"));
    caja_->setMinimumSize(320, 24);
    l->addWidget(label);
    l->addWidget(caja_);
    escritor_.alAvanzar([this](int porcentaje) { avanzo(porcentaje); });
    adjustSize();
    CentroFormulario(this);
}

void FrmCreacion::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (empezada_) return;
    empezada_ = true;
    // Deferred through the event loop so the window is painted before the blocking write begins.
    // empezada_ keeps a later show from writing again.
    QTimer::singleShot(0, this, &FrmCreacion::escribo);
}

void FrmCreacion::escribo() {
    escribiendo_ = true;
    desdePintura_.start();
    presentacion_ = escritor_.escribo(datos_);
    escribiendo_ = false;
    if (presentacion_->falla) generation::MuestroFalla(*presentacion_->falla);
    accept();
}

// The window stays responsive while a big file is written, without painting per record.
void FrmCreacion::avanzo(int porcentaje) {
    // The first 100 always paints, even within the interval, so the box ends full. Repeated 100s
    // after it are throttled like any other value.
    const bool termina = porcentaje == 100 && caja_->porcentaje() != 100;
    if (!termina && desdePintura_.elapsed() < kIntervaloPintura) return;
    desdePintura_.restart();
    if (porcentaje != caja_->porcentaje()) DibujoAvance(porcentaje, caja_);
    // Serving events here is what keeps the window responsive. It is also why reject and
    // closeEvent must check escribiendo_.
    QCoreApplication::processEvents();
}

void FrmCreacion::reject() {
    if (!escribiendo_) QDialog::reject();
}

void FrmCreacion::closeEvent(QCloseEvent* e) {
    if (escribiendo_) e->ignore();
    else QDialog::closeEvent(e);
}
