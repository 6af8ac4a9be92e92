/*
 * Builds the informant dialog, fills it from an existing informant when editing, and on Aceptar
 * passes the gathered fields to the `grabo` callback, which both checks and writes. A database
 * error is reported, and a refusal is shown with the focus moved to the control whose object name
 * it carries. Only a null result closes the dialog. Each control's object name is its Foco
 * constant, which is what links refusals to widgets.
 */
#include "host/ui/FrmInformante.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "entry/ListasReferencia.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/Control_CUIT.h"
#include "shell/Mensajes.h"
#include "shell/ui/FiltrosTeclado.h"

FrmInformante::FrmInformante(const host::ListaProvincias& provincias, const std::optional<host::Contribuyente>& actual,
                             Grabo grabo, QWidget* parent)
    : QDialog(parent), grabo_(std::move(grabo)) {
    setObjectName(QStringLiteral("FrmInformante"));
    setWindowTitle(actual ? QStringLiteral("Modificar informante") : QStringLiteral("Agregar informante"));
    construyo(provincias);
    // Filling runs after construyo because it writes into the controls construyo creates.
    if (actual) muestro(*actual, provincias);
    (actual ? static_cast<QWidget*>(nombre_) : cuit_)->setFocus();
}

void FrmInformante::construyo(const host::ListaProvincias& provincias) {
    cuit_ = new Control_CUIT(this);
    // The object name equals Foco::Cuit so acepto can find this control from a refusal's `foco`.
    cuit_->setObjectName(QLatin1String(host::Foco::Cuit));
    cuit_->setConseparador(true);
    cuit_->setConExcepciones(true);
    // The control's own check-digit message is the same text the save-time check returns.
    cuit_->setMensajeerr(host::MensajeDigitoVerificador());
    nombre_ = entry::CampoTexto(host::Foco::Nombre, host::Largo::Nombre, this);
    calle_ = entry::CampoTexto(host::Foco::Calle, host::Largo::Calle, this);
    numero_ = entry::CampoTexto(host::Foco::Numero, host::Largo::Numero, this);
    localidad_ = entry::CampoTexto(host::Foco::Localidad, host::Largo::Localidad, this);
    codPost_ = entry::CampoTexto(host::Foco::CodPost, host::Largo::CodPost, this);
    filtros::AplicoFiltroCodPost(codPost_);
    provincia_ = entry::Lista(host::Foco::Provincia, this);
    // Item 0 is the blank entry, so list item i sits at combo index i + 1, which is why muestro
    // adds 1 to indice.
    provincia_->addItem(QString());  // the host's address may go without one
    provincia_->addItems(provincias.items());
    if (provincias.vacia()) {
        // No reference list to choose from: the province's code is typed.
        provincia_->setEditable(true);
        // Typed codes are limited to the range 0 to 99.
        provincia_->setValidator(new QIntValidator(0, 99, provincia_));
    }

    auto* campos = new QFormLayout();
    campos->addRow(QStringLiteral("CUIT:"), cuit_);
    campos->addRow(QStringLiteral("Nombre o razón social:"), nombre_);
    campos->addRow(QStringLiteral("Calle:"), calle_);
    campos->addRow(QStringLiteral("Número:"), numero_);
    campos->addRow(QStringLiteral("Localidad:"), localidad_);
    campos->addRow(QStringLiteral("Código postal:"), codPost_);
    campos->addRow(QStringLiteral("Provincia:"), provincia_);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    aceptar->setDefault(true);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &FrmInformante::acepto);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(botones);
    nombre_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

void FrmInformante::muestro(const host::Contribuyente& actual, const host::ListaProvincias& provincias) {
    // The CUIT is shown as bare digits and disabled, since modifico keeps the stored CUIT.
    cuit_->setText(actual.digitos());
    cuit_->setEnabled(false);
    nombre_->setText(actual.nombre);
    // Without an address, the address fields stay empty and the province stays on the blank item.
    if (!actual.domicilio) return;
    const host::Domicilio& d = *actual.domicilio;
    calle_->setText(d.calle);
    numero_->setText(d.numero);
    localidad_->setText(d.localidad);
    codPost_->setText(d.codpost);
    if (!d.provincia) return;
    if (provincias.vacia()) provincia_->setEditText(QString::number(*d.provincia));
    else provincia_->setCurrentIndex(provincias.indice(*d.provincia) + 1);
}

std::optional<int> FrmInformante::provincia() const {
    // An editable combo means the list was empty, so the typed text is the code; text that is not
    // a number gives no province.
    if (provincia_->isEditable()) {
        bool ok = false;
        const int codigo = provincia_->currentText().toInt(&ok);
        return ok ? std::optional<int>(codigo) : std::nullopt;
    }
    // Otherwise the code is read back from the leading field of the chosen item's text.
    return CodigoDeItem(provincia_->currentText(), Listas::Provincias.ancho);
}

host::DatosInformante FrmInformante::datos() const {
    return {cuit_->text(),
            nombre_->text(),
            {calle_->text(), numero_->text(), localidad_->text(), codPost_->text(), provincia()}};
}

void FrmInformante::acepto() {
    ResultadoValidacion rechazo;
    try {
        rechazo = grabo_(datos());
    } catch (const db::DbError& e) {
        MensajeErrorBase(e.number(), e.description());
        return;
    }
    if (!rechazo) {
        accept();
        return;
    }
    shell::Mensaje(rechazo->icono, rechazo->titulo, rechazo->mensaje);
    // If no child carries the refusal's object name, the focus does not move.
    if (QWidget* foco = findChild<QWidget*>(rechazo->foco)) foco->setFocus();
}
