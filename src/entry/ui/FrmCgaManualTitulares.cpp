#include "entry/ui/FrmCgaManualTitulares.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "db/DbError.h"
#include "db/Rutinas.h"
#include "entry/ListasReferencia.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/Control_CUIT.h"
#include "entry/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

FrmCgaManualTitulares::FrmCgaManualTitulares(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx,
                    QStringLiteral("Participaciones Societarias - CARGA MANUAL DE DATOS para Personas TITULARES."),
                    GrillaTitulares(), parent),
      titulares_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmCgaManualTitulares"));
    construyoCampos();
    cargoListas();
    termino();
    resize(1040, 760);
}

void FrmCgaManualTitulares::construyoCampos() {
    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    g->setHorizontalSpacing(8);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Persona"), m);
    auto* tl = new QHBoxLayout(tipo);
    option1_ = new QRadioButton(QStringLiteral("Persona Física"), tipo);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("Persona Jurídica"), tipo);
    option2_->setObjectName(QStringLiteral("Option2"));
    tl->addWidget(option1_);
    tl->addWidget(option2_);
    g->addWidget(tipo, 0, 0, 2, 2);
    lblCodCara_ = entry::Etiqueta(QStringLiteral("Código de Carácter"), m, "lblCodCara");
    cmbCodCara_ = entry::Lista("CmbCodCara", m);
    lblEntidad_ = entry::Etiqueta(QStringLiteral("Tipo de Entidad"), m, "lblEntidad");
    cmbEntidad_ = entry::Lista("CmbEntidad", m);
    g->addWidget(lblCodCara_, 0, 2);
    g->addWidget(cmbCodCara_, 0, 3, 1, 3);
    g->addWidget(lblEntidad_, 1, 2);
    g->addWidget(cmbEntidad_, 1, 3, 1, 3);

    txtApyNom_ = entry::CampoTexto("txtApyNom", 60, m);
    entry::SeleccionoAlEntrar(txtApyNom_, entry::Seleccion::TextoRecortado);
    g->addWidget(entry::Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 2, 0, 1, 2);
    g->addWidget(txtApyNom_, 2, 2, 1, 4);

    txtCalle_ = entry::CampoTexto("TxtCalle", 30, m);
    txtNumero_ = entry::CampoTexto("TxtNumero", 6, m);
    txtPiso_ = entry::CampoTexto("TxtPiso", 5, m);
    txtDepto_ = entry::CampoTexto("TxtDepto", 5, m);
    txtSector_ = entry::CampoTexto("TxtSector", 5, m);
    txtTorre_ = entry::CampoTexto("TxtTorre", 5, m);
    txtManzana_ = entry::CampoTexto("TxtManzana", 5, m);
    txtCodPost_ = entry::CampoTexto("TxtCodPost", 8, m);
    entry::AplicoFiltroCodPost(txtCodPost_);
    g->addWidget(entry::Etiqueta(QStringLiteral("Calle:"), m), 3, 0);
    g->addWidget(txtCalle_, 3, 1, 1, 3);
    g->addWidget(entry::Etiqueta(QStringLiteral("Número:"), m), 3, 4);
    g->addWidget(txtNumero_, 3, 5);
    auto* fila4 = new QHBoxLayout();
    fila4->setSpacing(6);
    for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Piso:"), txtPiso_}, {QStringLiteral("Depto.:"), txtDepto_},
                                        {QStringLiteral("Sector:"), txtSector_}, {QStringLiteral("Torre:"), txtTorre_},
                                        {QStringLiteral("Manzana:"), txtManzana_}}) {
        if (fila4->count() > 0) fila4->addSpacing(10);
        fila4->addWidget(entry::Etiqueta(rotulo, m));
        fila4->addWidget(campo);
    }
    g->addLayout(fila4, 4, 0, 1, 4);
    g->addWidget(entry::Etiqueta(QStringLiteral("Cod. Post."), m), 4, 4);
    g->addWidget(txtCodPost_, 4, 5);

    cmbProv_ = entry::Lista("CmbProv", m);
    txtLocal_ = entry::CampoTexto("TxtLocal", 25, m);
    g->addWidget(entry::Etiqueta(QStringLiteral("Provincia"), m), 5, 0);
    g->addWidget(cmbProv_, 5, 1, 1, 3);
    g->addWidget(entry::Etiqueta(QStringLiteral("Localidad:"), m), 5, 4);
    g->addWidget(txtLocal_, 5, 5);

    cmbTipoDoc_ = entry::Lista("cmbtipodoc", m);
    txtNroDoc_ = entry::CampoTexto("txtNroDoc", 11, m);
    entry::AplicoFiltroImporte(txtNroDoc_);
    txtCuit_ = new Control_CUIT(m);
    txtCuit_->setObjectName(QStringLiteral("txtCUIT"));
    txtCuit_->setMensajeerr(QStringLiteral("CUIT invalida"));
    txtCuit_->setConseparador(false);
    lblPais_ = entry::Etiqueta(QStringLiteral("País del Pasaporte:"), m, "lblPais");
    txtPais_ = entry::CampoTexto("txtpais", 35, m);
    g->addWidget(entry::Etiqueta(QStringLiteral("Tipo de Documento:"), m), 6, 0);
    g->addWidget(cmbTipoDoc_, 6, 1, 1, 3);
    g->addWidget(entry::Etiqueta(QStringLiteral("Nº Documento:"), m), 6, 4);
    auto* documento = new QHBoxLayout();
    documento->addWidget(txtNroDoc_);
    documento->addWidget(txtCuit_);
    g->addLayout(documento, 6, 5);
    g->addWidget(lblPais_, 7, 0);
    g->addWidget(txtPais_, 7, 1, 1, 3);
    registroDocumento(cmbTipoDoc_, txtNroDoc_, txtCuit_, txtPais_, lblPais_);

    const entry::Separadores separadores{ctx_.SeparadorDecimal, ctx_.SeparadorMiles};
    txtCantAccio_ = entry::CampoTexto("txtcantaccio", 12, m);
    entry::AplicoFiltroImporte(txtCantAccio_, entry::AlSalir::NormalizoEntero);
    txtPorcPart_ = entry::CampoTexto("TxtPorcPart", 6, m);
    entry::AplicoFiltroPorcentaje(txtPorcPart_, separadores, entry::PorcentajeVacio::Cero);
    txtValor_ = entry::CampoTexto("TxtValor", 12, m);
    txtPat_ = entry::CampoTexto("txtpat", 12, m);
    txtAcre_ = entry::CampoTexto("txtacre", 12, m);
    for (QLineEdit* importe : {txtValor_, txtPat_, txtAcre_}) entry::AplicoFiltroImporte(importe, entry::AlSalir::NormalizoEntero);
    lblCantAccio_ = entry::Etiqueta(QStringLiteral("Cant. de Acciones:"), m, "lblCantAccio");
    lblPorcPart_ = entry::Etiqueta(QStringLiteral("% de Participación:"), m, "lblPorcPart");
    g->addWidget(lblCantAccio_, 8, 0);
    g->addWidget(txtCantAccio_, 8, 1);
    g->addWidget(lblPorcPart_, 8, 2);
    g->addWidget(txtPorcPart_, 8, 3);
    g->addWidget(entry::Etiqueta(QStringLiteral("Valor Nominal:"), m), 8, 4);
    g->addWidget(txtValor_, 8, 5);
    g->addWidget(entry::Etiqueta(QStringLiteral("Valuación:"), m), 9, 0);
    g->addWidget(txtPat_, 9, 1);
    g->addWidget(entry::Etiqueta(QStringLiteral("Saldo Acreedores:"), m), 9, 2);
    g->addWidget(txtAcre_, 9, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);

    connect(option1_, &QRadioButton::clicked, this, [this] { eligoPersona(TipoPersona::Fisica); });
    connect(option2_, &QRadioButton::clicked, this, [this] { eligoPersona(TipoPersona::Juridica); });
    connect(cmbCodCara_, QOverload<int>::of(&QComboBox::activated), this, [this] { eligoCaracter(); });
    connect(cmbEntidad_, QOverload<int>::of(&QComboBox::activated), this, [this] { eligoEntidad(); });
}

void FrmCgaManualTitulares::cargoListas() {
    try {
        db::Database& ref = ctx_.BaseReferencia;
        lleno(cmbTipoDoc_, LeoLista(ref, Listas::TiposDocumento));
        lleno(cmbProv_, LeoLista(ref, Listas::Provincias));
        lleno(cmbCodCara_, LeoLista(ref, Listas::Caracteres));
        provincias_ = Provincias::cargar(ref);
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
}

QWidget* FrmCgaManualTitulares::primerCampo() { return option1_; }

void FrmCgaManualTitulares::limpioCampos() {
    // Exclusive groups cannot be cleared while exclusive.
    option1_->setAutoExclusive(false);
    option2_->setAutoExclusive(false);
    option1_->setChecked(false);
    option2_->setChecked(false);
    option1_->setAutoExclusive(true);
    option2_->setAutoExclusive(true);
    persona_ = TipoPersona::Ninguna;
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    txtCuit_->setText(QString());
    for (QComboBox* combo : {cmbCodCara_, cmbEntidad_, cmbProv_, cmbTipoDoc_}) combo->setCurrentIndex(-1);
    muestroCantidades(true, true);
    txtCuit_->hide();
    txtNroDoc_->show();
    txtPais_->hide();
    lblPais_->hide();
}

void FrmCgaManualTitulares::muestroCantidades(bool acciones, bool porcentaje) {
    lblCantAccio_->setVisible(acciones);
    txtCantAccio_->setVisible(acciones);
    lblPorcPart_->setVisible(porcentaje);
    txtPorcPart_->setVisible(porcentaje);
}

void FrmCgaManualTitulares::eligoPersona(TipoPersona tipo) {
    persona_ = tipo;
    const bool juridica = tipo == TipoPersona::Juridica;
    for (QWidget* w : {static_cast<QWidget*>(lblCodCara_), static_cast<QWidget*>(cmbCodCara_),
                       static_cast<QWidget*>(lblEntidad_), static_cast<QWidget*>(cmbEntidad_)})
        w->setVisible(juridica);
    if (juridica) {
        cmbCodCara_->setCurrentIndex(-1);
        cmbEntidad_->setCurrentIndex(-1);
    } else {
        muestroCantidades(true, true);
    }
}

void FrmCgaManualTitulares::eligoCaracter() {
    const std::optional<int> codigo = codigoElegido(cmbCodCara_, 2);
    if (!codigo) return;
    if (const std::optional<int> relacion = RelacionDeCaracter(*codigo)) {
        try {
            lleno(cmbEntidad_, LeoLista(ctx_.BaseReferencia, Listas::PersonasJuridicas, relacion));
        } catch (const db::DbError& e) {
            shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), e.description());
        }
    }
    QString ayuda = cmbCodCara_->currentText();
    if (*codigo == 4) ayuda += 'o';
    cmbCodCara_->setToolTip(ayuda);
    if (cmbEntidad_->count() > 0) {
        cmbEntidad_->setCurrentIndex(0);
        eligoEntidad();
    }
}

void FrmCgaManualTitulares::eligoEntidad() {
    if (!cmbCodCara_->isVisible() || cmbCodCara_->currentIndex() < 0 || cmbEntidad_->currentIndex() < 0) return;
    const VisibilidadTitular vis = VisibilidadDe(leoValores());
    muestroCantidades(vis.cantidadAcciones, vis.porcentaje);
}

ValoresTitular FrmCgaManualTitulares::leoValores() const {
    ValoresTitular v;
    v.modo = modo() == ModoCarga::Modificacion ? ModoTitular::Modificacion : ModoTitular::Alta;
    v.separadorDecimal = ctx_.SeparadorDecimal;
    v.tipoPersona = persona_;
    v.caracter = codigoElegido(cmbCodCara_, 2);
    v.entidad = codigoElegido(cmbEntidad_, 3);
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
    v.tipoDocumento = codigoElegido(cmbTipoDoc_, 2);
    v.nroDoc = txtNroDoc_->isHidden() ? QString() : txtNroDoc_->text();
    v.cuit = txtCuit_->isHidden() ? QString() : txtCuit_->text();
    v.pais = txtPais_->isHidden() ? QString() : txtPais_->text();
    // Hidden amounts go to the rules as typed: only the rules know when they may be emptied.
    v.cantidadAcciones = txtCantAccio_->text();
    v.porcentaje = txtPorcPart_->text();
    v.valorNominal = txtValor_->text();
    v.valuacion = txtPat_->text();
    v.saldoAcreedores = txtAcre_->text();
    const FilaGrilla fila = filaActual();
    if (!fila.vacia()) v.numeroFilaActual = fila.numero(QStringLiteral("Edit"));
    return v;
}

void FrmCgaManualTitulares::escriboValores(const ValoresTitular& v) {
    if (v.tipoPersona == TipoPersona::Juridica) {
        option2_->setChecked(true);
        eligoPersona(TipoPersona::Juridica);
        posiciono(cmbCodCara_, v.caracter.value_or(-1), 2);
        eligoCaracter();
        posiciono(cmbEntidad_, v.entidad.value_or(-1), 3);
        eligoEntidad();
    } else if (v.tipoPersona == TipoPersona::Fisica) {
        option1_->setChecked(true);
        eligoPersona(TipoPersona::Fisica);
    }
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
    posiciono(cmbTipoDoc_, v.tipoDocumento.value_or(-1), 2);
    aplicoTipoDocumento();
    txtNroDoc_->setText(v.nroDoc);
    txtCuit_->setText(v.cuit);
    txtPais_->setText(v.pais);
    txtLocal_->setText(v.localidad);
    txtAcre_->setText(v.saldoAcreedores);
    txtCantAccio_->setText(v.cantidadAcciones);
    txtPorcPart_->setText(v.porcentaje);
    txtPat_->setText(v.valuacion);
    txtValor_->setText(v.valorNominal);
}

void FrmCgaManualTitulares::muestroFila(const FilaGrilla& fila) {
    escriboValores(ValoresDeFila(FilaDeGrilla(fila), ctx_.SeparadorDecimal));
}

void FrmCgaManualTitulares::alModificar() {
    if (persona_ == TipoPersona::Juridica) {
        option2_->setFocus();
    } else {
        muestroCantidades(true, true);
        option1_->setFocus();
    }
}

ResultadoValidacion FrmCgaManualTitulares::aceptoFila() {
    DependenciasTitular dep;
    dep.informanteCuit = ctx_.InformanteCuit;
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    dep.existeDocumento = [this](int tipo, double numero, std::optional<double> excepto) {
        return titulares_.existeDocumento(tipo, numero, excepto);
    };
    ValoresTitular v = leoValores();
    const ResultadoValidacion rechazo = ReglasTitulares(dep).acepto(v);
    // The rules empty what they reject; the fields show it.
    txtNroDoc_->setText(v.nroDoc.isEmpty() && !txtNroDoc_->isHidden() ? QString() : txtNroDoc_->text());
    if (txtCantAccio_->isHidden() && v.cantidadAcciones.isEmpty()) txtCantAccio_->clear();
    if (txtPorcPart_->isHidden() && v.porcentaje.isEmpty()) txtPorcPart_->clear();
    if (rechazo) return rechazo;

    const FilaTitular fila = ArmoFilaTitular(v);
    if (modo() == ModoCarga::Alta) {
        titulares_.agrego(fila);
    } else if (!filaModificada() || !titulares_.modifico(*filaModificada(), fila)) {
        return ReglasTitulares::registroNoEncontrado();
    }
    return std::nullopt;
}

void FrmCgaManualTitulares::eliminoFila(const FilaGrilla& fila) { titulares_.elimino(fila.rowid()); }
