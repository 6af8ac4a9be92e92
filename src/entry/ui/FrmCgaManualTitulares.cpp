/*
 * Implements the manual entry screen for share holders. The constructor builds the widgets, fills
 * the lookup lists from the reference database and then calls termino(). Choosing a natural or
 * legal person shows or hides the character and entity combos. Choosing a character refills the
 * entity list, and choosing an entity decides, through VisibilidadDe, which of the share-count and
 * percentage fields are shown. leoValores gathers the widgets into a ValoresTitular, which
 * ReglasTitulares validates and may alter before ArmoFilaTitular builds the row that titulares_
 * stores. escriboValores does the reverse and replays the same choice handlers, so dependent lists
 * are filled before it positions them.
 */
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
#include "entry/ReglasPersona.h"
#include "entry/ui/CamposCarga.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

// The titulares_ store is scoped to the declarations base, the informant CUIT and the active
// period converted to a double.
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

    // The person-type box spans rows 0–1 and columns 0–1, and the character and entity combos sit
    // beside it in columns 2–5.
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
    filtros::SeleccionoAlEntrar(txtApyNom_, filtros::Seleccion::TextoRecortado);
    g->addWidget(entry::Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 2, 0, 1, 2);
    g->addWidget(txtApyNom_, 2, 2, 1, 4);

    // The fixed start rows leave rows 3–5 for the address block and rows 6–7 for the document
    // block, because the amounts begin at row 8.
    domicilio_.construyo(g, 3, m);
    documento_.construyo(g, 6, m,
                         {"cmbtipodoc", "txtNroDoc", "txtCUIT", "txtpais", QStringLiteral("País del Pasaporte:"),
                          MensajesCuit::Titulares, QString()});
    registroDocumento(documento_);

    const filtros::Separadores separadores{ctx_.SeparadorDecimal, ctx_.SeparadorMiles};
    txtCantAccio_ = entry::CampoTexto("txtcantaccio", 12, m);
    filtros::AplicoFiltroImporte(txtCantAccio_, filtros::AlSalir::NormalizoEntero);
    txtPorcPart_ = entry::CampoTexto("TxtPorcPart", 6, m);
    // An empty percentage is filled in as zero here, while FrmDatosGlobal leaves it empty.
    filtros::AplicoFiltroPorcentaje(txtPorcPart_, separadores, filtros::PorcentajeVacio::Cero);
    txtValor_ = entry::CampoTexto("TxtValor", 12, m);
    txtPat_ = entry::CampoTexto("txtpat", 12, m);
    txtAcre_ = entry::CampoTexto("txtacre", 12, m);
    for (QLineEdit* importe : {txtValor_, txtPat_, txtAcre_}) filtros::AplicoFiltroImporte(importe, filtros::AlSalir::NormalizoEntero);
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

    // The handlers use clicked and activated, which fire only on user action, so a programmatic
    // setChecked or setCurrentIndex does not trigger them; escriboValores therefore calls the
    // handlers itself.
    connect(option1_, &QRadioButton::clicked, this, [this] { eligoPersona(TipoPersona::Fisica); });
    connect(option2_, &QRadioButton::clicked, this, [this] { eligoPersona(TipoPersona::Juridica); });
    connect(cmbCodCara_, QOverload<int>::of(&QComboBox::activated), this, [this] { eligoCaracter(); });
    connect(cmbEntidad_, QOverload<int>::of(&QComboBox::activated), this, [this] { eligoEntidad(); });
}

void FrmCgaManualTitulares::cargoListas() {
    // The first DbError aborts the remaining loads, so later lists stay empty and provincias_
    // keeps its default value.
    try {
        db::Database& ref = ctx_.BaseReferencia;
        lleno(documento_.tipo, LeoLista(ref, Listas::TiposDocumento));
        lleno(domicilio_.provincia, LeoLista(ref, Listas::Provincias));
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
    // Exclusivity is restored at once, so the user's later clicks still select only one type.
    option1_->setAutoExclusive(true);
    option2_->setAutoExclusive(true);
    persona_ = TipoPersona::Ninguna;
    // Every QLineEdit under the frame, including those inside domicilio_ and documento_, is
    // cleared and re-enabled.
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    for (QComboBox* combo : {cmbCodCara_, cmbEntidad_, domicilio_.provincia}) combo->setCurrentIndex(-1);
    documento_.limpio();
    // Shows both quantity fields again, undoing any hiding that the previous entity caused.
    muestroCantidades(true, true);
}

void FrmCgaManualTitulares::muestroCantidades(bool acciones, bool porcentaje) {
    lblCantAccio_->setVisible(acciones);
    txtCantAccio_->setVisible(acciones);
    lblPorcPart_->setVisible(porcentaje);
    txtPorcPart_->setVisible(porcentaje);
}

void FrmCgaManualTitulares::eligoPersona(TipoPersona tipo) {
    persona_ = tipo;
    // The character and entity widgets are visible only for a legal person. For a legal person
    // both combos are reset so a new choice must be made; for any other type both quantity fields
    // are shown.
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
    // Returns without changes when no character is selected.
    const std::optional<int> codigo = codigoElegido(cmbCodCara_, 2);
    if (!codigo) return;
    // Only a character with a relation refills the entity list; for any other character the list
    // keeps its previous entries. A load error is shown as a message, and the method goes on.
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
    // Selects the first entity and recomputes visibility, so the quantity fields always match a
    // concrete entity after a character change.
    if (cmbEntidad_->count() > 0) {
        cmbEntidad_->setCurrentIndex(0);
        eligoEntidad();
    }
}

void FrmCgaManualTitulares::eligoEntidad() {
    // Returns without changes when the character combo is hidden, as for a natural person, or when
    // either combo has no selection.
    if (!cmbCodCara_->isVisible() || cmbCodCara_->currentIndex() < 0 || cmbEntidad_->currentIndex() < 0) return;
    const VisibilidadTitular vis = VisibilidadDe(leoValores());
    muestroCantidades(vis.cantidadAcciones, vis.porcentaje);
}

ValoresTitular FrmCgaManualTitulares::leoValores() const {
    ValoresTitular v;
    // Only Modificacion mode maps to ModoTitular::Modificacion; every other mode is sent as Alta.
    v.modo = modo() == ModoCarga::Modificacion ? ModoTitular::Modificacion : ModoTitular::Alta;
    v.separadorDecimal = ctx_.SeparadorDecimal;
    v.tipoPersona = persona_;
    v.caracter = codigoElegido(cmbCodCara_, 2);
    v.entidad = codigoElegido(cmbEntidad_, 3);
    v.apellidoyNombre = txtApyNom_->text();
    domicilio_.leo(v);
    documento_.leo(v);
    // Hidden amounts go to the rules as typed: only the rules know when they may be emptied.
    v.cantidadAcciones = txtCantAccio_->text();
    v.porcentaje = txtPorcPart_->text();
    v.valorNominal = txtValor_->text();
    v.valuacion = txtPat_->text();
    v.saldoAcreedores = txtAcre_->text();
    const FilaGrilla fila = filaActual();
    // The current row's number comes from its "Edit" column, and is set only when a row is
    // current.
    if (!fila.vacia()) v.numeroFilaActual = fila.numero(QStringLiteral("Edit"));
    return v;
}

void FrmCgaManualTitulares::escriboValores(const ValoresTitular& v) {
    // The order matters. The character is positioned before eligoCaracter fills the entity list,
    // and the entity is positioned before eligoEntidad sets visibility. A Ninguna type leaves both
    // radios unchecked.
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
    domicilio_.escribo(v);
    documento_.escribo(v);
    // The amounts are written after visibility is settled, and hidden fields still receive their
    // text.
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
    // A legal person keeps the visibility its entity chose; for any other type both quantity
    // fields are shown.
    if (persona_ == TipoPersona::Juridica) {
        option2_->setFocus();
    } else {
        muestroCantidades(true, true);
        option1_->setFocus();
    }
}

ResultadoValidacion FrmCgaManualTitulares::aceptoFila() {
    DependenciasTitular dep;
    // The rules reach this screen's province table for postcode checks, and reach the store for
    // duplicate documents, passing their exception through unchanged.
    dep.informanteCuit = ctx_.InformanteCuit;
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    dep.existeDocumento = [this](int tipo, double numero, std::optional<double> excepto) {
        return titulares_.existeDocumento(tipo, numero, excepto);
    };
    ValoresTitular v = leoValores();
    // v is not const, and its fields are read again afterwards, so the rules may change it in
    // place.
    const ResultadoValidacion rechazo = ReglasTitulares(dep).acepto(v);
    // The rules empty what they reject; the fields show it.
    QLineEdit* nroDoc = documento_.numero;
    // The number field is cleared only when the rules emptied nroDoc and the field is visible;
    // otherwise its text is written back unchanged.
    nroDoc->setText(v.nroDoc.isEmpty() && !nroDoc->isHidden() ? QString() : nroDoc->text());
    if (txtCantAccio_->isHidden() && v.cantidadAcciones.isEmpty()) txtCantAccio_->clear();
    if (txtPorcPart_->isHidden() && v.porcentaje.isEmpty()) txtPorcPart_->clear();
    // The fields are synced before this return, so a rejected entry still shows what the rules
    // emptied.
    if (rechazo) return rechazo;

    const FilaTitular fila = ArmoFilaTitular(v);
    if (modo() == ModoCarga::Alta) {
        titulares_.agrego(fila);
    } else if (!filaModificada() || !titulares_.modifico(*filaModificada(), fila)) {
        return RegistroNoEncontrado(QStringLiteral("txtApyNom"));
    }
    return std::nullopt;
}

// Deletes by the grid row's rowid.
void FrmCgaManualTitulares::eliminoFila(const FilaGrilla& fila) { titulares_.elimino(fila.rowid()); }
