/*
 * A modal progress dialog made by ServicioAvanceQt for each long command. muestro writes the
 * report's text, sets the bar, shows the box on the first report and serves waiting events;
 * alPermitir turns Cancelar on or off. Cancelar, Esc and the close box all lead to detengo.
 */
#include "shell/ui/CajaProgreso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/Pantallas.h"

CajaProgreso::CajaProgreso(const QString& titulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("CajaProgreso"));
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    texto_ = new QLabel(this);
    texto_->setObjectName(QStringLiteral("lblProgreso"));
    texto_->setMinimumWidth(360);
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("barraProgreso"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    // Not auto-default, so Enter does not press Cancelar.
    cancelar_->setAutoDefault(false);
    connect(cancelar_, &QPushButton::clicked, this, [this] { detengo(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto_);
    l->addWidget(barra_);
    l->addWidget(cancelar_, 0, Qt::AlignRight);
}

QString CajaProgreso::texto() const { return texto_->text(); }

void CajaProgreso::reject() {
    // QDialog::reject is never called, so the box does not close this way; while Cancelar is
    // disabled, Esc and the close box do nothing at all.
    if (cancelar_->isEnabled()) detengo();
}

void CajaProgreso::muestro(const shell::Informe& informe) {
    texto_->setText(shell::TextoAvance(informe));
    // The bar counts in thousandths: a total of millions does not fit its range. Without a
    // measure it runs without an end.
    if (const std::optional<int> milesimas = shell::MilesimasAvance(informe)) {
        barra_->setRange(0, 1000);
        // Example: 437 thousandths fills the bar to 43.7 %.
        barra_->setValue(*milesimas);
    } else {
        barra_->setRange(0, 0);
    }
    if (!isVisible()) {
        // Sized and placed only before its first show, so later reports do not move the box.
        adjustSize();
        CentroFormulario(this);
        show();
    }
    QApplication::processEvents();
}

void CajaProgreso::alPermitir(bool si) {
    cancelar_->setEnabled(si);
    // Served here too, so the button's new state shows before the work goes on.
    QApplication::processEvents();
}

std::unique_ptr<shell::Avance> ServicioAvanceQt::empiezo(const QString& titulo) {
    // Without a parent: the box may outlive whichever window was active when it began.
    return std::make_unique<CajaProgreso>(titulo);
}
