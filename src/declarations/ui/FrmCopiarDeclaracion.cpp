/*
 * Modal dialog that copies the open declaration into a later period. The origin box shows the
 * context's period and sequence read-only. The destination takes a year, a fixed "00 - Original"
 * sequence and a net worth starting from the caller's value. On "Si", acepto asks ReglasCopia to
 * validate the request against today's date and the informant's stored headers. A rejection shows
 * its message and focuses the control it names; otherwise copio runs the copy, records the new key
 * in copiada_ and closes the dialog as accepted.
 */
#include "declarations/ui/FrmCopiarDeclaracion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "declarations/ReglasCopia.h"
#include "declarations/ui/CamposDeclaracion.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/ui/Pantallas.h"

using namespace declarations;

namespace {

// Builds a read-only, unfocusable, centred box 70 px wide, the same width as the destination year,
// so both columns line up.
QLineEdit* campoFijo(const QString& nombre, const QString& texto, QWidget* parent) {
    auto* campo = new QLineEdit(texto, parent);
    campo->setObjectName(nombre);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setAlignment(Qt::AlignCenter);
    campo->setFixedWidth(70);
    // Looks like what it is: a value shown, not a field to type in.
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    campo->setPalette(paleta);
    return campo;
}

QPushButton* boton(const QString& texto, const QString& ayuda, const QString& nombre, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setToolTip(ayuda);
    b->setObjectName(nombre);
    return b;
}

}  // namespace

// ctx_ is held by reference, so the AppContext must outlive the dialog.
FrmCopiarDeclaracion::FrmCopiarDeclaracion(AppContext& ctx, const QString& patrimonioNeto, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmCopiarDeclaracion"));
    setWindowTitle(TituloCopia(ctx_.TipoInformeActivo));
    setModal(true);
    construyo(patrimonioNeto);
    InicializoPantalla(this);
    // Runs after construyo, because the buttons exist only once construyoBotones has run.
    for (QPushButton* b : {btnSi_, btnNo_}) b->setMinimumSize(52, 44);
    connect(btnSi_, &QPushButton::clicked, this, &FrmCopiarDeclaracion::acepto);
    connect(btnNo_, &QPushButton::clicked, this, &QDialog::reject);
    txtAnioDestino_->setFocus(Qt::OtherFocusReason);
}

void FrmCopiarDeclaracion::construyo(const QString& patrimonioNeto) {
    // The buttons are built first: construyoDestino passes btnNo_ as the year field's exempt
    // widget, and it would still be null if this came later.
    QWidget* botones = construyoBotones();
    auto* marcos = new QHBoxLayout();
    marcos->addWidget(construyoOrigen());
    marcos->addWidget(construyoDestino(patrimonioNeto), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(marcos);
    layout->addWidget(botones);
    // The caption names the kind in full: the window is at least as wide as it.
    layout->addStrut(fontMetrics().horizontalAdvance(windowTitle()) + 140);
    // Fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* FrmCopiarDeclaracion::construyoOrigen() {
    auto* origen = new QGroupBox(QStringLiteral("Origen"), this);
    txtAnioOrigen_ = campoFijo(QStringLiteral("txtAnioOrigen"), ctx_.PeriodoActivo, origen);
    txtSecuencia_ = campoFijo(QStringLiteral("TxtSecuencia"), ctx_.SecuenciaActiva, origen);
    auto* filas = new QFormLayout(origen);
    filas->addRow(QStringLiteral("Período"), txtAnioOrigen_);
    filas->addRow(QStringLiteral("Secuencia"), txtSecuencia_);
    return origen;
}

QWidget* FrmCopiarDeclaracion::construyoDestino(const QString& patrimonioNeto) {
    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    txtAnioDestino_ = new QLineEdit(destino);
    txtAnioDestino_->setObjectName(QStringLiteral("TxtAnioDestino"));
    txtAnioDestino_->setToolTip(QStringLiteral("Ingrese el período (AÑO solamente)."));
    txtAnioDestino_->setFixedWidth(70);
    cmbSecuencia_ = new QComboBox(destino);
    cmbSecuencia_->setObjectName(QStringLiteral("cmbSecuencia"));
    cmbSecuencia_->addItem(QStringLiteral("00 - Original"));
    // Only the original sequence can be a copy's target, so the combo holds that single entry and
    // is locked.
    cmbSecuencia_->setCurrentIndex(0);
    cmbSecuencia_->setEnabled(false);
    txtPatNeto_ = new QLineEdit(patrimonioNeto, destino);
    txtPatNeto_->setObjectName(QStringLiteral("txtPatNeto"));
    txtPatNeto_->setToolTip(QStringLiteral("Ingrese el Patrimonio Neto."));
    txtPatNeto_->setFixedWidth(130);
    // No siguiente, so no automatic focus move. Clicking "No" does not trigger the year check, so
    // cancelling never raises an error box.
    PreparoCampoAnio(txtAnioDestino_, nullptr, {btnNo_});
    // Queda leaves the net worth as typed when the field loses focus.
    PreparoCampoPatrimonio(txtPatNeto_, nullptr, SalidaPatrimonio::Queda);

    auto* filas = new QFormLayout(destino);
    filas->addRow(QStringLiteral("Período"), txtAnioDestino_);
    filas->addRow(QStringLiteral("Secuencia"), cmbSecuencia_);
    filas->addRow(QStringLiteral("Patrimonio Neto:"), txtPatNeto_);
    return destino;
}

QWidget* FrmCopiarDeclaracion::construyoBotones() {
    auto* panel = new QWidget(this);
    btnSi_ = boton(QStringLiteral("Si"), QStringLiteral("Aceptar"), QStringLiteral("BtnSi"), panel);
    btnNo_ = boton(QStringLiteral("No"), QStringLiteral("Cancelar"), QStringLiteral("BtnNo"), panel);
    btnSi_->setDefault(true);
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch();
    fila->addWidget(btnSi_);
    fila->addWidget(btnNo_);
    return panel;
}

void FrmCopiarDeclaracion::acepto() {
    try {
        // Origin fields come from the context; the destination year and net worth are sent as raw
        // text for ReglasCopia to parse and judge.
        const SolicitudCopia solicitud{ctx_.PeriodoActivo, ctx_.SecuenciaActiva, ctx_.TipoInformeActivo,
                                       txtAnioDestino_->text(), txtPatNeto_->text()};
        const AceptacionCopia resultado =
            ReglasCopia(shell::Seams::reloj().hoy(), ctx_.InformanteCuit,
                        LeoCabeceras(ctx_.BaseDeclaraciones, ctx_.InformanteCuit))
                .acepto(solicitud);
        if (resultado.rechazo) {
            shell::Mensaje(shell::Icono::Error, resultado.rechazo->titulo, resultado.rechazo->mensaje);
            // rechazo->foco is an object name, such as "TxtAnioDestino", looked up among this
            // dialog's children; if none matches, the focus stays where it was.
            if (auto* control = findChild<QWidget*>(resultado.rechazo->foco)) control->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The dialog stays open when the copy fails, so the user can retry or cancel.
        if (copio(*resultado.pedido)) accept();
    } catch (const db::DbError& e) {
        MensajeError(e.description());
    }
}

// The copy is one transaction: a failure leaves the data as it was and the screen open.
bool FrmCopiarDeclaracion::copio(const PedidoCopia& pedido) {
    // The status indicator is set to 1 for the copy and reset to 0 on both the failure and the
    // success path.
    MuestroEstado(1);
    try {
        CopioDeclaracion(ctx_.BaseDeclaraciones, pedido);
    } catch (const db::DbError& e) {
        MuestroEstado(0);
        MensajeError(e.description());
        return false;
    }
    MuestroEstado(0);
    // The period goes through double to match ClaveDeclaracion, and the sequence is "00", the only
    // one a copy can create. FrmSelPeriodo reads this through copiada() after the dialog finishes.
    copiada_ = ClaveDeclaracion{double(pedido.periodoDestino), pedido.tipoInforme, QStringLiteral("00")};
    return true;
}
