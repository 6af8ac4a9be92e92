/*
 * Builds the mutual-fund unit-holder entry screen on PantallaCarga: a fund list sits above the
 * edit frame, which holds the document, name, address and amounts. Choosing a fund sets fondo_ and
 * calls Inicializo_Cga. valoresFiltro appends that fund number to the base filter values, and
 * ajustoEstado hides the grid and disables adding while fondo_ is empty. The overridden hooks read
 * and write the fields through ValoresCuotapartista. aceptoFila judges them with
 * ReglasCuotapartista and stores rows through cuotapartistas_, always under the chosen fund.
 */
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
#include "entry/ReglasPersona.h"
#include "entry/ui/CamposCarga.h"
#include "shell/ui/FiltrosTeclado.h"

using entry::CampoTexto;
using entry::Etiqueta;
using entry::Lista;

namespace {

// Short captions for the add, modify, delete, accept and cancel buttons.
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

// cuotapartistas_ is bound to the declarations database, the informant's CUIT and the period as a
// number. The fields are built before cargoListas fills their lists, and termino runs last.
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
    // A fixed-pitch font, so each character of the fund items takes the same width.
    QFont fija = cmbFondo_->font();
    fija.setFamily(QStringLiteral("Monospace"));
    fija.setStyleHint(QFont::TypeWriter);
    cmbFondo_->setFont(fija);
    fila->addWidget(Etiqueta(QStringLiteral("Fondo Común de Inversión:"), this));
    fila->addWidget(cmbFondo_, 1);
    // Index 0 puts the fund row above everything else in the edit area.
    zonaEdicion()->insertLayout(0, fila);

    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    // The document takes grid rows 0 and 1 with its list spanning one column; the name, address
    // and amounts follow in rows 2, 3 and 4.
    documento_.construyo(g, 0, m,
                         {"cmbTipoDoc", "txtNroDoc", "TxtCUIT", "txtPais", QStringLiteral("Pais del Pasaporte:"),
                          MensajesCuit::Fondos, QStringLiteral("Ingrese el CUIT, CUIL o CDI."),
                          filtros::AlSalir::Nada, 1});
    registroDocumento(documento_);

    txtApyNom_ = CampoTexto("txtApyNom", 60, m);
    filtros::SeleccionoAlEntrar(txtApyNom_, filtros::Seleccion::TextoRecortado);
    g->addWidget(Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 2, 0);
    g->addWidget(txtApyNom_, 2, 1, 1, 3);

    auto* domicilio = new QGroupBox(QStringLiteral("Domicilio"), m);
    auto* d = new QGridLayout(domicilio);
    domicilio_.construyo(d, 0, domicilio,
                         {"txtCalle", "txtLocal", QStringLiteral("Depto:"), QStringLiteral("Cod. Post.:"),
                          QStringLiteral("Provincia:")});
    d->setColumnStretch(1, 2);
    d->setColumnStretch(3, 2);
    d->setColumnStretch(5, 2);
    g->addWidget(domicilio, 3, 0, 1, 4);

    auto* importes = new QGroupBox(QStringLiteral("Importes"), m);
    auto* i = new QHBoxLayout(importes);
    txtCuota_ = CampoTexto("TxtCuota", 12, importes);
    txtValor_ = CampoTexto("TxtValor", 12, importes);
    // Both amounts use the amount key filter and are normalised to an integer when the user leaves
    // them.
    for (QLineEdit* importe : {txtCuota_, txtValor_}) filtros::AplicoFiltroImporte(importe, filtros::AlSalir::NormalizoEntero);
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

    // activated fires only on a user's choice, so setCurrentIndex(-1) in cargoListas does not call
    // eligoFondo.
    connect(cmbFondo_, QOverload<int>::of(&QComboBox::activated), this, &FrmCgaManualFondo::eligoFondo);
}

void FrmCgaManualFondo::cargoListas() {
    try {
        // Each item keeps the fund number as its data; index -1 then leaves nothing chosen, so
        // fondo_ stays empty.
        for (const Fondo& f : Fondos(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.PeriodoActivo.toDouble()).lista())
            cmbFondo_->addItem(ItemFondo(f), f.numero);
        cmbFondo_->setCurrentIndex(-1);
        db::Database& ref = ctx_.BaseReferencia;
        lleno(documento_.tipo, LeoLista(ref, Listas::TiposDocumento));
        lleno(domicilio_.provincia, LeoLista(ref, Listas::Provincias));
        provincias_ = Provincias::cargar(ref);
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
}

// The number travels with the item: a name of 50 characters and a number of five digits
// would not leave it in the last four.
void FrmCgaManualFondo::eligoFondo(int indice) {
    // A negative index means nothing is chosen, and it is ignored.
    if (indice < 0) return;
    // fondo_ is set before Inicializo_Cga, so a valoresFiltro call made from it already gives the
    // new fund.
    fondo_ = cmbFondo_->itemData(indice).toDouble();
    Inicializo_Cga();
}

QVariantList FrmCgaManualFondo::valoresFiltro() const {
    // -1 stands in the filter while no fund is chosen.
    return PantallaCarga::valoresFiltro() << fondo_.value_or(-1);
}

void FrmCgaManualFondo::ajustoEstado(EstadoBotones& estado) {
    grilla()->setVisible(fondo_.has_value());
    if (!fondo_) estado.agregarHabilitado = false;
    // The fund can be changed only in Consulta, never while a row is being added or modified.
    cmbFondo_->setEnabled(modo() == ModoCarga::Consulta);
}

QWidget* FrmCgaManualFondo::focoEnConsulta() { return cmbFondo_; }

QWidget* FrmCgaManualFondo::primerCampo() { return documento_.tipo; }

void FrmCgaManualFondo::alModificar() { documento_.tipo->setFocus(); }

void FrmCgaManualFondo::limpioCampos() {
    // Every QLineEdit under the frame is emptied and enabled, including those inside the document
    // and address blocks. documento_.limpio then resets the type and which document fields show.
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    domicilio_.provincia->setCurrentIndex(-1);
    documento_.limpio();
}

ValoresCuotapartista FrmCgaManualFondo::leoValores() const {
    ValoresCuotapartista v;
    // Any mode other than Modificacion reads as Alta.
    v.modo = modo() == ModoCarga::Modificacion ? ModoCuotapartista::Modificacion : ModoCuotapartista::Alta;
    documento_.leo(v);
    v.apellidoyNombre = txtApyNom_->text();
    domicilio_.leo(v);
    v.cuotaParte = txtCuota_->text();
    v.valuacion = txtValor_->text();
    return v;
}

void FrmCgaManualFondo::escriboValores(const ValoresCuotapartista& v) {
    documento_.escribo(v);
    txtApyNom_->setText(v.apellidoyNombre);
    domicilio_.escribo(v);
    txtCuota_->setText(v.cuotaParte);
    txtValor_->setText(v.valuacion);
}

void FrmCgaManualFondo::muestroFila(const FilaGrilla& fila) { escriboValores(ValoresDeFila(CuotapartistaDeGrilla(fila))); }

ResultadoValidacion FrmCgaManualFondo::aceptoFila() {
    // Without a fund, nothing is checked or stored and no rejection is returned.
    if (!fondo_) return std::nullopt;
    const double fondo = *fondo_;
    const bool modificando = modo() == ModoCarga::Modificacion;
    DependenciasCuotapartista dep;
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    // The captured locals live only while acepto runs. When modifying, the row being edited is
    // excluded, so it does not clash with its own document.
    dep.existeDocumento = [&](int tipo, double numero) {
        return cuotapartistas_.existeDocumento(fondo, tipo, numero,
                                               modificando ? filaModificada() : std::nullopt);
    };
    ValoresCuotapartista v = leoValores();
    const ResultadoValidacion rechazo = ReglasCuotapartista(dep).acepto(v);
    // The rules may rewrite v.nroDoc; the number field, when shown, displays what they left.
    if (!documento_.numero->isHidden()) documento_.numero->setText(v.nroDoc);
    if (rechazo) return rechazo;

    const FilaCuotapartista fila = ArmoFilaCuotapartista(v);
    if (!modificando) cuotapartistas_.agrego(fondo, fila);
    else if (!filaModificada() || !cuotapartistas_.modifico(*filaModificada(), fila))
        return RegistroNoEncontrado(QStringLiteral("txtApyNom"));
    return std::nullopt;
}

void FrmCgaManualFondo::eliminoFila(const FilaGrilla& fila) { cuotapartistas_.elimino(fila.rowid()); }
