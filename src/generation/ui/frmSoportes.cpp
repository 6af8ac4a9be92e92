/*
 * Runs the modal dialog where the user picks a destination folder for a generated presentation and
 * starts its output. The drive list, the folder tree over a `QFileSystemModel` and the read-only
 * folder field all follow one destination. `fijoDestino` sets the field and moves the tree,
 * `alMoverArbol` copies the user's tree moves back into the field, and `eligoUnidad` changes the
 * drive the tree shows. The `SalidaPresentacion` member performs the output on "Si" and reports
 * progress, busy state and delivered files through callbacks set in the constructor. `done` calls
 * its `cierro` once before any close. The `sigoDestino_` flag keeps the chosen folder in view
 * while the model loads, until the user handles the tree.
 */
#include "generation/ui/frmSoportes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "generation/ReglasSoportes.h"
#include "platform/ServicioUnidades.h"
#include "platform/Transferencia.h"
#include "shell/CarpetaGuardado.h"
#include "shell/Mensajes.h"
#include "shell/ui/DialogoTexto.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Pantallas.h"

namespace {

// Unlike the generation screen's helper, this one sets no sizes; `construyo` sizes only "Si" and
// "No".
QPushButton* boton(const char* nombre, const QString& texto, const QString& ayuda, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    return b;
}

}  // namespace

// `salida_` is built from the given transfer or the local one; `transferenciaPropia_` is declared
// before `salida_`, so it exists by the time `salida_` is initialised.
frmSoportes::frmSoportes(AppContext& ctx, const generation::Presentacion& presentacion, QWidget* parent,
                         Transferencia* transferencia, const ServicioUnidades* unidades)
    : QDialog(parent),
      ctx_(ctx),
      transferenciaPropia_(transferencia ? nullptr : std::make_unique<TransferenciaLocal>()),
      unidadesPropias_(unidades ? nullptr : std::make_unique<UnidadesDelSistema>()),
      unidades_(unidades ? unidades : unidadesPropias_.get()),
      salida_(ctx, presentacion, transferencia ? *transferencia : *transferenciaPropia_) {
    setModal(true);
    setWindowTitle(QStringLiteral("Generar CD / Disquete / Archivo"));
    construyo();
    label2_->setText(QStringLiteral("N° Verificador: ") + presentacion.nroVerificador);
    salida_.alProgresar([this](const QString& texto) {
        label1_->setText(texto);
        // `repaint` paints at once instead of waiting for the event loop, so each progress line
        // shows while `ejecuto` is still running.
        label1_->repaint();
    });
    // The output being busy maps to `MuestroEstado(1)`, and idle maps to `MuestroEstado(2)`.
    salida_.alOcupar([](bool ocupado) { MuestroEstado(ocupado ? 1 : 2); });
    salida_.alEntregar([this](const QString& copiado, const QString& pdf) { muestroArchivos(copiado, pdf); });
    // The callbacks are connected before `cargo`, and `cargo` fills the list and the initial
    // destination.
    cargo();
}

frmSoportes::~frmSoportes() = default;

void frmSoportes::construyo() {
    auto* principal = new QVBoxLayout(this);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    // The first tab is an empty page; `cargo` disables it and opens the second one.
    tab_->addTab(new QWidget(tab_), QStringLiteral("Unidad de destino"));
    tab_->addTab(construyoDestino(), QStringLiteral("Destino"));
    // The tab is filtered so that gaining focus can realign the drive list with the destination
    // (see `eventFilter`).
    tab_->installEventFilter(this);
    principal->addWidget(tab_, 1);

    auto* pie = new QHBoxLayout();
    auto* textos = new QVBoxLayout();
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    QFont negrita = label2_->font();
    negrita.setBold(true);
    label2_->setFont(negrita);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setMinimumWidth(330);
    // Where the presentation and the form went, once the output has run.
    lblArchivos_ = new QLabel(this);
    lblArchivos_->setObjectName(QStringLiteral("lblArchivos"));
    lblArchivos_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label stays hidden until `muestroArchivos` receives the delivered paths.
    lblArchivos_->hide();
    textos->addWidget(label2_);
    textos->addWidget(label1_);
    textos->addWidget(lblArchivos_);
    pie->addLayout(textos, 1);
    btnSi_ = boton("BtnSi", QStringLiteral("Si"), QStringLiteral("Aceptar"), this);
    btnNo_ = boton("BtnNo", QStringLiteral("No"), QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {btnSi_, btnNo_}) {
        b->setMinimumSize(64, 48);
        b->setIconSize(QSize(32, 32));
        pie->addWidget(b);
    }
    principal->addLayout(pie);

    connect(btnSi_, &QPushButton::clicked, this, &frmSoportes::acepto);
    connect(btnNo_, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 470);
}

QWidget* frmSoportes::construyoDestino() {
    auto* pagina = new QWidget(tab_);
    auto* grilla = new QGridLayout(pagina);

    cmbUnidades2_ = new QComboBox(pagina);
    cmbUnidades2_->setObjectName(QStringLiteral("cmbUnidades2"));
    cmbUnidades2_->setEditable(false);
    grilla->addWidget(new QLabel(QStringLiteral("Unidad:"), pagina), 0, 0);
    grilla->addWidget(cmbUnidades2_, 0, 1, 1, 2);

    modelo_ = new QFileSystemModel(this);
    // Only folders are listed, without "." and "..", and the model is read-only, so the tree
    // cannot rename anything.
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelo_->setReadOnly(true);
    dir1_ = new QTreeView(pagina);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setModel(modelo_);
    // Column 0 holds the name, and the size, type and date columns are hidden.
    for (int columna = 1; columna < modelo_->columnCount(); ++columna) dir1_->hideColumn(columna);
    dir1_->setHeaderHidden(true);
    dir1_->setMinimumHeight(200);
    grilla->addWidget(dir1_, 1, 0, 1, 3);

    txtCarpeta_ = new QLineEdit(pagina);
    txtCarpeta_->setObjectName(QStringLiteral("txtCarpeta"));
    txtCarpeta_->setReadOnly(true);
    btnExaminar_ = boton("btnExaminar", QStringLiteral("..."), QStringLiteral("Examinar"), pagina);
    btnExaminar_->setFixedWidth(32);
    grilla->addWidget(new QLabel(QStringLiteral("Carpeta:"), pagina), 2, 0);
    grilla->addWidget(txtCarpeta_, 2, 1);
    grilla->addWidget(btnExaminar_, 2, 2);

    btnCrear_ = boton("btnCrear", QStringLiteral("Crear carpeta"), QStringLiteral("Crear carpeta"), pagina);
    chkInternet_ = new QCheckBox(QStringLiteral("presentación por Internet "), pagina);
    chkInternet_->setObjectName(QStringLiteral("chkInternet"));
    chkInternet_->setToolTip(QStringLiteral("marcar si envía la presentación por internet"));
    chkInternet_->setChecked(true);
    // The box is shown checked and cannot be changed.
    chkInternet_->setEnabled(false);
    auto* fila = new QHBoxLayout();
    fila->addWidget(btnCrear_);
    fila->addStretch(1);
    fila->addWidget(chkInternet_);
    grilla->addLayout(fila, 3, 0, 1, 3);
    grilla->setColumnStretch(1, 1);

    // Folders are read and sorted in the background: the destination set by the screen is kept in
    // sight as they come in, until the user takes over the tree.
    for (QObject* parte : {static_cast<QObject*>(dir1_), static_cast<QObject*>(dir1_->viewport()),
                           static_cast<QObject*>(dir1_->verticalScrollBar())})
        parte->installEventFilter(this);
    // Both loading a folder and re-sorting can move rows, so both re-centre the destination while
    // `sigoDestino_` holds.
    connect(modelo_, &QFileSystemModel::directoryLoaded, this, &frmSoportes::sigoDestino);
    connect(modelo_, &QFileSystemModel::layoutChanged, this, &frmSoportes::sigoDestino);
    // `activated` fires only on the user's choice, not on `setCurrentIndex`, which is why
    // `seleccionoUnidad` calls `eligoUnidad` itself.
    connect(cmbUnidades2_, qOverload<int>(&QComboBox::activated), this, &frmSoportes::eligoUnidad);
    // `fijoDestino` blocks these signals while it moves the tree, so only the user's moves reach
    // `alMoverArbol`.
    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmSoportes::alMoverArbol);
    connect(btnExaminar_, &QPushButton::clicked, this, &frmSoportes::examino);
    connect(btnCrear_, &QPushButton::clicked, this, &frmSoportes::creoCarpeta);
    return pagina;
}

void frmSoportes::cargo() {
    InicializoPantalla(this);
    raices_ = unidades_->raices();
    cmbUnidades2_->addItems(raices_);
    // This is the drive of the program folder, falling back to the first root; with no roots at
    // all it stays empty.
    unidadPrograma_ = generation::UnidadDe(raices_, ctx_.carpetaPrograma());
    if (unidadPrograma_.isEmpty() && !raices_.isEmpty()) unidadPrograma_ = raices_.first();
    // The folder of the last presentation, else the documents or home folder.
    const QString inicial = CarpetaParaGuardar(Proposito::Salida);
    const QString unidad = generation::UnidadDe(raices_, inicial);
    // The drive is selected before the folder is set because `eligoUnidad` resets the destination
    // to the drive root, and `fijoDestino` compares against `unidadMostrada_`.
    seleccionoUnidad(unidad.isEmpty() ? unidadPrograma_ : unidad);
    fijoDestino(inicial);
    tab_->setTabEnabled(0, false);
    tab_->setCurrentIndex(1);
}

QString frmSoportes::destino() const { return txtCarpeta_->text(); }

// Selecting an entry from the code runs the drive choice, as choosing it does.
void frmSoportes::seleccionoUnidad(const QString& raiz) {
    // A root not in the list, including an empty string that matches no entry, changes nothing.
    const int indice = raices_.indexOf(raiz);
    if (indice < 0) return;
    cmbUnidades2_->setCurrentIndex(indice);
    eligoUnidad(indice);
}

void frmSoportes::eligoUnidad(int indice) {
    // Guards against -1 and any stale index.
    if (indice < 0 || indice >= raices_.size()) return;
    const QString raiz = raices_.at(indice);
    if (const std::optional<ErrorUnidad> error = unidades_->leo(raiz)) {
        MensajeError(generation::MensajeErrorUnidad(*error));
        // Falls back to the program drive. The comparison stops the fallback once the program
        // drive itself fails, so it never loops.
        if (raiz != unidadPrograma_) seleccionoUnidad(unidadPrograma_);
        return;
    }
    // The drive type decides four things: whether it is refused, whether the destination jumps to
    // the program folder, and whether folders can be created or browsed.
    const generation::EleccionUnidad eleccion = generation::EligoUnidad(unidades_->tipo(raiz));
    if (!eleccion.error.isEmpty()) {
        // The tree keeps its drive, and so does the list.
        const QSignalBlocker bloqueo(cmbUnidades2_);
        // When no drive has been shown yet, `unidadMostrada_` is empty, so `indexOf` gives -1 and
        // the list shows no choice.
        cmbUnidades2_->setCurrentIndex(raices_.indexOf(unidadMostrada_));
        MensajeError(eleccion.error);
        return;
    }
    muestroUnidad(raiz);
    // Runs after `muestroUnidad`, so this replaces the root destination it just set; the tree
    // follows only if the program folder is on this drive.
    if (eleccion.vuelvoAlPrograma) fijoDestino(ctx_.carpetaPrograma());
    btnCrear_->setEnabled(eleccion.crear);
    btnExaminar_->setEnabled(eleccion.examinar);
}

void frmSoportes::muestroUnidad(const QString& raiz) {
    // This is set before `fijoDestino`, which checks the folder against it.
    unidadMostrada_ = raiz;
    modelo_->setRootPath(raiz);
    dir1_->setRootIndex(modelo_->index(raiz));
    fijoDestino(raiz);
}

// The destination, and the tree on it when the folder is on the drive it shows.
void frmSoportes::fijoDestino(const QString& carpeta) {
    txtCarpeta_->setText(generation::ConSeparador(carpeta));
    const QModelIndex indice = modelo_->index(carpeta);
    if (indice.isValid() && generation::UnidadDe({unidadMostrada_}, carpeta) == unidadMostrada_) {
        const QSignalBlocker bloqueo(dir1_->selectionModel());
        dir1_->setCurrentIndex(indice);
        dir1_->scrollTo(indice);
        sigoDestino_ = true;
    }
}

void frmSoportes::sigoDestino() {
    if (!sigoDestino_) return;
    // The scroll is deferred to the next event-loop pass, so it runs after the view has taken in
    // the model change; the flag is checked again in case the user took over meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (sigoDestino_ && dir1_->currentIndex().isValid())
            dir1_->scrollTo(dir1_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void frmSoportes::alMoverArbol() {
    const QModelIndex actual = dir1_->currentIndex();
    // An invalid current index leaves the field as it is.
    if (actual.isValid()) txtCarpeta_->setText(generation::ConSeparador(modelo_->filePath(actual)));
}

// "..." asks for the destination in the folder dialog, open at the current one. The folder's
// drive is taken as choosing it in the list does: its box when it cannot take the
// presentation, the program folder for a CD-ROM.
void frmSoportes::examino() {
    // The dialog opens at the current destination; an empty result means it was cancelled, and
    // nothing changes.
    const QString elegida = DialogoCarpetaEn(this, QStringLiteral("Seleccione la carpeta de destino"), destino());
    if (elegida.isEmpty()) return;
    const QString unidad = generation::UnidadDe(raices_, elegida);
    if (unidad != unidadMostrada_) {
        seleccionoUnidad(unidad);
        // If the switch did not take, because of a read error or a refused drive type, the chosen
        // folder is dropped.
        if (unidad != unidadMostrada_) return;
    }
    // On such a drive the destination was already moved by `eligoUnidad`, so the chosen folder is
    // not used.
    if (generation::EligoUnidad(unidades_->tipo(unidad)).vuelvoAlPrograma) return;
    fijoDestino(elegida);
}

void frmSoportes::creoCarpeta() {
    const QString nombre =
        DialogoTexto(this, QStringLiteral("Introduzca el nombre de la carpeta que quiere crear"), QStringLiteral("Crear Carpeta"));
    // The folder is created under the current destination with the name typed.
    const generation::ResultadoCarpeta r = generation::CreoCarpeta(destino(), nombre);
    switch (r.estado) {
    case generation::ResultadoCarpeta::Estado::Nada:
        return;
    case generation::ResultadoCarpeta::Estado::Rechazada:
        MensajeError(r.mensaje);
        return;
    case generation::ResultadoCarpeta::Estado::Creada:
        // A new folder becomes the destination.
        fijoDestino(r.ruta);
        return;
    }
}

void frmSoportes::acepto() {
    // "Si" is disabled for the duration of the run and enabled again afterwards, whatever the
    // result.
    btnSi_->setEnabled(false);
    const generation::SalidaPresentacion::Resultado r = salida_.ejecuto(destino());
    btnSi_->setEnabled(true);
    // Only a folder that received the presentation is proposed next time.
    if (!salida_.copiado().isEmpty()) RecuerdoCarpeta(destino(), Proposito::Salida);
    // Any result other than `Terminada` keeps the dialog open, so the user can change the folder
    // and try again.
    if (r == generation::SalidaPresentacion::Resultado::Terminada) accept();
}

void frmSoportes::muestroArchivos(const QString& copiado, const QString& pdf) {
    QString texto = QStringLiteral("Presentación: ") + copiado;
    // The form line is added only when a form path was delivered.
    if (!pdf.isEmpty()) texto += QStringLiteral("\nFormulario 583A para firmar: ") + pdf;
    lblArchivos_->setText(texto);
    lblArchivos_->show();
    lblArchivos_->repaint();
}

void frmSoportes::done(int resultado) {
    // `done` handles accept, reject and window close; `cerrada_` makes `cierro` run only once even
    // if `done` is reached again.
    if (!cerrada_) {
        cerrada_ = true;
        salida_.cierro();
    }
    QDialog::done(resultado);
}

bool frmSoportes::eventFilter(QObject* objeto, QEvent* e) {
    const QEvent::Type tipo = e->type();
    // A press, wheel turn or key on the tree, its viewport or its scroll bar ends the following;
    // events on the tab itself do not.
    if (objeto != tab_ && (tipo == QEvent::MouseButtonPress || tipo == QEvent::Wheel || tipo == QEvent::KeyPress))
        sigoDestino_ = false;
    // Back on the tab: the list shows the drive of the destination folder.
    if (objeto == tab_ && e->type() == QEvent::FocusIn && tab_->currentIndex() == 1) {
        // A destination whose drive is not among the roots gives -1 and leaves the list alone.
        const int indice = raices_.indexOf(generation::UnidadDe(raices_, destino()));
        if (indice >= 0) {
            const QSignalBlocker bloqueo(cmbUnidades2_);
            cmbUnidades2_->setCurrentIndex(indice);
        }
    }
    // The base result is returned, so the filter never consumes the events it watches.
    return QDialog::eventFilter(objeto, e);
}
