/*
 * Builds and runs the informants window. The constructor lays out the widgets and then loads the
 * list once. refresco reads every informant from Informantes into lista_. aplicoFiltro narrows
 * that copy by the filter text into the model, picks a row and shows a notice when nothing is
 * listed, and aplicoEstado enables the buttons for a chosen row. Adding and modifying go through a
 * dialog that does not block, and accepting it reloads the list with the saved CUIT chosen.
 * Removing asks first and then reloads. Opening starts the configured program with the chosen CUIT
 * as its argument.
 */
#include "host/ui/FrmInformantes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "host/FiltroInformantes.h"
#include "host/Informantes.h"
#include "host/ModeloInformantes.h"
#include "host/ui/FrmInformante.h"
#include "shell/Arranque.h"
#include "shell/InicioProceso.h"
#include "shell/Mensajes.h"

namespace {

// Auto-default is turned off so that a focused button is not pressed as a default by Enter; the
// event filter sends Enter to abro instead.
QPushButton* boton(const QString& texto, const char* nombre, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

// The count of stored declarations picks one of three wordings: 0 says none are kept, 1 uses the
// singular, and for example 3 fills %1 to read "guarda 3 declaraciones suyas".
QString preguntaQuitar(const host::Contribuyente& c, int declaraciones) {
    const QString guardadas =
        declaraciones == 0   ? QStringLiteral("La base de declaraciones no guarda declaraciones suyas.")
        : declaraciones == 1 ? QStringLiteral("La base de declaraciones guarda 1 declaración suya: no se borra, y "
                                              "vuelve a verse si lo agrega otra vez.")
                             : QStringLiteral("La base de declaraciones guarda %1 declaraciones suyas: no se borran, "
                                              "y vuelven a verse si lo agrega otra vez.")
                                   .arg(declaraciones);
    // The name goes into %1, the CUIT as CuitMostrado formats it into %2, and the declarations
    // sentence into %3, after a blank line.
    return QStringLiteral("¿Quita a %1 (%2) de la lista de informantes?\n\n%3")
        .arg(c.nombre, host::CuitMostrado(c), guardadas);
}

}  // namespace

// informantes_ is a reference, so the Informantes object must outlive the window. construyo must
// run before refresco, because refresco uses the filter box, the model and the grid that construyo
// creates.
FrmInformantes::FrmInformantes(host::Informantes& informantes, QString programa, QWidget* parent)
    : QWidget(parent), informantes_(informantes), programa_(std::move(programa)) {
    setObjectName(QStringLiteral("FrmInformantes"));
    setWindowTitle(QStringLiteral("Informantes"));
    construyo();
    refresco();
}

void FrmInformantes::construyo() {
    filtro_ = new QLineEdit(this);
    filtro_->setObjectName(QStringLiteral("TxtFiltro"));
    filtro_->setPlaceholderText(QStringLiteral("CUIT o nombre"));
    filtro_->setClearButtonEnabled(true);
    filtro_->installEventFilter(this);
    // Each keystroke filters lista_ again without reading the database; with no digits given, the
    // first matching row is chosen.
    connect(filtro_, &QLineEdit::textChanged, this, [this] { aplicoFiltro(); });

    modelo_ = new host::ModeloInformantes(this);
    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("GrdInformantes"));
    grilla_->setModel(modelo_);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla_->verticalHeader()->hide();
    grilla_->setWordWrap(false);
    grilla_->horizontalHeader()->setStretchLastSection(true);
    grilla_->installEventFilter(this);
    connect(grilla_, &QTableView::doubleClicked, this, [this] { abro(); });
    // This connection is made only after setModel, because setting a model replaces the view's
    // selection model.
    connect(grilla_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { aplicoEstado(); });

    aviso_ = new QLabel(this);
    aviso_->setObjectName(QStringLiteral("lblAviso"));
    aviso_->setWordWrap(true);

    QPushButton* agregar = boton(QStringLiteral("&Agregar"), "BtnAgregar", this);
    modificar_ = boton(QStringLiteral("&Modificar"), "BtnModificar", this);
    quitar_ = boton(QStringLiteral("&Quitar"), "BtnQuitar", this);
    abrir_ = boton(QStringLiteral("A&brir"), "BtnAbrir", this);
    connect(agregar, &QPushButton::clicked, this, &FrmInformantes::agrego);
    connect(modificar_, &QPushButton::clicked, this, &FrmInformantes::modifico);
    connect(quitar_, &QPushButton::clicked, this, &FrmInformantes::quito);
    connect(abrir_, &QPushButton::clicked, this, &FrmInformantes::abro);

    auto* busqueda = new QHBoxLayout();
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    busqueda->addWidget(filtro_);
    auto* botones = new QHBoxLayout();
    botones->addWidget(agregar);
    botones->addWidget(modificar_);
    botones->addWidget(quitar_);
    botones->addStretch();
    botones->addWidget(abrir_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(busqueda);
    layout->addWidget(grilla_);
    layout->addWidget(aviso_);
    layout->addLayout(botones);
    resize(960, 440);
}

// `elegido` holds the digits of the informant to keep chosen. On a database failure the list is
// emptied and the error number and text are shown. The filter still runs, so the notice and the
// buttons match the empty list.
void FrmInformantes::refresco(const QString& elegido) {
    try {
        lista_ = informantes_.lista();
    } catch (const db::DbError& e) {
        lista_.clear();
        MensajeErrorBase(e.number(), e.description());
    }
    aplicoFiltro(elegido);
}

void FrmInformantes::aplicoFiltro(const QString& elegido) {
    const QList<host::Contribuyente> filas = host::FiltroInformantes(lista_, filtro_->text());
    modelo_->muestro(filas, informantes_.provincias());
    // Wide enough for a CUIT and a usual name even while the list is empty.
    grilla_->resizeColumnsToContents();
    const QFontMetrics medidas(grilla_->font());
    grilla_->setColumnWidth(0, std::max(grilla_->columnWidth(0), medidas.horizontalAdvance(QStringLiteral("00-00000000-0 "))));
    grilla_->setColumnWidth(1, std::max(grilla_->columnWidth(1), medidas.averageCharWidth() * 30));
    // No row is chosen when nothing is shown; otherwise the first row is chosen, unless a row's
    // digits equal `elegido`. For example, with rows A, B and C and `elegido` equal to C's digits,
    // fila ends at 2. Digits that were removed or filtered out leave row 0.
    int fila = filas.isEmpty() ? -1 : 0;
    for (int i = 0; i < filas.size() && !elegido.isEmpty(); ++i)
        if (filas.at(i).digitos() == elegido) fila = i;
    if (fila >= 0) grilla_->selectRow(fila);
    // An empty list invites the user to add their company. A non-empty list that the filter fully
    // hides echoes the trimmed search text. When rows are shown, the old text stays but is hidden.
    if (lista_.isEmpty())
        aviso_->setText(QStringLiteral("Todavía no hay informantes: agregue su empresa con el botón «Agregar»."));
    else if (filas.isEmpty())
        aviso_->setText(QStringLiteral("Ningún informante coincide con «%1»: cambie o borre el texto buscado.")
                            .arg(filtro_->text().trimmed()));
    aviso_->setVisible(filas.isEmpty());
    // When no row is selected, this explicit call is what disables the buttons.
    aplicoEstado();
}

void FrmInformantes::aplicoEstado() {
    // Only the three buttons that act on a row depend on the selection; Agregar stays enabled.
    const bool hay = elegido().has_value();
    for (QPushButton* b : {modificar_, quitar_, abrir_}) b->setEnabled(hay);
}

// Single selection leaves at most one selected row, and the model gives back its Contribuyente.
std::optional<host::Contribuyente> FrmInformantes::elegido() const {
    const QModelIndexList filas = grilla_->selectionModel()->selectedRows();
    if (filas.isEmpty()) return std::nullopt;
    return modelo_->fila(filas.first().row());
}

// An empty `actual` means adding. The save lambda captures the digits by value: it calls agrego
// when they are empty, and otherwise modifico, keyed by the digits the row had when the dialog
// opened.
void FrmInformantes::abroDialogo(const std::optional<host::Contribuyente>& actual) {
    const QString digitos = actual ? actual->digitos() : QString();
    auto grabo = [this, digitos](const host::DatosInformante& datos) {
        return digitos.isEmpty() ? informantes_.agrego(datos) : informantes_.modifico(digitos, datos);
    };
    auto* dialogo = new FrmInformante(informantes_.provincias(), actual, grabo, this);
    // The dialog frees itself when closed; as a child of this window, it also goes with the
    // window.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog still exists while it emits accepted, so datos() can be read. ObtengoCuit's value
    // is then matched against the row digits to keep the saved informant chosen.
    connect(dialogo, &QDialog::accepted, this, [this, dialogo] { refresco(ObtengoCuit(dialogo->datos().cuit)); });
    // Window-modal without a nested event loop: the launcher's own loop drives it.
    dialogo->open();
}

void FrmInformantes::agrego() { abroDialogo(std::nullopt); }

void FrmInformantes::modifico() {
    if (const std::optional<host::Contribuyente> c = elegido()) abroDialogo(c);
}

// The declarations count is read inside the try, so a database failure there shows the error and
// skips the question. Any answer other than Si returns without reloading. A result from quito is
// shown as given, and the list is reloaded either way.
void FrmInformantes::quito() {
    const std::optional<host::Contribuyente> c = elegido();
    if (!c) return;
    try {
        if (shell::Pregunta(QStringLiteral("Quitar informante"), preguntaQuitar(*c, informantes_.declaraciones(c->digitos()))) !=
            shell::Respuesta::Si)
            return;
        if (const ResultadoValidacion r = informantes_.quito(c->digitos())) shell::Mensaje(r->icono, r->titulo, r->mensaje);
    } catch (const db::DbError& e) {
        MensajeErrorBase(e.number(), e.description());
    }
    refresco();
}

// Messages name only the program's file name. inicio gets the path and one argument, the CUIT as
// stored. A false return shows `error` at once. alFallar receives a FinTemprano and shows a
// message only when TextoFinTemprano yields a text.
void FrmInformantes::abro() {
    const std::optional<host::Contribuyente> c = elegido();
    if (!c) return;
    const QString nombre = QFileInfo(programa_).fileName();
    QString error;
    const auto alFallar = [nombre](const shell::FinTemprano& fin) {
        if (const std::optional<QString> texto = shell::TextoFinTemprano(nombre, fin)) MensajeError(*texto);
    };
    // The program finds the informant by the text the host holds, exactly as written there.
    if (!shell::InicioProceso::actual().inicio(programa_, {c->cuit}, alFallar, &error)) MensajeError(error);
}

// Enter and Return in either the grid or the filter box open the chosen informant, as a double
// click does, and are consumed.
bool FrmInformantes::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == grilla_ || watched == filtro_) && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            abro();
            return true;
        }
        // The arrows move through the list while the filter box keeps the keyboard.
        if (watched == filtro_ && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            // The same key event moves the grid's selection; returning true stops the line edit
            // from handling it as well.
            QCoreApplication::sendEvent(grilla_, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
