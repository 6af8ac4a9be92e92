/*
 * Implements the screen that lists an open declaration's mutual funds and adds or deletes them by
 * name. The constructor passes PantallaCarga a layout without a header and with short button
 * captions, and puts a single name field in the frame. ajustoEstado hides the modify button and
 * shows the name field only while adding or while funds exist. aceptoFila therefore only ever
 * adds, through fondos_.
 */
#include "entry/ui/FrmFondoNombre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "entry/ui/CamposCarga.h"

namespace {

// No header, and short captions for the add, delete and accept buttons.
DisenioPantalla disenio() {
    DisenioPantalla d;
    d.cabecera = false;
    d.agregar = QStringLiteral("Agr.");
    d.eliminar = QStringLiteral("elim.");
    d.si = QStringLiteral("Acept.");
    return d;
}

}  // namespace

FrmFondoNombre::FrmFondoNombre(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx, QStringLiteral("Fondo común de Inversión - CARGA DE LA DENOMINACIÓN "), GrillaFondos(), parent,
                    disenio()),
      fondos_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmFondoNombre"));
    auto* l = new QHBoxLayout(marco());
    lblNombre_ = entry::Etiqueta(QStringLiteral("Nombre  del Fondo común de Inversión:"), marco(), "lblNombre");
    txtNombre_ = entry::CampoTexto("TxtNombre", 50, marco());
    l->addWidget(lblNombre_);
    l->addWidget(txtNombre_, 1);
    // Caps the frame's height at its content, so the grid takes the remaining space.
    marco()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grilla()->horizontalHeader()->setStretchLastSection(true);
    termino();
    resize(760, 460);
}

void FrmFondoNombre::limpioCampos() { txtNombre_->clear(); }

void FrmFondoNombre::muestroFila(const FilaGrilla& fila) { txtNombre_->setText(fila.texto(QStringLiteral("Nombre"))); }

QWidget* FrmFondoNombre::primerCampo() { return txtNombre_; }

// The name shows only while there are funds or one is being added.
void FrmFondoNombre::ajustoEstado(EstadoBotones& estado) {
    // Always hidden, so aceptoFila never runs in modification mode.
    estado.modificarVisible = false;
    const bool conNombre = modo() == ModoCarga::Alta || modelo()->rowCount() > 0;
    lblNombre_->setVisible(conNombre);
    txtNombre_->setVisible(conNombre);
    // A hidden name is cleared, so an old value is not kept after the field is hidden.
    if (!conNombre) txtNombre_->clear();
}

ResultadoValidacion FrmFondoNombre::aceptoFila() {
    // The name is checked by ReglaNombreFondo before it is stored, and a rejection returns before
    // anything is written.
    if (auto rechazo = ReglaNombreFondo(txtNombre_->text())) return rechazo;
    fondos_.agrego(txtNombre_->text());
    return std::nullopt;
}

void FrmFondoNombre::eliminoFila(const FilaGrilla& fila) { fondos_.elimino(fila.rowid()); }
