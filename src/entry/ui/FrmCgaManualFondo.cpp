#include "entry/ui/FrmCgaManualFondo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "db/Rutinas.h"
#include "entry/Fondos.h"
#include "entry/ListasReferencia.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/Control_CUIT.h"
#include "entry/ui/FiltrosTeclado.h"

using entry::CampoTexto;
using entry::Etiqueta;
using entry::Lista;

namespace {

DisenioPantalla disenio() {
    DisenioPantalla d;
    d.agregar = QStringLiteral("Agr.");
    d.modificar = QStringLiteral("Modif");
    d.eliminar = QStringLiteral("Elim");
    d.si = QStringLiteral("Acep");
    d.no = QStringLiteral("Canc");
    return d;
}

}  // namespace

FrmCgaManualFondo::FrmCgaManualFondo(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx,
                    QStringLiteral("Fondo Común de Inversión - CARGA MANUAL DE DATOS  para Titulares de Cuotas Parte"),
                    GrillaCuotapartistas(), parent, disenio()),
      cuotapartistas_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmCgaManualFondo"));
    construyoCampos();
    cargoListas();
    termino();
    resize(1040, 760);
}

void FrmCgaManualFondo::construyoCampos() {
    auto* fila = new QHBoxLayout();
    cmbFondo_ = Lista("CmbFondo", this);
    cmbFondo_->setToolTip(QStringLiteral("Seleccione un Fondo común de Inversión."));
    cmbFondo_->setMinimumContentsLength(60);
    QFont fija = cmbFondo_->font();
    fija.setFamily(QStringLiteral("Monospace"));
    fija.setStyleHint(QFont::TypeWriter);
    cmbFondo_->setFont(fija);
    fila->addWidget(Etiqueta(QStringLiteral("Fondo Común de Inversión:"), this));
    fila->addWidget(cmbFondo_, 1);
    zonaEdicion()->insertLayout(0, fila);

    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    cmbTipoDoc_ = Lista("cmbTipoDoc", m);
    txtNroDoc_ = CampoTexto("txtNroDoc", 11, m);
    entry::AplicoFiltroImporte(txtNroDoc_);
    txtCuit_ = new Control_CUIT(m);
    txtCuit_->setObjectName(QStringLiteral("TxtCUIT"));
    txtCuit_->setToolTip(QStringLiteral("Ingrese el CUIT, CUIL o CDI."));
    txtCuit_->setMensajeerr(QStringLiteral("Cuit Invalida"));
    txtCuit_->setConseparador(false);
    lblPais_ = Etiqueta(QStringLiteral("Pais del Pasaporte:"), m, "lblPais");
    txtPais_ = CampoTexto("txtPais", 35, m);
    g->addWidget(Etiqueta(QStringLiteral("Tipo de Documento:"), m), 0, 0);
    g->addWidget(cmbTipoDoc_, 0, 1);
    g->addWidget(Etiqueta(QStringLiteral("Nº Documento:"), m), 0, 2);
    auto* documento = new QHBoxLayout();
    documento->addWidget(txtNroDoc_);
    documento->addWidget(txtCuit_);
    g->addLayout(documento, 0, 3);
    g->addWidget(lblPais_, 1, 0);
    g->addWidget(txtPais_, 1, 1);
    registroDocumento(cmbTipoDoc_, txtNroDoc_, txtCuit_, txtPais_, lblPais_);

    txtApyNom_ = CampoTexto("txtApyNom", 60, m);
    entry::SeleccionoAlEntrar(txtApyNom_, entry::Seleccion::TextoRecortado);
    g->addWidget(Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 2, 0);
    g->addWidget(txtApyNom_, 2, 1, 1, 3);

    auto* domicilio = new QGroupBox(QStringLiteral("Domicilio"), m);
    auto* d = new QGridLayout(domicilio);
    txtCalle_ = CampoTexto("txtCalle", 30, domicilio);
    txtNumero_ = CampoTexto("TxtNumero", 6, domicilio);
    txtPiso_ = CampoTexto("TxtPiso", 5, domicilio);
    txtDepto_ = CampoTexto("TxtDepto", 5, domicilio);
    txtSector_ = CampoTexto("TxtSector", 5, domicilio);
    txtTorre_ = CampoTexto("TxtTorre", 5, domicilio);
    txtManzana_ = CampoTexto("TxtManzana", 5, domicilio);
    txtCodPost_ = CampoTexto("TxtCodPost", 8, domicilio);
    entry::AplicoFiltroCodPost(txtCodPost_);
    cmbProv_ = Lista("CmbProv", domicilio);
    txtLocal_ = CampoTexto("txtLocal", 25, domicilio);
    d->addWidget(Etiqueta(QStringLiteral("Calle:"), domicilio), 0, 0);
    d->addWidget(txtCalle_, 0, 1, 1, 3);
    d->addWidget(Etiqueta(QStringLiteral("Número:"), domicilio), 0, 4);
    d->addWidget(txtNumero_, 0, 5);
    auto* partes = new QHBoxLayout();
    partes->setSpacing(6);
    for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Piso:"), txtPiso_}, {QStringLiteral("Depto:"), txtDepto_},
                                        {QStringLiteral("Sector:"), txtSector_}, {QStringLiteral("Torre:"), txtTorre_},
                                        {QStringLiteral("Manzana:"), txtManzana_}}) {
        if (partes->count() > 0) partes->addSpacing(10);
        partes->addWidget(Etiqueta(rotulo, domicilio));
        partes->addWidget(campo);
    }
    d->addLayout(partes, 1, 0, 1, 4);
    d->addWidget(Etiqueta(QStringLiteral("Cod. Post.:"), domicilio), 1, 4);
    d->addWidget(txtCodPost_, 1, 5);
    d->addWidget(Etiqueta(QStringLiteral("Provincia:"), domicilio), 2, 0);
    d->addWidget(cmbProv_, 2, 1, 1, 3);
    d->addWidget(Etiqueta(QStringLiteral("Localidad:"), domicilio), 2, 4);
    d->addWidget(txtLocal_, 2, 5);
    d->setColumnStretch(1, 2);
    d->setColumnStretch(3, 2);
    d->setColumnStretch(5, 2);
    g->addWidget(domicilio, 3, 0, 1, 4);

    auto* importes = new QGroupBox(QStringLiteral("Importes"), m);
    auto* i = new QHBoxLayout(importes);
    txtCuota_ = CampoTexto("TxtCuota", 12, importes);
    txtValor_ = CampoTexto("TxtValor", 12, importes);
    for (QLineEdit* importe : {txtCuota_, txtValor_}) entry::AplicoFiltroImporte(importe, entry::AlSalir::NormalizoEntero);
    txtValor_->setToolTip(QStringLiteral("Valuación al 31 de diciembre del período"));
    i->addWidget(Etiqueta(QStringLiteral("Cantidad Cuota Parte:"), importes));
    i->addWidget(txtCuota_);
    i->addSpacing(20);
    i->addWidget(Etiqueta(QStringLiteral("Valuación:"), importes));
    i->addWidget(txtValor_);
    i->addStretch();
    g->addWidget(importes, 4, 0, 1, 4);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);

    // Until a fund is chosen the grid is hidden; the edit area keeps its height all the same.
    m->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    zonaEdicion()->addStretch();

    connect(cmbFondo_, QOverload<int>::of(&QComboBox::activated), this, &FrmCgaManualFondo::eligoFondo);
}

void FrmCgaManualFondo::cargoListas() {
    try {
        for (const Fondo& f : Fondos(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.PeriodoActivo.toDouble()).lista())
            cmbFondo_->addItem(ItemFondo(f), f.numero);
        cmbFondo_->setCurrentIndex(-1);
        db::Database& ref = ctx_.BaseReferencia;
        lleno(cmbTipoDoc_, LeoLista(ref, Listas::TiposDocumento));
        lleno(cmbProv_, LeoLista(ref, Listas::Provincias));
        provincias_ = Provincias::cargar(ref);
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
}

// The number travels with the item: a name of 50 characters and a number of five digits
// would not leave it in the last four.
void FrmCgaManualFondo::eligoFondo(int indice) {
    if (indice < 0) return;
    fondo_ = cmbFondo_->itemData(indice).toDouble();
    Inicializo_Cga();
}

QVariantList FrmCgaManualFondo::valoresFiltro() const {
    return PantallaCarga::valoresFiltro() << fondo_.value_or(-1);
}

void FrmCgaManualFondo::ajustoEstado(EstadoBotones& estado) {
    grilla()->setVisible(fondo_.has_value());
    if (!fondo_) estado.agregarHabilitado = false;
    cmbFondo_->setEnabled(modo() == ModoCarga::Consulta);
}

QWidget* FrmCgaManualFondo::focoEnConsulta() { return cmbFondo_; }

QWidget* FrmCgaManualFondo::primerCampo() { return cmbTipoDoc_; }

void FrmCgaManualFondo::alModificar() { cmbTipoDoc_->setFocus(); }

void FrmCgaManualFondo::limpioCampos() {
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    txtCuit_->setText(QString());
    cmbTipoDoc_->setCurrentIndex(-1);
    cmbProv_->setCurrentIndex(-1);
    txtCuit_->hide();
    txtNroDoc_->show();
    txtPais_->hide();
    lblPais_->hide();
}

ValoresCuotapartista FrmCgaManualFondo::leoValores() const {
    ValoresCuotapartista v;
    v.modo = modo() == ModoCarga::Modificacion ? ModoCuotapartista::Modificacion : ModoCuotapartista::Alta;
    v.tipoDocumento = codigoElegido(cmbTipoDoc_, 2);
    v.nroDoc = txtNroDoc_->isHidden() ? QString() : txtNroDoc_->text();
    v.cuit = txtCuit_->isHidden() ? QString() : txtCuit_->text();
    v.pais = txtPais_->isHidden() ? QString() : txtPais_->text();
    v.apellidoyNombre = txtApyNom_->text();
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
    v.cuotaParte = txtCuota_->text();
    v.valuacion = txtValor_->text();
    return v;
}

void FrmCgaManualFondo::escriboValores(const ValoresCuotapartista& v) {
    posiciono(cmbTipoDoc_, v.tipoDocumento.value_or(-1), 2);
    aplicoTipoDocumento();
    txtNroDoc_->setText(v.nroDoc);
    txtCuit_->setText(v.cuit);
    txtPais_->setText(v.pais);
    txtApyNom_->setText(v.apellidoyNombre);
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
    txtCuota_->setText(v.cuotaParte);
    txtValor_->setText(v.valuacion);
}

void FrmCgaManualFondo::muestroFila(const FilaGrilla& fila) { escriboValores(ValoresDeFila(CuotapartistaDeGrilla(fila))); }

ResultadoValidacion FrmCgaManualFondo::aceptoFila() {
    if (!fondo_) return std::nullopt;
    const double fondo = *fondo_;
    const bool modificando = modo() == ModoCarga::Modificacion;
    DependenciasCuotapartista dep;
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    dep.existeDocumento = [&](int tipo, double numero) {
        return cuotapartistas_.existeDocumento(fondo, tipo, numero,
                                               modificando ? filaModificada() : std::nullopt);
    };
    ValoresCuotapartista v = leoValores();
    const ResultadoValidacion rechazo = ReglasCuotapartista(dep).acepto(v);
    if (!txtNroDoc_->isHidden()) txtNroDoc_->setText(v.nroDoc);
    if (rechazo) return rechazo;

    const FilaCuotapartista fila = ArmoFilaCuotapartista(v);
    if (!modificando) cuotapartistas_.agrego(fondo, fila);
    else if (!filaModificada() || !cuotapartistas_.modifico(*filaModificada(), fila))
        return ReglasCuotapartista::registroNoEncontrado();
    return std::nullopt;
}

void FrmCgaManualFondo::eliminoFila(const FilaGrilla& fila) { cuotapartistas_.elimino(fila.rowid()); }
