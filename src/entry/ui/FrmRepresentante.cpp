#include "entry/ui/FrmRepresentante.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "db/DbError.h"
#include "db/Rutinas.h"
#include "entry/ListasReferencia.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/Control_CUIT.h"
#include "entry/ui/FechaCtl.h"
#include "entry/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

using entry::CampoTexto;
using entry::Etiqueta;
using entry::Lista;

FrmRepresentante::FrmRepresentante(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx, QStringLiteral("Participaciones Societarias - Carga Manual de Representantes "),
                    GrillaRepresentantes(), parent),
      representantes_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmRepresentante"));
    construyoCampos();
    cargoListas();
    termino();
    // Until the first return to browsing.
    marco()->setTitle(QStringLiteral("Datos a informar"));
    resize(1040, 720);
}

void FrmRepresentante::construyoCampos() {
    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    g->setHorizontalSpacing(8);

    txtApynom_ = CampoTexto("txtApynom", 60, m);
    entry::SeleccionoAlEntrar(txtApynom_, entry::Seleccion::TextoRecortado);
    g->addWidget(Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 0, 0, 1, 2);
    g->addWidget(txtApynom_, 0, 2, 1, 4);

    txtCalle_ = CampoTexto("TxtCalle", 30, m);
    txtNumero_ = CampoTexto("TxtNumero", 6, m);
    g->addWidget(Etiqueta(QStringLiteral("Calle:"), m), 1, 0);
    g->addWidget(txtCalle_, 1, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Número:"), m), 1, 4);
    g->addWidget(txtNumero_, 1, 5);

    txtPiso_ = CampoTexto("TxtPiso", 5, m);
    txtDepto_ = CampoTexto("TxtDepto", 5, m);
    txtSector_ = CampoTexto("TxtSector", 5, m);
    txtTorre_ = CampoTexto("TxtTorre", 5, m);
    txtManzana_ = CampoTexto("TxtManzana", 5, m);
    auto* unidad = new QHBoxLayout();
    unidad->setSpacing(6);
    for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Piso:"), txtPiso_}, {QStringLiteral("Depto.:"), txtDepto_},
                                        {QStringLiteral("Sector:"), txtSector_}, {QStringLiteral("Torre:"), txtTorre_},
                                        {QStringLiteral("Manzana:"), txtManzana_}}) {
        if (unidad->count() > 0) unidad->addSpacing(10);
        unidad->addWidget(Etiqueta(rotulo, m));
        unidad->addWidget(campo);
    }
    g->addLayout(unidad, 2, 0, 1, 4);
    txtCodPost_ = CampoTexto("TxtCodPost", 8, m);
    entry::AplicoFiltroCodPost(txtCodPost_);
    g->addWidget(Etiqueta(QStringLiteral("Cod. Post."), m), 2, 4);
    g->addWidget(txtCodPost_, 2, 5);

    cmbProv_ = Lista("CmbProv", m);
    txtLocal_ = CampoTexto("TxtLocal", 25, m);
    g->addWidget(Etiqueta(QStringLiteral("Provincia"), m), 3, 0);
    g->addWidget(cmbProv_, 3, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Localidad:"), m), 3, 4);
    g->addWidget(txtLocal_, 3, 5);

    cmbDocumento_ = Lista("cmbDocumento", m);
    txtNrodoc_ = CampoTexto("txtNrodoc", 11, m);
    entry::AplicoFiltroImporte(txtNrodoc_);
    txtCuit_ = new Control_CUIT(m);
    txtCuit_->setObjectName(QStringLiteral("txtCUIT"));
    txtCuit_->setMensajeerr(QStringLiteral("CUIT Inválida"));
    txtCuit_->setConseparador(false);
    txtCuit_->setToolTip(QStringLiteral("Ingrese el número de CUIT, CUIL o CDI."));
    g->addWidget(Etiqueta(QStringLiteral("Tipo de Documento:"), m), 4, 0);
    g->addWidget(cmbDocumento_, 4, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Nº Documento:"), m), 4, 4);
    auto* documento = new QHBoxLayout();
    documento->addWidget(txtNrodoc_);
    documento->addWidget(txtCuit_);
    g->addLayout(documento, 4, 5);
    lblPais_ = Etiqueta(QStringLiteral("Pais del Pasaporte:"), m, "lblPais");
    txtPais_ = CampoTexto("txtPais", 35, m);
    g->addWidget(lblPais_, 5, 0);
    g->addWidget(txtPais_, 5, 1, 1, 3);
    registroDocumento(cmbDocumento_, txtNrodoc_, txtCuit_, txtPais_, lblPais_);

    cmbCodCara_ = Lista("cmbCodCara", m);
    txtfecha_ = new FechaCtl(m);
    txtfecha_->setObjectName(QStringLiteral("txtfecha"));
    txtfecha_->setSeparador(QStringLiteral("/"));
    txtfecha_->setFechamin(QStringLiteral("1/1/1950"));
    txtfecha_->setMensajeerrmin(QStringLiteral("La fecha ingresada no alcanza el mínimo permitido"));
    g->addWidget(Etiqueta(QStringLiteral("Código de Carácter:"), m), 6, 0);
    g->addWidget(cmbCodCara_, 6, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Fecha de Inicio de Mandato:"), m), 6, 4);
    g->addWidget(txtfecha_, 6, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
}

void FrmRepresentante::cargoListas() {
    try {
        db::Database& ref = ctx_.BaseReferencia;
        lleno(cmbDocumento_, LeoLista(ref, Listas::TiposDocumento));
        lleno(cmbProv_, LeoLista(ref, Listas::Provincias));
        lleno(cmbCodCara_, LeoLista(ref, Listas::Directores));
        provincias_ = Provincias::cargar(ref);
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
}

QWidget* FrmRepresentante::primerCampo() { return txtApynom_; }

void FrmRepresentante::alModificar() { txtApynom_->setFocus(); }

void FrmRepresentante::limpioCampos() {
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    txtCuit_->setText(QString());
    txtfecha_->setText(QString());
    for (QComboBox* combo : {cmbProv_, cmbDocumento_, cmbCodCara_}) combo->setCurrentIndex(-1);
    txtCuit_->hide();
    txtNrodoc_->show();
    txtPais_->hide();
    lblPais_->hide();
}

ValoresRepresentante FrmRepresentante::leoValores() const {
    ValoresRepresentante v;
    v.modo = modo();
    v.apellidoyNombre = txtApynom_->text();
    v.calle = txtCalle_->text();
    v.numero = txtNumero_->text();
    v.piso = txtPiso_->text();
    v.depto = txtDepto_->text();
    v.sector = txtSector_->text();
    v.torre = txtTorre_->text();
    v.manzana = txtManzana_->text();
    v.codPost = txtCodPost_->text();
    v.provincia = codigoElegido(cmbProv_, 2);
    v.localidad = txtLocal_->text();
    v.tipoDocumento = codigoElegido(cmbDocumento_, 2);
    v.nroDoc = txtNrodoc_->isHidden() ? QString() : txtNrodoc_->text();
    v.cuit = txtCuit_->isHidden() ? QString() : txtCuit_->text();
    v.pais = txtPais_->isHidden() ? QString() : txtPais_->text();
    v.caracter = codigoElegido(cmbCodCara_, 1);
    v.fecha = txtfecha_->text();
    v.filaActual = filaModificada();
    return v;
}

void FrmRepresentante::escriboValores(const ValoresRepresentante& v) {
    txtApynom_->setText(v.apellidoyNombre);
    txtfecha_->setText(v.fecha);
    posiciono(cmbCodCara_, v.caracter.value_or(-1), 1);
    txtCalle_->setText(v.calle);
    txtNumero_->setText(v.numero);
    txtPiso_->setText(v.piso);
    txtDepto_->setText(v.depto);
    txtSector_->setText(v.sector);
    txtTorre_->setText(v.torre);
    txtManzana_->setText(v.manzana);
    txtCodPost_->setText(v.codPost);
    posiciono(cmbProv_, v.provincia.value_or(-1), 2);
    txtLocal_->setText(v.localidad);
    posiciono(cmbDocumento_, v.tipoDocumento.value_or(-1), 2);
    aplicoTipoDocumento();
    txtNrodoc_->setText(v.nroDoc);
    txtCuit_->setText(v.cuit);
    txtPais_->setText(v.pais);
}

void FrmRepresentante::muestroFila(const FilaGrilla& fila) { escriboValores(ValoresDeRepresentante(fila)); }

ResultadoValidacion FrmRepresentante::aceptoFila() {
    DependenciasRepresentante dep;
    dep.informanteCuit = ctx_.InformanteCuit;
    dep.periodo = ctx_.PeriodoActivo.toInt();
    dep.hoy = shell::Seams::reloj().hoy();
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    dep.existeDocumento = [this](int tipo, double numero, std::optional<qint64> excepto) {
        return representantes_.existeDocumento(tipo, numero, excepto);
    };
    ValoresRepresentante v = leoValores();
    const ResultadoValidacion rechazo = ReglasRepresentante(dep).acepto(v);
    // The rules wipe a document number of value 0; the field shows it.
    if (!txtNrodoc_->isHidden() && v.nroDoc.isEmpty()) txtNrodoc_->clear();
    if (rechazo) return rechazo;

    const FilaRepresentante fila = ArmoFilaRepresentante(v);
    if (modo() == ModoCarga::Alta) representantes_.agrego(fila);
    // A row deleted meanwhile is not written again.
    else if (v.filaActual) representantes_.modifico(*v.filaActual, fila);
    return std::nullopt;
}

void FrmRepresentante::eliminoFila(const FilaGrilla& fila) {
    representantes_.elimino(fila.rowid());
    if (representantes_.cuento() == 0) emit sinRepresentantes();
}
