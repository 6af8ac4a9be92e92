/*
 * Main-window child screen listing the informant's saved declaration headers in a grid, in two
 * modes. While browsing, the grid is live, the data fields are disabled, and Agr, Elim and Copiar
 * act on rows. While adding, the grid is locked and the fields plus Acep./Salir take a new header.
 * Choosing a row fills the fields, opens that declaration in the AppContext and applies menu rule
 * A; each return to browsing re-reads the headers and applies rule D. User actions run through
 * protejo, which catches database errors and sets ocupado_. Window activations re-read the grid
 * and keep the current row, except while busy, adding or copying.
 */
#include "declarations/ui/FrmSelPeriodo.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "declarations/ui/CamposDeclaracion.h"
#include "declarations/ui/FrmCopiarDeclaracion.h"
#include "declarations/ui/ModeloCabeceras.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Arranque.h"
#include "shell/Mensajes.h"
#include "shell/ReglasMenu.h"
#include "shell/Seams.h"
#include "shell/ui/Pantallas.h"
#include "shell/ui/Vesk7316Menu.h"

using namespace declarations;


namespace {

QPushButton* boton(const QString& texto, const QString& ayuda, const QString& nombre, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setToolTip(ayuda);
    b->setObjectName(nombre);
    return b;
}

QGroupBox* marcoCon(const QString& titulo, QWidget* control, QWidget* parent) {
    auto* marco = new QGroupBox(titulo, parent);
    auto* layout = new QHBoxLayout(marco);
    layout->addWidget(control);
    return marco;
}

// Returns the first item whose text starts with inicio, so list order matters: "3" matches "30-X"
// if that comes before "3-Y". An empty inicio gives -1 (no selection) rather than item 0, which
// every string would match.
int indiceQueEmpieza(const QComboBox* lista, const QString& inicio) {
    if (inicio.isEmpty()) return -1;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).startsWith(inicio)) return i;
    return -1;
}

// Gives an empty string when nothing is chosen, so the rules see "no choice" and not stale combo
// text.
QString textoElegido(const QComboBox* lista) { return lista->currentIndex() < 0 ? QString() : lista->currentText(); }

// Numero is formatted with no decimals: Numero 2 with Nombre "X" becomes "2-X". llenoTipos filters
// on that leading number.
QStringList leoTipos(db::Database& referencia) {
    db::Statement consulta =
        referencia.prepare(QStringLiteral("SELECT Numero, Nombre FROM TblTipoInforme ORDER BY Numero"));
    QStringList tipos;
    while (consulta.next())
        tipos << QString::number(consulta.value(0).toDouble(), 'f', 0) + QLatin1Char('-') + consulta.value(1).toString();
    return tipos;
}

ClaveDeclaracion claveDe(const CabeceraGuardada& c) { return ClaveDeclaracion{c.periodo, c.tipoInforme, c.secuencia}; }

}  // namespace

// ctx_ and principal_ are references and must outlive the screen. The first load runs inside
// protejo, so a database failure shows a message instead of escaping the constructor.
FrmSelPeriodo::FrmSelPeriodo(AppContext& ctx, Vesk7316Menu& principal, QWidget* parent)
    : QWidget(parent), ctx_(ctx), principal_(principal) {
    setObjectName(QStringLiteral("FrmSelPeriodo"));
    setWindowTitle(QStringLiteral("Datos de la Declaración Jurada - C.U.I.T. ") + FormatoCuit(ctx_.InformanteCuit));
    construyo();
    conecto();
    InicializoPantalla(this);
    // Lets eventFilter see the main window's activations, which an MDI child does not receive as
    // its own.
    principal_.installEventFilter(this);
    protejo([this] { cargo(); });
}

void FrmSelPeriodo::construyo() {
    modelo_ = new ModeloCabeceras(this);
    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("grdCabeceras"));
    grilla_->setModel(modelo_);
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla_->setAlternatingRowColors(true);
    grilla_->verticalHeader()->hide();
    // Rows are the font height plus 8 pixels.
    grilla_->verticalHeader()->setDefaultSectionSize(grilla_->fontMetrics().height() + 8);
    grilla_->horizontalHeader()->setHighlightSections(false);
    grilla_->horizontalHeader()->setStretchLastSection(true);
    // These widths must be set before cargo, since anchoParaTipos sums the columns left of the
    // kind column.
    grilla_->setColumnWidth(ModeloCabeceras::Periodo, 90);
    grilla_->setColumnWidth(ModeloCabeceras::Secuencia, 90);
    grilla_->setColumnWidth(ModeloCabeceras::FechaGenera, 120);
    grilla_->setMinimumSize(440, 170);

    auto* arriba = new QHBoxLayout();
    arriba->addWidget(grilla_, 1);
    // The buttons are built before the fields, because construyoCampos passes btnSalir_ as the
    // year's exempt widget.
    arriba->addWidget(construyoBotones());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(arriba, 1);
    layout->addWidget(construyoCampos());
}

QWidget* FrmSelPeriodo::construyoCampos() {
    fraDatos_ = new QGroupBox(this);
    fraDatos_->setObjectName(QStringLiteral("fraDatos"));

    txtAnio_ = new QLineEdit(fraDatos_);
    txtAnio_->setObjectName(QStringLiteral("txtAnio"));
    txtAnio_->setToolTip(QStringLiteral("Ingrese el período (AÑO solamente)."));
    txtAnio_->setFixedWidth(70);
    cmbSecuencia_ = new QComboBox(fraDatos_);
    cmbSecuencia_->setObjectName(QStringLiteral("cmbSecuencia"));
    option3_ = new QRadioButton(QStringLiteral("Si"), fraDatos_);
    option3_->setObjectName(QStringLiteral("Option3"));
    option4_ = new QRadioButton(QStringLiteral("No"), fraDatos_);
    option4_->setObjectName(QStringLiteral("Option4"));
    txtPatNeto_ = new QLineEdit(fraDatos_);
    txtPatNeto_->setObjectName(QStringLiteral("txtPatNeto"));
    txtPatNeto_->setToolTip(QStringLiteral("Ingrese el Patrimonio Neto."));
    txtPatNeto_->setFixedWidth(130);
    combo1_ = new QComboBox(fraDatos_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setToolTip(QStringLiteral("Seleccione el Tipo de Proceso."));

    auto* sociedad = new QGroupBox(QStringLiteral("Sociedad en comandita por acciones"), fraDatos_);
    sociedad->setToolTip(QStringLiteral("Marque si es o no Sociedad en Comandita por Acciones."));
    auto* opciones = new QHBoxLayout(sociedad);
    opciones->addWidget(option3_);
    opciones->addWidget(option4_);
    opciones->addStretch();

    auto* anio = new QLabel(QStringLiteral("Período"), fraDatos_);
    anio->setBuddy(txtAnio_);
    auto* patrimonio = new QLabel(QStringLiteral("Patrimonio Neto:"), fraDatos_);
    patrimonio->setBuddy(txtPatNeto_);

    auto* rejilla = new QGridLayout(fraDatos_);
    rejilla->addWidget(anio, 0, 0);
    rejilla->addWidget(txtAnio_, 0, 1, Qt::AlignLeft);
    rejilla->addWidget(patrimonio, 0, 2, Qt::AlignRight);
    rejilla->addWidget(txtPatNeto_, 0, 3, Qt::AlignLeft);
    rejilla->addWidget(marcoCon(QStringLiteral("Secuencia"), cmbSecuencia_, fraDatos_), 1, 0, 1, 2);
    rejilla->addWidget(sociedad, 1, 2, 1, 2);
    rejilla->addWidget(marcoCon(QStringLiteral("Tipo de Proceso"), combo1_, fraDatos_), 2, 0, 1, 4);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);

    // The year jumps to the sequence combo once four digits are typed, and clicking Salir skips
    // the year check. The net worth jumps to the kind combo when it reaches 12 characters and is
    // rewritten by PatrimonioAlSalir when the user leaves it.
    PreparoCampoAnio(txtAnio_, cmbSecuencia_, {btnSalir_});
    PreparoCampoPatrimonio(txtPatNeto_, combo1_, SalidaPatrimonio::Normalizo);
    // Tab runs year, sequence, the "Si" option, net worth, then kind.
    setTabOrder(txtAnio_, cmbSecuencia_);
    setTabOrder(cmbSecuencia_, option3_);
    setTabOrder(option3_, txtPatNeto_);
    setTabOrder(txtPatNeto_, combo1_);
    return fraDatos_;
}

QWidget* FrmSelPeriodo::construyoBotones() {
    auto* panel = new QWidget(this);
    btnAgregar_ = boton(QStringLiteral("Agr"), QStringLiteral("Agregar"), QStringLiteral("BtnAgregar"), panel);
    btnEliminar_ = boton(QStringLiteral("Elim"), QStringLiteral("Eliminar"), QStringLiteral("BtnEliminar"), panel);
    btnCopiar_ = boton(QStringLiteral("Copiar"), QStringLiteral("Copiar Declaración Jurada"),
                       QStringLiteral("BtnCopiar"), panel);
    btnAceptar_ = boton(QStringLiteral("Acep."), QStringLiteral("Aceptar"), QStringLiteral("BtnAceptar"), panel);
    btnSalir_ = boton(QStringLiteral("Salir"), QStringLiteral("Cancelar"), QStringLiteral("BtnSalir"), panel);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {btnAgregar_, btnEliminar_, btnCopiar_}) columna->addWidget(b);
    columna->addStretch();
    for (QPushButton* b : {btnAceptar_, btnSalir_}) columna->addWidget(b);
    // Gives every button in the panel the same minimum size.
    for (QPushButton* b : panel->findChildren<QPushButton*>()) b->setMinimumSize(52, 44);
    return panel;
}

// Saves and restores ocupado_, so a nested call (cargo calling navego) leaves the outer value in
// place. Only db::DbError is caught; it sets the main window's status to 2 and then shows the
// message.
template <typename Accion>
void FrmSelPeriodo::protejo(Accion accion) {
    const bool antes = ocupado_;
    ocupado_ = true;
    try {
        accion();
    } catch (const db::DbError& e) {
        principal_.MuestroEstado(2);
        MensajeError(e.description());
    }
    ocupado_ = antes;
}

void FrmSelPeriodo::conecto() {
    connect(btnAgregar_, &QPushButton::clicked, this, [this] { protejo([this] { agrego(); }); });
    connect(btnAceptar_, &QPushButton::clicked, this, [this] { protejo([this] { acepto(); }); });
    // Salir cancels an add by returning to browsing on the row that was current before the add
    // began.
    connect(btnSalir_, &QPushButton::clicked, this, [this] { protejo([this] { navego(claveActual()); }); });
    connect(btnEliminar_, &QPushButton::clicked, this, [this] { protejo([this] { elimino(); }); });
    connect(btnCopiar_, &QPushButton::clicked, this, [this] { protejo([this] { copio(); }); });
    // A generation stamps its date on the header: the grid shows it without waiting for an activation.
    connect(&principal_, &Vesk7316Menu::comandoTerminado, this, &FrmSelPeriodo::alActivar);
    // Runs inside protejo, so ocupado_ is true while the row's declaration is opened and counted.
    connect(grilla_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { protejo([this, actual] { alCambiarFila(actual.row()); }); });
}

// Order matters: the kinds are read before the model and the column width use them, and the first
// fill includes the kinds starting with '2'. navego(std::nullopt) passes a default
// ClaveDeclaracion to FilaActual.
void FrmSelPeriodo::cargo() {
    tipos_ = leoTipos(ctx_.BaseReferencia);
    modelo_->setTipos(tipos_);
    anchoParaTipos();
    llenoTipos(true);
    cmbSecuencia_->addItems(EntradasSecuencia());
    cmbSecuencia_->setCurrentIndex(-1);
    option3_->setChecked(true);
    navego(std::nullopt);
}

// The kind's column holds the longest kind name whole.
void FrmSelPeriodo::anchoParaTipos() {
    // The grid's minimum width only grows. With the left columns summing 300 px and the longest
    // kind 200 px, the minimum becomes max(440, 300 + 200 + 32) = 532.
    int ancho = 0;
    for (const QString& tipo : tipos_) ancho = std::max(ancho, grilla_->fontMetrics().horizontalAdvance(tipo));
    int fijas = 0;
    for (int c = 0; c < ModeloCabeceras::TipoInforme; ++c) fijas += grilla_->columnWidth(c);
    grilla_->setMinimumWidth(std::max(grilla_->minimumWidth(), fijas + ancho + 32));
}

bool FrmSelPeriodo::event(QEvent* e) {
    // Only when this screen is a top-level window; inside the main window, activation arrives
    // through eventFilter. Deferred so the activation finishes before the grid is re-read.
    if (e->type() == QEvent::WindowActivate && isWindow()) QTimer::singleShot(0, this, &FrmSelPeriodo::alActivar);
    return QWidget::event(e);
}

bool FrmSelPeriodo::eventFilter(QObject* objeto, QEvent* e) {
    // Inside the main window, coming back to it (from a screen, a dialog) activates this screen too.
    if (objeto == &principal_ && e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &FrmSelPeriodo::alActivar);
    return QWidget::eventFilter(objeto, e);
}

void FrmSelPeriodo::alActivar() {
    // A declaration being typed is kept: returning from a message box activates the window too.
    if (ocupado_ || copia_ || modo_ == Modo::Agregando || !ctx_.BaseDeclaraciones.isOpen()) return;
    // A failure here is not shown: closing its box would activate the window again, and again.
    // The user's next action on the screen reports it.
    try {
        // Sets ocupado_ by hand instead of calling protejo, so a failure is not shown. The guard
        // has already returned if it was true, so resetting it to false restores the prior value.
        ocupado_ = true;
        navego(claveActual());
    } catch (const db::DbError&) {
        principal_.MuestroEstado(2);
    }
    ocupado_ = false;
}

// Browsing: the grid re-read with `buscada` (or the nearest row) current and open.
void FrmSelPeriodo::navego(const std::optional<ClaveDeclaracion>& buscada) {
    modo_ = Modo::Navegando;
    // A current-row change made by releo reaches alCambiarFila through the connection in conecto,
    // which fills the fields and applies rule A.
    releo(buscada);
    const bool hayFilas = modelo_->rowCount() > 0;
    if (!hayFilas) sinDeclaraciones();
    aplicoReglaD();
    // Elim and Copiar appear only when there is a row to act on; Acep. and Salir belong to adding
    // mode and are hidden.
    btnEliminar_->setVisible(hayFilas);
    btnCopiar_->setVisible(hayFilas);
    btnAceptar_->hide();
    btnSalir_->hide();
    fraDatos_->setEnabled(false);
    grilla_->setEnabled(true);
    btnAgregar_->show();
    btnAgregar_->setEnabled(true);
    btnAgregar_->setFocus(Qt::OtherFocusReason);
}

void FrmSelPeriodo::releo(const std::optional<ClaveDeclaracion>& buscada) {
    modelo_->setFilas(LeoCabeceras(ctx_.BaseDeclaraciones, ctx_.InformanteCuit));
    // A negative row means FilaActual found no row to select, so the current index is left alone.
    const int fila = FilaActual(modelo_->filas(), buscada.value_or(ClaveDeclaracion{}));
    if (fila < 0) return;
    grilla_->setCurrentIndex(modelo_->index(fila, 0));
    grilla_->scrollTo(modelo_->index(fila, 0));
}

void FrmSelPeriodo::sinDeclaraciones() {
    limpioCampos();
    // Clears the period so no declaration stays open in the context once the grid is empty.
    ctx_.PeriodoActivo.clear();
    principal_.MuestroEstado(2);
}

void FrmSelPeriodo::alCambiarFila(int fila) {
    // Ignores the -1 row sent when the current index is cleared, and any stale row beyond the
    // model.
    if (fila < 0 || fila >= modelo_->rowCount()) return;
    // The list is refilled without the kinds starting with '2' before the row is shown, so a row
    // of such a kind shows no kind selected.
    llenoTipos(false);
    const CabeceraGuardada& cabecera = modelo_->fila(fila);
    muestroFila(cabecera);
    abro(AbroCabecera(cabecera));
    aplicoReglaA();
}

void FrmSelPeriodo::muestroFila(const CabeceraGuardada& cabecera) {
    const DeclaracionAbierta vista = AbroCabecera(cabecera);
    txtAnio_->setText(vista.periodo);
    cmbSecuencia_->setCurrentIndex(indiceQueEmpieza(cmbSecuencia_, vista.secuencia));
    (vista.marcaSociedad == QLatin1String("S") ? option3_ : option4_)->setChecked(true);
    txtPatNeto_->setText(vista.patrimonioNeto);
    combo1_->setCurrentIndex(indiceQueEmpieza(combo1_, vista.tipoInforme));
}

void FrmSelPeriodo::abro(const DeclaracionAbierta& abierta) {
    ctx_.PeriodoActivo = abierta.periodo;
    ctx_.SecuenciaActiva = abierta.secuencia;
    ctx_.TipoInformeActivo = abierta.tipoInforme;
    ctx_.MarcaSociedadActiva = abierta.marcaSociedad;
    ctx_.PatrimonioNetoActivo = abierta.patrimonioNeto;
}

void FrmSelPeriodo::aplicoReglaA() {
    // Details are counted only when a declaration is open; otherwise rule A gets an empty
    // ConteoDetalle.
    const bool hayPeriodo = ctx_.hayDeclaracionAbierta();
    const ConteoDetalle conteo =
        hayPeriodo ? ContarDetalle(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.PeriodoActivo) : ConteoDetalle{};
    principal_.aplico(ReglaA(ctx_.TipoInformeActivo, hayPeriodo, conteo));
    principal_.MuestroEstado(1);
    principal_.MuestroEstado(2);
}

void FrmSelPeriodo::aplicoReglaD() {
    principal_.aplico(ReglaD(TieneCabeceras(ctx_.BaseDeclaraciones, ctx_.InformanteCuit)));
}

// Locks the grid and sets the menu with ReglaD(false) while a header is typed; alActivar skips
// re-reads in this mode, so the typed fields survive activations. Only kinds not starting with '2'
// can be chosen for a new header.
void FrmSelPeriodo::agrego() {
    modo_ = Modo::Agregando;
    grilla_->setEnabled(false);
    principal_.aplico(ReglaD(false));
    btnAgregar_->setEnabled(false);
    fraDatos_->setEnabled(true);
    btnAceptar_->show();
    btnSalir_->show();
    btnEliminar_->hide();
    btnCopiar_->hide();
    limpioCampos();
    llenoTipos(false);
    combo1_->setCurrentIndex(-1);
    txtAnio_->setFocus(Qt::OtherFocusReason);
}

void FrmSelPeriodo::acepto() {
    // The rules see headers freshly read from the database and today's date from the Seams clock,
    // not the grid's copy.
    const AceptacionCabecera resultado =
        ReglasCabecera(shell::Seams::reloj().hoy(), LeoCabeceras(ctx_.BaseDeclaraciones, ctx_.InformanteCuit))
            .acepto(candidato());
    // A declaration the rules return is opened in the context even when the result also carries a
    // rejection.
    if (resultado.abierta) abro(*resultado.abierta);
    if (resultado.rechazo) {
        muestroRechazo(*resultado.rechazo);
        return;
    }
    const EscrituraCabecera& escritura = *resultado.escritura;
    GraboCabecera(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.InformanteNombre, escritura);
    // Browsing resumes on the header just written, which also leaves adding mode.
    navego(ClaveDeclaracion{escritura.periodo, escritura.tipoInforme, escritura.secuencia});
}

void FrmSelPeriodo::muestroRechazo(const Rechazo& rechazo) {
    shell::Mensaje(shell::Icono::Error, rechazo.titulo, rechazo.mensaje);
    // rechazo.foco is an object name such as "txtAnio"; if no child matches, the focus stays where
    // it was.
    if (auto* control = findChild<QWidget*>(rechazo.foco)) control->setFocus(Qt::OtherFocusReason);
}

void FrmSelPeriodo::elimino() {
    const QModelIndex actual = grilla_->currentIndex();
    if (!actual.isValid()) return;
    // Copied before the question, so the key is still available for navego after the row is
    // deleted.
    const CabeceraGuardada cabecera = modelo_->fila(actual.row());
    btnAgregar_->hide();
    btnCopiar_->hide();
    // The text uses the context's period and sequence, which alCambiarFila set from the current
    // row. The CUIT is written with no decimals.
    const QString pregunta = QStringLiteral("¿Confirma Eliminar la información correspondiente \nal Período ") +
                             ctx_.PeriodoActivo + QStringLiteral(" Presentación ") + ctx_.SecuenciaActiva +
                             QStringLiteral("\nde la CUIT ") + QString::number(ctx_.InformanteCuit, 'f', 0) +
                             QLatin1Char('?');
    if (shell::Pregunta(QStringLiteral("CONFIRMAR"), pregunta) == shell::Respuesta::Si) {
        principal_.MuestroEstado(1);
        EliminoDeclaracion(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, cabecera);
        txtAnio_->clear();
        txtPatNeto_->clear();
        principal_.MuestroEstado(0);
    }
    // Runs whether or not the user confirmed, restoring the buttons hidden above; after a deletion
    // the grid lands on the row nearest the deleted key.
    navego(claveDe(cabecera));
}

void FrmSelPeriodo::copio() {
    // Disabled so a second click cannot open another dialog while one is open.
    btnCopiar_->setEnabled(false);
    // Parented to the main window so the dialog appears over it while this screen's frame is
    // hidden. WA_DeleteOnClose deletes the dialog once it closes.
    auto* copia = new FrmCopiarDeclaracion(ctx_, txtPatNeto_->text(), &principal_);
    copia->setAttribute(Qt::WA_DeleteOnClose);
    copia_ = copia;
    // The result is read inside the finished handler, through protejo, so a failure while
    // re-reading is shown.
    connect(copia, &QDialog::finished, this, [this, copia] { protejo([this, copia] { alCerrarCopia(copia->copiada()); }); });
    marco()->hide();
    // open() shows the dialog window-modal and returns at once; the rest of the flow continues in
    // alCerrarCopia.
    copia->open();
}

void FrmSelPeriodo::alCerrarCopia(const std::optional<ClaveDeclaracion>& copiada) {
    // Cleared first so alActivar re-reads the grid again after the copy.
    copia_ = nullptr;
    btnCopiar_->setEnabled(true);
    marco()->show();
    // Lands on the copied declaration after a successful copy, or on the previous current row
    // after a cancel.
    navego(copiada ? copiada : claveActual());
}

void FrmSelPeriodo::limpioCampos() {
    txtAnio_->clear();
    txtPatNeto_->clear();
    cmbSecuencia_->setCurrentIndex(-1);
    option3_->setChecked(true);
    combo1_->setCurrentIndex(-1);
}

void FrmSelPeriodo::llenoTipos(bool conTipoDos) {
    // Blocks combo1_ signals so clearing and refilling it emits no change notifications.
    const QSignalBlocker bloqueo(combo1_);
    combo1_->clear();
    for (const QString& tipo : tipos_)
        if (conTipoDos || !tipo.startsWith(QLatin1Char('2'))) combo1_->addItem(tipo);
    combo1_->setCurrentIndex(-1);
}

CandidatoCabecera FrmSelPeriodo::candidato() const {
    // "Si" checked sends true; each combo sends empty text when nothing is chosen.
    return CandidatoCabecera{txtAnio_->text(), textoElegido(cmbSecuencia_), option3_->isChecked(), txtPatNeto_->text(),
                             textoElegido(combo1_)};
}

std::optional<ClaveDeclaracion> FrmSelPeriodo::claveActual() const {
    const QModelIndex actual = grilla_->currentIndex();
    // Also rejects an index left beyond the rows after the model was refilled.
    if (!actual.isValid() || actual.row() >= modelo_->rowCount()) return std::nullopt;
    return claveDe(modelo_->fila(actual.row()));
}

QWidget* FrmSelPeriodo::marco() {
    // Hides the MDI sub-window that frames this screen when there is one, and the screen itself
    // otherwise.
    auto* ventana = qobject_cast<QMdiSubWindow*>(parentWidget());
    return ventana ? static_cast<QWidget*>(ventana) : this;
}
