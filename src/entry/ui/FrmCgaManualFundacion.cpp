/*
 * Builds the foundations and civil associations entry screen on PantallaCarga. An amounts frame
 * (Frame4) sits above the person frame, which holds the document, name, position code and list,
 * the authority's character and the mandate dates. importesPendientes_, read from fundaciones_ and
 * taken as true when reading fails, together with the grid's row count, decides in alAgregar and
 * alModificar whether Frame4 is unlocked. When the start date, term or end date is left, the three
 * are passed through the AlSalirDel* rules and written back only where they changed. aceptoFila
 * runs ReglasFundacion, shows the fields the rules rewrote, then adds or modifies through
 * fundaciones_.
 */
#include "entry/ui/FrmCgaManualFundacion.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "db/Rutinas.h"
#include "entry/ListasReferencia.h"
#include "entry/ReglasPersona.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/FechaCtl.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

using entry::CampoTexto;
using entry::Etiqueta;
using entry::Lista;

namespace {

// Only the add button gets a shorter caption; the others keep the DisenioPantalla defaults.
DisenioPantalla disenio() {
    DisenioPantalla d;
    d.agregar = QStringLiteral("Agr.");
    return d;
}

FechaCtl* fecha(const char* nombre, QWidget* parent) {
    auto* f = new FechaCtl(parent);
    f->setObjectName(QLatin1String(nombre));
    // The separator is set before the minimum, because setFechamin reads the minimum date with the
    // current separator.
    f->setSeparador(QStringLiteral("/"));
    f->setFechamin(EscriboFecha(FechaMinima()));
    // Every date field starts empty, with the earliest allowed date as its minimum.
    f->setText(QString());
    f->setMinimumWidth(110);
    return f;
}

void desmarco(QRadioButton* a, QRadioButton* b) {
    // Exclusive groups cannot be cleared while exclusive.
    for (QRadioButton* o : {a, b}) o->setAutoExclusive(false);
    // Clearing both buttons while exclusivity is off leaves neither checked; exclusivity then
    // returns for the user's clicks.
    for (QRadioButton* o : {a, b}) o->setChecked(false);
    for (QRadioButton* o : {a, b}) o->setAutoExclusive(true);
}

}  // namespace

FrmCgaManualFundacion::FrmCgaManualFundacion(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx, QStringLiteral("Fundaciones y Asociaciones civiles - CARGA MANUAL DE DATOS"),
                    GrillaFundaciones(), parent, disenio()),
      fundaciones_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmCgaManualFundacion"));
    marco()->setTitle(tituloMarco());
    construyoCampos();
    cargoListas();
    // If the pending-amounts query fails, the amounts are treated as pending, so they are asked
    // for.
    try {
        importesPendientes_ = fundaciones_.importesPendientes();
    } catch (const db::DbError&) {
        importesPendientes_ = true;
    }
    txtPN_->setText(ctx_.PatrimonioNetoActivo);
    termino();
    // Frame4 is locked after termino and stays so until alAgregar or alModificar unlocks it.
    frame4_->setEnabled(false);
    resize(1100, 760);
}

QGroupBox* FrmCgaManualFundacion::construyoImportes() {
    auto* f = new QGroupBox(this);
    f->setObjectName(QStringLiteral("Frame4"));
    auto* g = new QGridLayout(f);
    // The net worth field is never editable; it shows the declaration's value or what a row
    // carries.
    txtPN_ = CampoTexto("txtPN", 12, f);
    txtPN_->setEnabled(false);
    txtPNActividadExenta_ = CampoTexto("txtPNActividadExenta", 12, f);
    // The exempt net worth takes a sign; both income amounts are normalised to an integer on
    // leaving.
    filtros::AplicoFiltroImporteConSigno(txtPNActividadExenta_);
    txtTA_ = CampoTexto("txtTA", 12, f);
    txtTAActividadExenta_ = CampoTexto("txtTAActividadExenta", 12, f);
    for (QLineEdit* importe : {txtTA_, txtTAActividadExenta_}) filtros::AplicoFiltroImporte(importe, filtros::AlSalir::NormalizoEntero);
    g->addWidget(Etiqueta(QStringLiteral("Valor Patrimonio Neto:"), f), 0, 0);
    g->addWidget(txtPN_, 0, 1);
    g->addWidget(Etiqueta(QStringLiteral("Valor Patrimonio Neto Actividad Exenta:"), f), 0, 2);
    g->addWidget(txtPNActividadExenta_, 0, 3);
    g->addWidget(Etiqueta(QStringLiteral("Ingresos Totales Anuales:"), f), 1, 0);
    g->addWidget(txtTA_, 1, 1);
    g->addWidget(Etiqueta(QStringLiteral("Ingresos Totales Anuales Actividad Exenta:"), f), 1, 2);
    g->addWidget(txtTAActividadExenta_, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return f;
}

void FrmCgaManualFundacion::construyoCampos() {
    frame4_ = construyoImportes();
    // Index 0 places the amounts frame above the person frame in the edit area.
    zonaEdicion()->insertWidget(0, frame4_);

    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    documento_.construyo(g, 0, m,
                         {"cmbTipoDoc", "txtNroDoc", "TxtCUIT", "txtPais", QStringLiteral("Pais del Pasaporte:"),
                          MensajesCuit::Fundaciones, QStringLiteral("Ingrese la CUIT, CUIL o CDI."),
                          filtros::AlSalir::NormalizoEntero, 1});
    registroDocumento(documento_);

    txtApyNom_ = CampoTexto("txtApyNom", 60, m);
    g->addWidget(Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 2, 0);
    g->addWidget(txtApyNom_, 2, 1, 1, 3);

    // A two-character code typed beside the position list; the two follow each other through
    // escriboCodigoCargo and eligoCargo.
    txtDenominacionCargo_ = CampoTexto("txtDenominacionCargo", 2, m);
    filtros::AplicoFiltroImporte(txtDenominacionCargo_);
    txtDenominacionCargo_->setMaximumWidth(40);
    cmbDenominacionCargo_ = Lista("cmbDenominacionCargo", m);
    auto* cargo = new QHBoxLayout();
    cargo->addWidget(txtDenominacionCargo_);
    cargo->addWidget(cmbDenominacionCargo_, 1);
    g->addWidget(Etiqueta(QStringLiteral("Denominación del cargo:"), m), 3, 0);
    g->addLayout(cargo, 3, 1, 1, 3);

    auto* caracter = new QGroupBox(QStringLiteral("Carácter de esa autoridad:"), m);
    auto* cl = new QHBoxLayout(caracter);
    optPermanente_ = new QRadioButton(QStringLiteral("Permanente"), caracter);
    optPermanente_->setObjectName(QStringLiteral("optPermanente"));
    optTemporaria_ = new QRadioButton(QStringLiteral("Temporaria"), caracter);
    optTemporaria_->setObjectName(QStringLiteral("optTemporaria"));
    cl->addWidget(optPermanente_);
    cl->addWidget(optTemporaria_);
    // The character group spans rows 4 to 6 on the left, beside the three date rows.
    g->addWidget(caracter, 4, 0, 3, 2);

    txtFechaInicio_ = fecha("txtFechaInicio", m);
    txtTermino_ = CampoTexto("txtTermino", 2, m);
    filtros::AplicoFiltroImporte(txtTermino_);
    txtTermino_->setMaximumWidth(40);
    txtFechaCese_ = fecha("txtFechaCese", m);
    g->addWidget(Etiqueta(QStringLiteral("Fecha de inicio de la función:"), m), 4, 2);
    g->addWidget(txtFechaInicio_, 4, 3, Qt::AlignLeft);
    g->addWidget(Etiqueta(QStringLiteral("Término del mandato en meses:"), m), 5, 2);
    g->addWidget(txtTermino_, 5, 3, Qt::AlignLeft);
    g->addWidget(Etiqueta(QStringLiteral("Fecha de cese de la función:"), m), 6, 2);
    g->addWidget(txtFechaCese_, 6, 3, Qt::AlignLeft);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);

    connect(cmbDenominacionCargo_, QOverload<int>::of(&QComboBox::activated), this, [this] { escriboCodigoCargo(); });
    // textEdited fires only on typing, not on setText, so escriboCodigoCargo writing the code does
    // not call eligoCargo back.
    connect(txtDenominacionCargo_, &QLineEdit::textEdited, this, [this] { eligoCargo(); });
    // Typing a new term empties the end date, so the earlier date never stands beside a changed
    // term; escriboFechas' setText does not trigger this.
    connect(txtTermino_, &QLineEdit::textEdited, this, [this] { txtFechaCese_->setText(QString()); });
    connect(txtFechaInicio_, &FechaCtl::salida, this, &FrmCgaManualFundacion::alSalirDelInicio);
    connect(txtFechaCese_, &FechaCtl::salida, this, &FrmCgaManualFundacion::alSalirDelCese);
    // These three get this screen's event filter, for the focus-out handling in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(txtTermino_), static_cast<QWidget*>(txtDenominacionCargo_),
                       static_cast<QWidget*>(cmbDenominacionCargo_)})
        w->installEventFilter(this);
}

void FrmCgaManualFundacion::cargoListas() {
    try {
        db::Database& ref = ctx_.BaseReferencia;
        lleno(documento_.tipo, LeoLista(ref, Listas::TiposDocumento));
        lleno(cmbDenominacionCargo_, LeoLista(ref, Listas::Cargos));
    } catch (const db::DbError&) {
        // This screen goes on with empty lists.
    }
}

bool FrmCgaManualFundacion::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus-out that DejaElCampo accepts triggers these; every event still goes on to
    // PantallaCarga::eventFilter.
    if (event->type() == QEvent::FocusOut && filtros::DejaElCampo(static_cast<QFocusEvent*>(event))) {
        if (watched == txtTermino_) alSalirDelTermino();
        else if (watched == txtDenominacionCargo_) alSalirDelCodigoCargo();
        else if (watched == cmbDenominacionCargo_) escriboCodigoCargo();
    }
    return PantallaCarga::eventFilter(watched, event);
}

// The code field follows the list: the chosen item's code without its leading zero.
void FrmCgaManualFundacion::escriboCodigoCargo() {
    // A chosen item with code 5 writes "5"; with nothing chosen, the field is left as it is.
    if (const std::optional<int> codigo = codigoElegido(cmbDenominacionCargo_, 2))
        txtDenominacionCargo_->setText(QString::number(*codigo));
}

// The list follows a typed code: the item with that code, or none.
void FrmCgaManualFundacion::eligoCargo() {
    const QString codigo = txtDenominacionCargo_->text().trimmed();
    // An empty code changes nothing. Non-numeric text converts to 0 and is looked up as code 0.
    if (codigo.isEmpty()) return;
    posiciono(cmbDenominacionCargo_, codigo.toInt(), 2);
}

void FrmCgaManualFundacion::alSalirDelCodigoCargo() {
    // Leaving the code field empty refills it from the list's choice, if any.
    if (txtDenominacionCargo_->text().trimmed().isEmpty()) escriboCodigoCargo();
}

FechasMandato FrmCgaManualFundacion::leoFechas() const {
    // Each field gives its normalised "DD/MM/YYYY" text, partial text, or "".
    return {txtFechaInicio_->text(), txtTermino_->text(), txtFechaCese_->text()};
}

void FrmCgaManualFundacion::escriboFechas(const FechasMandato& f) {
    // Only changed fields are written, so an unchanged date is not reset through setText.
    if (txtFechaInicio_->text() != f.inicio) txtFechaInicio_->setText(f.inicio);
    if (txtTermino_->text() != f.termino) txtTermino_->setText(f.termino);
    if (txtFechaCese_->text() != f.cese) txtFechaCese_->setText(f.cese);
}

void FrmCgaManualFundacion::alSalirDelTermino() { escriboFechas(AlSalirDelTermino(leoFechas())); }

void FrmCgaManualFundacion::alSalirDelInicio() { escriboFechas(AlSalirDelInicio(leoFechas())); }

void FrmCgaManualFundacion::alSalirDelCese() {
    const SalidaDelCese salida = AlSalirDelCese(leoFechas());
    escriboFechas(salida.fechas);
    // The dates are written first, so any rejection is shown beside the corrected values.
    if (salida.rechazo) muestroRechazo(*salida.rechazo);
}

void FrmCgaManualFundacion::habilitoImportes(bool habilitado) { frame4_->setEnabled(habilitado); }

void FrmCgaManualFundacion::ajustoEstado(EstadoBotones& estado) {
    if (modo() == ModoCarga::Alta) estado.tituloMarco = QStringLiteral("Carga de Datos - ALTA");
    if (modo() == ModoCarga::Modificacion) estado.tituloMarco = QStringLiteral("Carga de Datos - MODIFICACION");
    // Alta and Modificacion stop after the title; Consulta and Baja lock the amounts, and only
    // Consulta goes on.
    if (modo() != ModoCarga::Consulta && modo() != ModoCarga::Baja) return;
    habilitoImportes(false);
    if (modo() != ModoCarga::Consulta) return;
    try {
        // An empty grid counts as pending without querying the database; a failed query also
        // counts as pending.
        importesPendientes_ = modelo()->rowCount() == 0 || fundaciones_.importesPendientes();
    } catch (const db::DbError&) {
        importesPendientes_ = true;
    }
    // With no rows, the amounts return to the declaration's net worth and blanks.
    if (modelo()->rowCount() == 0) {
        txtPN_->setText(ctx_.PatrimonioNetoActivo);
        for (QLineEdit* importe : {txtPNActividadExenta_, txtTA_, txtTAActividadExenta_}) importe->clear();
    }
}

// The amounts are not touched here; alAgregar and alModificar decide them.
void FrmCgaManualFundacion::limpioCampos() {
    documento_.limpio();
    cmbDenominacionCargo_->setCurrentIndex(-1);
    for (QLineEdit* campo : {txtApyNom_, txtDenominacionCargo_, txtTermino_}) campo->clear();
    txtFechaInicio_->setText(QString());
    txtFechaCese_->setText(QString());
    desmarco(optPermanente_, optTemporaria_);
}

// The first row of a declaration, or any row while none carries the amounts, asks for them.
void FrmCgaManualFundacion::alAgregar() {
    // With pending amounts, the frame opens with the declaration's net worth and blank amounts.
    // Otherwise all four amounts are "0" and the frame stays locked.
    if (modelo()->rowCount() == 0 || importesPendientes_) {
        habilitoImportes(true);
        txtPN_->setText(ctx_.PatrimonioNetoActivo);
        for (QLineEdit* importe : {txtPNActividadExenta_, txtTA_, txtTAActividadExenta_}) importe->clear();
    } else {
        habilitoImportes(false);
        for (QLineEdit* importe : {txtPN_, txtPNActividadExenta_, txtTA_, txtTAActividadExenta_})
            importe->setText(QStringLiteral("0"));
    }
}

QWidget* FrmCgaManualFundacion::primerCampo() {
    // txtPN_ is never editable, so the first editable amount is the exempt net worth.
    return frame4_->isEnabled() ? static_cast<QWidget*>(txtPNActividadExenta_) : static_cast<QWidget*>(documento_.tipo);
}

// The amounts unlock for the amounts row, while none exists, or while the declaration has
// fewer than two rows; the net worth is always the declaration's.
void FrmCgaManualFundacion::alModificar() {
    const FilaFundacion stored = FundacionDeGrilla(filaActual());
    // The stored document is kept so the rules can compare it with the one being entered.
    documentoOriginal_ = DocumentoFundacion{int(stored.codigoDocumento), stored.numeroDocumento};
    // For example, in a declaration with one row, rowCount() < 2 unlocks the amounts even when
    // neither importesPendientes_ nor the row's llevaImportes() is true.
    const bool importes = importesPendientes_ || modelo()->rowCount() < 2 || stored.llevaImportes();
    habilitoImportes(importes);
    if (importes) txtPN_->setText(ctx_.PatrimonioNetoActivo);
    primerCampo()->setFocus();
}

ValoresFundacion FrmCgaManualFundacion::leoValores() const {
    ValoresFundacion v;
    v.modo = modo() == ModoCarga::Modificacion ? ModoFundacion::Modificacion : ModoFundacion::Alta;
    v.importesPendientes = importesPendientes_;
    v.patrimonioNeto = txtPN_->text();
    v.pnActividadExenta = txtPNActividadExenta_->text();
    v.totalesAnuales = txtTA_->text();
    v.taActividadExenta = txtTAActividadExenta_->text();
    documento_.leo(v);
    v.apellidoyNombre = txtApyNom_->text();
    v.cargo = codigoElegido(cmbDenominacionCargo_, 2);
    // After desmarco, neither button is checked, and this reads as Ninguno.
    v.caracter = optPermanente_->isChecked()   ? CaracterAutoridad::Permanente
                 : optTemporaria_->isChecked() ? CaracterAutoridad::Temporaria
                                               : CaracterAutoridad::Ninguno;
    v.fechas = leoFechas();
    v.documentoOriginal = documentoOriginal_;
    return v;
}

void FrmCgaManualFundacion::escriboValores(const ValoresFundacion& v) {
    documento_.escribo(v);
    txtApyNom_->setText(v.apellidoyNombre);
    posiciono(cmbDenominacionCargo_, v.cargo.value_or(-1), 2);
    // Code 5 shows as "05" here, while escriboCodigoCargo writes "5".
    txtDenominacionCargo_->setText(v.cargo ? QStringLiteral("%1").arg(*v.cargo, 2, 10, QLatin1Char('0')) : QString());
    optPermanente_->setChecked(v.caracter == CaracterAutoridad::Permanente);
    optTemporaria_->setChecked(v.caracter == CaracterAutoridad::Temporaria);
    escriboFechas(v.fechas);
    txtPN_->setText(v.patrimonioNeto);
    txtPNActividadExenta_->setText(v.pnActividadExenta);
    txtTA_->setText(v.totalesAnuales);
    txtTAActividadExenta_->setText(v.taActividadExenta);
}

void FrmCgaManualFundacion::muestroFila(const FilaGrilla& fila) { escriboValores(ValoresDeFila(FundacionDeGrilla(fila))); }

ResultadoValidacion FrmCgaManualFundacion::aceptoFila() {
    DependenciasFundacion dep;
    dep.informanteCuit = ctx_.InformanteCuit;
    // The period is passed as an integer, and today's date comes from the clock seam.
    dep.periodo = ctx_.PeriodoActivo.toInt();
    dep.hoy = shell::Seams::reloj().hoy();
    dep.existeDocumento = [this](int tipo, double numero) { return fundaciones_.existeDocumento(tipo, numero); };
    ValoresFundacion v = leoValores();
    const ResultadoValidacion rechazo = ReglasFundacion(dep).acepto(v);
    // The rules empty or complete what they judge; the fields show it.
    txtTA_->setText(v.totalesAnuales);
    txtTAActividadExenta_->setText(v.taActividadExenta);
    if (!documento_.numero->isHidden()) documento_.numero->setText(v.nroDoc);
    // The fields already show the rules' changes before a rejection returns.
    if (rechazo) return rechazo;

    if (modo() == ModoCarga::Alta) {
        // A new row is built with importesPendientes_ as its flag, while a modification always
        // passes true.
        fundaciones_.agrego(ArmoFilaFundacion(v, importesPendientes_));
    } else if (!filaModificada() || !fundaciones_.modifico(*filaModificada(), ArmoFilaFundacion(v, true))) {
        // A modification with no row recorded, or one that modifico cannot update, is rejected as
        // not found, pointing at txtApyNom.
        return RegistroNoEncontrado(QStringLiteral("txtApyNom"));
    }
    return std::nullopt;
}

void FrmCgaManualFundacion::eliminoFila(const FilaGrilla& fila) {
    // The row is removed by rowid, with leadingNumber applied to the declaration's net worth text.
    fundaciones_.elimino(fila.rowid(), leadingNumber(ctx_.PatrimonioNetoActivo));
}
