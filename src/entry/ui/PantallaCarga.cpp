/*
 * Builds and drives the modal frame that every entry screen shares: an informant and period
 * header, an edit frame beside a column of command buttons, and a read-only grid over
 * ModeloGrilla. Each button's command runs through ejecuto, which switches modo_, applies the
 * button state from EstadoPara and calls the subclass's virtual hooks. A database failure during a
 * command sends the screen back to browsing through Inicializo_Cga, which the first show also
 * runs. After an accepted save or a confirmed delete the grid is re-read and AvisoCambioEnGenerada
 * is told of the change.
 */
#include "entry/ui/PantallaCarga.h"

#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "entry/AvisoGenerada.h"
#include "entry/ui/CamposPersona.h"
#include "shell/ComandoProtegido.h"
#include "shell/Mensajes.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"
#include "shell/Textos.h"
#include "shell/ui/Pantallas.h"

namespace {

// The object name makes the button findable by name, the tool tip holds the full action name while
// the caption may be abbreviated, and 56 by 44 pixels is its minimum size.
QPushButton* boton(const char* nombre, const QString& texto, const QString& ayuda, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    b->setMinimumSize(56, 44);
    return b;
}

// As many buttons as any mode shows at once (browsing with rows: add, modify, delete and exit).
int botonesALaVez() {
    // Tries each of the four modes with and without rows and counts the visible flags of each
    // state; the flags add as 0 or 1, so the maximum is the tallest column of buttons any
    // combination shows.
    int maximo = 0;
    for (ModoCarga modo : {ModoCarga::Consulta, ModoCarga::Alta, ModoCarga::Modificacion, ModoCarga::Baja})
        for (bool hayFilas : {false, true}) {
            const EstadoBotones e = EstadoPara(modo, hayFilas, QString());
            maximo = std::max(maximo, int(e.agregarVisible) + e.modificarVisible + e.eliminarVisible + e.siVisible +
                                          e.noVisible + e.saleVisible);
        }
    return maximo;
}

// Columns as wide as their heading and the rows they show, never narrower than laid out.
void ajustoColumnas(QTableView* grilla) {
    // resizeColumnToContents may shrink a column that the grid definition made wider, so the
    // earlier width is put back whenever the fitted one is smaller.
    for (int c = 0; c < grilla->horizontalHeader()->count(); ++c) {
        const int antes = grilla->columnWidth(c);
        grilla->resizeColumnToContents(c);
        if (grilla->columnWidth(c) < antes) grilla->setColumnWidth(c, antes);
    }
}

// The grids' horizontal bar: scrolled by pixels, so that the thumb stands for the hidden width
// (by columns a few wide columns off screen left it covering most of the track), and drawn dark
// on a light track, where the style's light thumb on a darker track read as a thumb at the other end.
void preparoBarraHorizontal(QTableView* grilla) {
    grilla->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grilla->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { background: palette(base); height: 16px; margin: 0 16px;"
        " border: 1px solid palette(mid); }"
        "QScrollBar::handle:horizontal { background: palette(mid); min-width: 24px; }"
        "QScrollBar::add-line:horizontal { width: 16px; subcontrol-position: right; subcontrol-origin: margin; }"
        "QScrollBar::sub-line:horizontal { width: 16px; subcontrol-position: left; subcontrol-origin: margin; }"));
}

// The label is shown in bold inside a titled group box, with tight margins so the header stays
// low.
QGroupBox* cabecera(const QString& titulo, QLabel* etiqueta, QWidget* parent) {
    auto* caja = new QGroupBox(titulo, parent);
    auto* l = new QHBoxLayout(caja);
    l->setContentsMargins(8, 2, 8, 4);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    l->addWidget(etiqueta);
    return caja;
}

}  // namespace

PantallaCarga::PantallaCarga(AppContext& ctx, const QString& titulo, const DefinicionGrilla& grilla, QWidget* parent,
                             const DisenioPantalla& disenio)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
    // Modal: the rest of the application waits while the declaration's rows are entered.
    setModal(true);
    // The model reads the declarations database and formats with the context's decimal separator;
    // the dialog owns it as its Qt parent.
    modelo_ = new ModeloGrilla(ctx_.BaseDeclaraciones, grilla, ctx_.SeparadorDecimal, this);
    try {
        // Names for coded columns come from the reference database; failing to read them must not
        // stop the screen from opening.
        modelo_->nombro(NombresGrilla::cargar(ctx_.BaseReferencia));
    } catch (const db::DbError&) {
        // The grid shows the codes alone; the screen's lists, read from the same database, report it.
    }
    construyo(titulo, disenio);
}

void PantallaCarga::construyo(const QString& titulo, const DisenioPantalla& disenio) {
    setWindowTitle(titulo);
    auto* principal = new QVBoxLayout(this);

    if (disenio.cabecera) {
        auto* arriba = new QHBoxLayout();
        // The informant's formatted CUIT followed by at most 40 characters of its name.
        auto* informante = new QLabel(FormatoCuit(ctx_.InformanteCuit) + ' ' + ctx_.InformanteNombre.left(40), this);
        informante->setObjectName(QStringLiteral("Label1"));
        auto* periodo = new QLabel(ctx_.PeriodoActivo, this);
        periodo->setObjectName(QStringLiteral("Label8"));
        arriba->addWidget(cabecera(QStringLiteral("Informante Activo"), informante, this), 4);
        arriba->addWidget(cabecera(QStringLiteral("Período"), periodo, this), 1);
        principal->addLayout(arriba);
    }

    medio_ = new QHBoxLayout();
    auto* medio = medio_;
    // Called from the base constructor, tituloMarco runs the base version, not a subclass
    // override, so the title starts as the default; aplicoEstado later sets each mode's title.
    marco_ = new QGroupBox(tituloMarco(), this);
    marco_->setObjectName(QStringLiteral("Frame1"));
    zonaEdicion_ = new QVBoxLayout();
    // The frame takes stretch 1 in zonaEdicion_, which subclasses reach to put controls above or
    // below it.
    zonaEdicion_->addWidget(marco_, 1);
    medio->addLayout(zonaEdicion_, 1);
    botones_ = new QVBoxLayout();
    auto* botones = botones_;
    btnAgregar_ = boton("BtnAgregar", disenio.agregar, QStringLiteral("Agregar"), this);
    btnModificar_ = boton("BtnModificar", disenio.modificar, QStringLiteral("Modificar"), this);
    btnEliminar_ = boton("BtnEliminar", disenio.eliminar, QStringLiteral("Eliminar"), this);
    btnSi_ = boton("BtnSi", disenio.si, QStringLiteral("Aceptar"), this);
    btnNo_ = boton("BtnNo", disenio.no, QStringLiteral("Cancelar"), this);
    btnSale_ = boton("BtnSale", QStringLiteral("Salir"), QStringLiteral("Salir"), this);
    // Column order is add, modify, delete, accept, cancel; the stretch pushes Salir to the bottom.
    for (QPushButton* b : {btnAgregar_, btnModificar_, btnEliminar_, btnSi_, btnNo_}) botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(btnSale_);
    medio->addLayout(botones);
    principal->addLayout(medio);

    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("DBGrid1"));
    grilla_->setModel(modelo_);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are selected one at a time and never edited in the grid; editing happens only in the
    // frame's fields.
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla_->setAlternatingRowColors(true);
    grilla_->verticalHeader()->setDefaultSectionSize(22);
    grilla_->horizontalHeader()->setDefaultSectionSize(110);
    grilla_->setMinimumHeight(180);
    preparoBarraHorizontal(grilla_);
    // A screen that hides its grid (no fund chosen yet) keeps the grid's room: nothing moves.
    QSizePolicy politica = grilla_->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    grilla_->setSizePolicy(politica);
    // Contents are measured on a sample of rows: a declaration may hold a hundred thousand.
    grilla_->horizontalHeader()->setResizeContentsPrecision(200);
    const QList<ColumnaGrilla>& columnas = modelo_->definicion().columnas;
    for (int c = 0; c < columnas.size(); ++c)
        if (columnas.at(c).ancho > 0) grilla_->setColumnWidth(c, columnas.at(c).ancho);
    principal->addWidget(grilla_, 1);

    // A row that cannot be read is reported; going back to browsing would read it again.
    connect(grilla_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutoProtegido([this] { alCambiarFila(); }); });
    // Every button runs its member function through ejecuto, so every command gets the same
    // failure handling.
    const auto comando = [this](QPushButton* boton, void (PantallaCarga::*accion)()) {
        connect(boton, &QPushButton::clicked, this, [this, accion] { ejecuto(accion); });
    };
    comando(btnAgregar_, &PantallaCarga::agrego);
    comando(btnModificar_, &PantallaCarga::modifico);
    comando(btnEliminar_, &PantallaCarga::elimino);
    comando(btnSi_, &PantallaCarga::acepto);
    comando(btnNo_, &PantallaCarga::cancelo);
    // Salir closes through accept, skipping the confirmation that reject asks for.
    connect(btnSale_, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs after the subclass has built its fields: sizes the icons, measures the tallest button,
// reserves the room and leaves the frame disabled until a mode enables it.
void PantallaCarga::termino() {
    MuestroEstado(1);
    InicializoPantalla(this);
    int alto = 0;
    for (QPushButton* b : {btnAgregar_, btnModificar_, btnEliminar_, btnSi_, btnNo_, btnSale_}) {
        b->setIconSize(QSize(32, 32));
        alto = std::max(alto, b->sizeHint().height());
    }
    // The edit row keeps the height of the most buttons any mode shows, so that the grid below
    // does not move when a mode shows fewer or more of them.
    const int botones = botonesALaVez();
    // spacing() can be negative when none is set; it then counts as zero.
    const int espacio = std::max(0, botones_->spacing());
    // Example: with at most four buttons shown, each 44 pixels high and 6 pixels apart, the strut
    // is 4*44 + 3*6 = 194 pixels.
    medio_->addStrut(botones * alto + (botones - 1) * espacio);
    MuestroEstado(2);
    marco_->setEnabled(false);
}

// The period is held as text but filtered as a number; a period that is not numeric becomes 0.
QVariantList PantallaCarga::valoresFiltro() const { return {ctx_.InformanteCuit, ctx_.PeriodoActivo.toDouble()}; }

void PantallaCarga::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the grid; later shows keep whatever mode and row the screen had.
    if (!mostrada_) {
        mostrada_ = true;
        Inicializo_Cga();
    }
}

FilaGrilla PantallaCarga::filaActual() const {
    const QModelIndex actual = grilla_->currentIndex();
    // An empty FilaGrilla when the grid has no current row, which callers test with vacia().
    return actual.isValid() ? modelo_->fila(actual.row()) : FilaGrilla();
}

void PantallaCarga::aplicoEstado() {
    // The state depends on the mode, whether the grid has rows, the frame title and whether the
    // table holds one row at most; the subclass may change it before the widgets take it.
    EstadoBotones e = EstadoPara(modo_, modelo_->rowCount() > 0, tituloMarco(), filaUnica());
    ajustoEstado(e);
    btnAgregar_->setVisible(e.agregarVisible);
    btnAgregar_->setEnabled(e.agregarHabilitado);
    btnModificar_->setVisible(e.modificarVisible);
    btnModificar_->setEnabled(e.modificarHabilitado);
    btnEliminar_->setVisible(e.eliminarVisible);
    btnEliminar_->setEnabled(e.eliminarHabilitado);
    btnSi_->setVisible(e.siVisible);
    btnNo_->setVisible(e.noVisible);
    btnSale_->setVisible(e.saleVisible);
    marco_->setEnabled(e.marcoHabilitado);
    marco_->setTitle(e.tituloMarco);
    grilla_->setEnabled(e.grillaHabilitada);
}

void PantallaCarga::Inicializo_Cga() {
    // Browsing must be set before the first row is made current below, since alCambiarFila ignores
    // row changes in any other mode and the fields would stay empty.
    modo_ = ModoCarga::Consulta;
    filaModificada_.reset();
    limpioCampos();
    try {
        // A failed re-read is reported and the state is still applied, so the screen ends up
        // browsing whatever the model holds.
        modelo_->releo(valoresFiltro());
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
    aplicoEstado();
    // Columns are refitted after every reload, since the rows shown may have changed.
    ajustoColumnas(grilla_);
    // A reset leaves no current row, so this always shows the first one.
    if (modelo_->rowCount() > 0) grilla_->setCurrentIndex(modelo_->index(0, 0));
    QWidget* foco = focoEnConsulta();
    // Without a widget chosen by the screen, focus goes to the add button, or to modify when add
    // is hidden.
    if (!foco) foco = btnAgregar_->isHidden() ? btnModificar_ : btnAgregar_;
    foco->setFocus();
}

void PantallaCarga::alCambiarFila() {
    // While adding or modifying, moving in the grid must not overwrite the fields being edited.
    if (modo_ != ModoCarga::Consulta) return;
    const FilaGrilla fila = filaActual();
    if (fila.vacia()) return;
    muestroFila(fila);
}

void PantallaCarga::ejecuto(void (PantallaCarga::*accion)()) {
    // A failure of the database is shown and the screen starts browsing again; what a command
    // writes is one transaction, so nothing is left half-written.
    if (!EjecutoProtegido([this, accion] { (this->*accion)(); })) Inicializo_Cga();
}

void PantallaCarga::agrego() {
    // Mode and buttons change first, then the fields are emptied and the subclass's alAgregar
    // runs, and only then does focus go to the first field.
    modo_ = ModoCarga::Alta;
    aplicoEstado();
    limpioCampos();
    alAgregar();
    if (QWidget* primero = primerCampo()) primero->setFocus();
}

void PantallaCarga::modifico() {
    const FilaGrilla fila = filaActual();
    // With no current row filaModificada_ keeps its value, which Inicializo_Cga has reset to
    // empty.
    if (!fila.vacia()) filaModificada_ = fila.rowid();
    modo_ = ModoCarga::Modificacion;
    aplicoEstado();
    alModificar();
}

void PantallaCarga::elimino() {
    // The mode is set before asking, so the buttons show the delete state while the question is
    // open; whatever the answer, the screen then goes back to browsing.
    modo_ = ModoCarga::Baja;
    aplicoEstado();
    const FilaGrilla fila = filaActual();
    const shell::Respuesta r =
        shell::Seams::mensajes().mostrar(shell::Icono::Advertencia, QStringLiteral("ADVERTENCIA"),
                                         QStringLiteral("¿Confirma eliminar el informado seleccionado?"), shell::Botones::SiNo);
    // With no current row nothing is deleted, even on a yes.
    if (r == shell::Respuesta::Si && !fila.vacia()) {
        eliminoFila(fila);
        AvisoCambioEnGenerada(ctx_);
    }
    Inicializo_Cga();
}

void PantallaCarga::acepto() {
    // Keys are taken before writing so that muestroGuardada can tell a new row by the one key that
    // was absent.
    const std::vector<qint64> antes = modelo_->claves();
    // Only modifying has a known row; after adding, the saved row is found by its new key.
    const std::optional<qint64> modificada = modo_ == ModoCarga::Modificacion ? filaModificada_ : std::nullopt;
    ResultadoValidacion rechazo;
    try {
        rechazo = aceptoFila();
    } catch (const db::DbError& e) {
        // A database failure while writing becomes an ordinary refusal titled ERROR, with no field
        // to focus.
        rechazo = Rechazo{QStringLiteral("No se pudo grabar el registro: ") + e.description(), QStringLiteral("ERROR"), {}};
    }
    // A refusal keeps the mode and the entered values, so the user can correct them and accept
    // again.
    if (rechazo) {
        muestroRechazo(*rechazo);
        return;
    }
    // The grid is re-read before the saved row is looked for, since its position comes from the
    // new order.
    Inicializo_Cga();
    muestroGuardada(antes, modificada);
    AvisoCambioEnGenerada(ctx_);
}

// The row just saved stays the current one, wherever the grid's order puts it: the row modified,
// or the one key that was not listed before.
void PantallaCarga::muestroGuardada(const std::vector<qint64>& antes, std::optional<qint64> modificada) {
    // Example: keys before {7, 3}, after {3, 5, 7}; sorted, the earlier keys are {3, 7}, and the
    // first current key not among them is 5, at row 1. A modified row found by its key skips this
    // search.
    int fila = modificada ? modelo_->filaDeClave(*modificada) : -1;
    if (fila < 0) {
        std::vector<qint64> previas = antes;
        std::sort(previas.begin(), previas.end());
        const std::vector<qint64>& ahora = modelo_->claves();
        const auto nueva = std::find_if(ahora.begin(), ahora.end(), [&previas](qint64 clave) {
            return !std::binary_search(previas.begin(), previas.end(), clave);
        });
        if (nueva != ahora.end()) fila = static_cast<int>(nueva - ahora.begin());
    }
    // When nothing is found, neither the modified key nor a new one, the first row, set by
    // Inicializo_Cga, stays current.
    if (fila < 0) return;
    const QModelIndex indice = modelo_->index(fila, 0);
    grilla_->setCurrentIndex(indice);
    grilla_->scrollTo(indice);
}

// Cancelling writes nothing: reloading discards the fields and returns to browsing.
void PantallaCarga::cancelo() { Inicializo_Cga(); }

void PantallaCarga::reject() {
    // CierrePregunta decides by mode whether closing needs confirming; any answer other than yes
    // keeps the dialog open.
    if (CierrePregunta(modo_) && shell::Pregunta(QStringLiteral("CONFIRMAR"), PreguntaCierre()) != shell::Respuesta::Si)
        return;
    // An edit in progress is discarded first, then the dialog closes as Salir does.
    if (modo_ != ModoCarga::Consulta) cancelo();
    accept();
}

void PantallaCarga::muestroRechazo(const Rechazo& rechazo) {
    shell::Mensaje(rechazo.icono, rechazo.titulo, rechazo.mensaje);
    // An empty focus name leaves the focus where it is; a name with no matching child is ignored.
    if (rechazo.foco.isEmpty()) return;
    if (QWidget* w = findChild<QWidget*>(rechazo.foco)) w->setFocus();
}

void PantallaCarga::informoErrorDeCarga(const db::DbError& e) {
    // Load errors show the database's error number and description under the application's title.
    shell::Mensaje(shell::Icono::Ninguno, Textos::tituloAplicacion(), TextoErrorBase(e.number(), e.description()));
}

void PantallaCarga::lleno(QComboBox* lista, const QStringList& items) {
    lista->clear();
    lista->addItems(items);
    // No item is chosen after filling, so the list starts blank until a code is placed.
    lista->setCurrentIndex(-1);
}

std::optional<int> PantallaCarga::codigoElegido(const QComboBox* lista, int ancho) {
    return entry::CodigoElegido(lista, ancho);
}

void PantallaCarga::posiciono(QComboBox* lista, double codigo, int ancho) { entry::Posiciono(lista, codigo, ancho); }

void PantallaCarga::registroDocumento(entry::CamposDocumento& documento) {
    // The lambda holds documento by reference, so that struct must live as long as this screen;
    // activated fires on the user's choice, not when code sets the index.
    connect(documento.tipo, QOverload<int>::of(&QComboBox::activated), this, [&documento] { documento.aplicoTipo(); });
}
