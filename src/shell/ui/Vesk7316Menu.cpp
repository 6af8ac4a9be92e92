/*
 * Implements the program's main MDI window. The constructor builds the menu bar from the menu
 * tree, indexing every action and submenu by name in acciones_, and keeps a table of named
 * commands in comandos_. A menu click goes through ejecuto, which runs the command and then
 * recomputes the enable rules from the open declaration's detail count. Window activation also
 * reapplies the rules. The first time, it shows the notice and, once that is accepted, the
 * selection screen, which then stays for the whole run. Closing shows the closing notice, closes
 * the database and quits. All data comes from the shared context ctx_.
 */
#include "shell/ui/Vesk7316Menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSysInfo>

#include "shell/ArbolMenu.h"
#include "shell/Avance.h"
#include "shell/CargaPrincipal.h"
#include "shell/Compactacion.h"
#include "shell/Estado.h"
#include "shell/Mensajes.h"
#include "shell/Respaldo.h"
#include "shell/Seams.h"
#include "shell/Settings.h"
#include "shell/Textos.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/FrmAyuda.h"
#include "shell/ui/FrmCierre.h"
#include "shell/ui/FrmInformacion.h"
#include "shell/ui/Iconos.h"
#include "shell/ui/Pantallas.h"
#include "shell/ui/TeclasCierre.h"

Vesk7316Menu::Vesk7316Menu(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Vesk7316Menu"));
    setWindowTitle(Textos::tituloAplicacion());
    setWindowIcon(Iconos::icono(QStringLiteral("Vesk")));
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(0x5b, 0x6f, 0x8a));
    setCentralWidget(area_);

    // Each top-level menu is stored by its menu action, so an enable rule can switch off a whole
    // menu at once.
    for (const ItemMenu& item : ArbolMenu()) {
        QMenu* menu = menuBar()->addMenu(item.texto);
        menu->setObjectName(item.nombre);
        menu->menuAction()->setObjectName(item.nombre);
        acciones_.insert(item.nombre, menu->menuAction());
        construyoMenu(menu, item.hijos);
    }
    // The Procesos rules are recomputed each time the menu opens. Without an open declaration they
    // get an empty count.
    connect(menu(QStringLiteral("mProcesos")), &QMenu::aboutToShow, this, [this] {
        // An exception must not escape a slot: it would end the program.
        try {
            aplico(ReglaC(ctx_.TipoInformeActivo, ctx_.hayDeclaracionAbierta() && ctx_.BaseDeclaraciones.isOpen()
                                                      ? ContarDetalle(ctx_.BaseDeclaraciones, ctx_.InformanteCuit,
                                                                      ctx_.PeriodoActivo)
                                                      : ConteoDetalle{}));
        } catch (const db::DbError& e) {
            MensajeError(e.description());
        }
    });
    // Menu items without a registered command fall through to the "not available" notice in
    // ejecuto.
    registroComando(QStringLiteral("mSalir"), [this] { close(); });
    registroComando(QStringLiteral("mCompacta"), [this] { compacto(); });
    registroComando(QStringLiteral("mRespaldo"), [this] { respaldo(); });
    registroComando(QStringLiteral("mRestauro"), [this] { restauro(); });
    accion(QStringLiteral("mRespaldo"))->setIcon(Iconos::icono(QStringLiteral("backup")));
    accion(QStringLiteral("mRestauro"))->setIcon(Iconos::icono(QStringLiteral("restore")));
    registroComando(QStringLiteral("mContenido"), [this] { FrmAyuda(ctx_.rutaAyuda(), this).exec(); });
    registroComando(QStringLiteral("mMesaAyuda"), [this] { mesaDeAyuda(); });
    registroComando(QStringLiteral("mAcercaDe"), [this] { acercaDe(); });

    // The status text stretches, while the clock stays at the right. The clock is set once here so
    // it is not empty during its first second.
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("estado"));
    reloj_ = new QLabel(this);
    reloj_->setObjectName(QStringLiteral("reloj"));
    reloj_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reloj_->setMinimumWidth(60);
    reloj_->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(estado_, 1);
    statusBar()->addPermanentWidget(reloj_);
    connect(&timerReloj_, &QTimer::timeout, this, &Vesk7316Menu::actualizoReloj);
    timerReloj_.start(1000);
    actualizoReloj();
    // The free MuestroEstado reaches this window through this receiver. The destructor clears it
    // so that no call lands on a destroyed window.
    RegistroReceptorEstado([this](int modo) { MuestroEstado(modo); });
    resize(1024, 720);
}

Vesk7316Menu::~Vesk7316Menu() { RegistroReceptorEstado(nullptr); }

// Walks the menu tree recursively: separators, items with children becoming submenus, and every
// other item becoming an action. Each action captures its own name and runs ejecuto with it.
void Vesk7316Menu::construyoMenu(QMenu* padre, const QList<ItemMenu>& items) {
    for (const ItemMenu& item : items) {
        if (item.esSeparador()) {
            padre->addSeparator();
        } else if (!item.hijos.isEmpty()) {
            QMenu* sub = padre->addMenu(item.texto);
            sub->setObjectName(item.nombre);
            sub->menuAction()->setObjectName(item.nombre);
            acciones_.insert(item.nombre, sub->menuAction());
            construyoMenu(sub, item.hijos);
        } else {
            QAction* accion = padre->addAction(item.texto);
            accion->setObjectName(item.nombre);
            if (!item.atajo.isEmpty()) accion->setShortcut(QKeySequence(item.atajo));
            // Menus show tool tips only when asked, so a menu is switched on as soon as any of its
            // items has help text.
            if (!item.ayuda.isEmpty()) {
                accion->setToolTip(item.ayuda);
                padre->setToolTipsVisible(true);
            }
            const QString nombre = item.nombre;
            connect(accion, &QAction::triggered, this, [this, nombre] { ejecuto(nombre); });
            acciones_.insert(item.nombre, accion);
        }
    }
}

// Returns null for an unknown name and for a leaf action, which has no menu.
QMenu* Vesk7316Menu::menu(const QString& nombre) const {
    QAction* a = acciones_.value(nombre);
    return a ? a->menu() : nullptr;
}

void Vesk7316Menu::registroComando(const QString& nombre, std::function<void()> accion) {
    comandos_.insert(nombre, std::move(accion));
}

// Runs the command registered under the name. A missing or empty entry shows the "not available"
// notice instead.
void Vesk7316Menu::ejecuto(const QString& nombre) {
    const auto it = comandos_.constFind(nombre);
    if (it != comandos_.constEnd() && *it) {
        // A long command stopped where its own screen does not handle it still ends here, told.
        detenido(*it);
        // A screen may have added or deleted rows; without a window manager no activation follows.
        if (cerrando_) return;
        // Closing the main window sets cerrando_ through closeEvent, so the rules and the signal
        // are skipped when the command itself closed the program.
        aplicoReglas();
        emit comandoTerminado();
        return;
    }
    MensajeInformacion(QStringLiteral("Esta opción todavía no está disponible en esta versión del aplicativo."));
}

// Names that have no action are skipped.
void Vesk7316Menu::aplico(const EstadoMenu& estado) {
    for (auto it = estado.constBegin(); it != estado.constEnd(); ++it)
        if (QAction* a = acciones_.value(it.key())) a->setEnabled(it.value());
}

bool Vesk7316Menu::cargo() {
    const bool seguir = CargoBasesPrincipales(ctx_);
    // The status line is refreshed in mode 2 whether or not the load succeeded.
    MuestroEstado(2);
    return seguir;
}

// Each mode-1 call pushes another wait cursor, and any other mode pops them all. One final mode 2
// therefore undoes any number of mode-1 calls.
void Vesk7316Menu::MuestroEstado(int modo) {
    estado_->setText(TextoEstado(ctx_, modo));
    if (modo == 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

// The work is posted with a zero-delay timer so it runs after the event has been fully handled.
// The Show case only counts until the notice has been accepted.
bool Vesk7316Menu::event(QEvent* e) {
    const bool r = QMainWindow::event(e);
    // Without a window manager the first activation may never come, so the first show counts too.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !avisoAceptado_))
        QTimer::singleShot(0, this, &Vesk7316Menu::alActivar);
    return r;
}

// Nothing is done once closing has begun, because a posted call may still arrive then.
void Vesk7316Menu::alActivar() {
    if (cerrando_) return;
    aplicoReglas();
    if (!avisoAceptado_) muestroAviso();
}

// The rules need an open declaration and an open database; without them the menu is left as it is.
// A database error is shown, and the status is still refreshed. The mode-1-then-2 pair rewrites
// the status text and leaves no wait cursor behind.
void Vesk7316Menu::aplicoReglas() {
    if (!ctx_.hayDeclaracionAbierta() || !ctx_.BaseDeclaraciones.isOpen()) return;
    try {
        aplico(ReglaB(ctx_.TipoInformeActivo,
                      ContarDetalle(ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.PeriodoActivo)));
    } catch (const db::DbError& e) {
        MensajeError(e.description());
    }
    MuestroEstado(1);
    MuestroEstado(2);
}

// The flag stops a second notice from opening when activations repeat while the first one is still
// up. open() does not block. Only an accepted notice sets avisoAceptado_ and moves on to the
// selection screen; otherwise the next activation shows the notice again.
void Vesk7316Menu::muestroAviso() {
    if (avisoVisible_) return;
    avisoVisible_ = true;
    auto* aviso = new FrmInformacion(this);
    aviso->setAttribute(Qt::WA_DeleteOnClose);
    aviso->adjustSize();
    CentroFormulario(aviso);
    connect(aviso, &QDialog::finished, this, [this](int resultado) {
        avisoVisible_ = false;
        if (resultado != QDialog::Accepted) return;
        avisoAceptado_ = true;
        muestroSeleccion();
    });
    aviso->open();
}

// At most one selection window exists. Nothing happens if no factory is set or the factory returns
// no screen.
void Vesk7316Menu::muestroSeleccion() {
    if (seleccion_) return;
    QWidget* pantalla = fabricaSeleccion_ ? fabricaSeleccion_(*this) : nullptr;
    if (!pantalla) return;
    seleccion_ = area_->addSubWindow(pantalla);
    seleccion_->setAttribute(Qt::WA_DeleteOnClose);
    // The filter lets eventFilter turn the window's close into a minimise.
    seleccion_->installEventFilter(this);
    AgregoCtrlF4(seleccion_);
    pantalla->show();
    seleccion_->adjustSize();
    // The window is centred in the MDI area; when it is larger than the area, it is pinned at the
    // top-left corner instead.
    seleccion_->move(qMax(0, (area_->width() - seleccion_->width()) / 2),
                     qMax(0, (area_->height() - seleccion_->height()) / 2));
}

QWidget* Vesk7316Menu::seleccion() const { return seleccion_ ? seleccion_->widget() : nullptr; }

bool Vesk7316Menu::eventFilter(QObject* objeto, QEvent* e) {
    // The selection screen stays for the whole run: its close box (or Ctrl+F4, Ctrl+W) minimises it
    // inside the main window, where its title bar brings it back.
    if (objeto == seleccion_ && e->type() == QEvent::Close && !cierroLaSeleccion_) {
        e->ignore();
        seleccion_->showMinimized();
        return true;
    }
    return QMainWindow::eventFilter(objeto, e);
}

// The flag is raised only around close(), so the event filter lets this one close through and
// minimises every other.
void Vesk7316Menu::cierroSeleccion() {
    if (!seleccion_) return;
    cierroLaSeleccion_ = true;
    seleccion_->close();
    cierroLaSeleccion_ = false;
    // The window is deleted later: a selection screen shown again must not wait for that.
    seleccion_ = nullptr;
}

// cerrando_ is set first so that posted activations and the end of ejecuto do nothing. The closing
// notice runs modally for its 15 ticks before the database is closed and the application quits.
void Vesk7316Menu::closeEvent(QCloseEvent* e) {
    cerrando_ = true;
    cierroSeleccion();
    FrmCierre cierre(this);
    CentroFormulario(&cierre);
    cierre.exec();
    ctx_.BaseDeclaraciones.close();
    e->accept();
    QApplication::quit();
}

// Runs a long command; when the person stops it, says so and answers true.
bool Vesk7316Menu::detenido(const std::function<void()>& comando) {
    // Only shell::Detenido is caught here; every other exception leaves the command and goes to
    // the caller.
    try {
        comando();
    } catch (const shell::Detenido& d) {
        MensajeInformacion(d.texto);
        return true;
    }
    return false;
}

// The database is closed before compaction, and the selection screen goes first since it works on
// that database. An empty failure text means success, and then the program exits with cerrando_
// set. Otherwise the failure is shown unless the user stopped the process, and the database is
// reopened and the selection shown again.
void Vesk7316Menu::compacto() {
    const QString pregunta = QStringLiteral(
        "Luego de compactar la base de datos el \nsistema se cerrará.\nEste proceso puede demorar varios minutos, "
        "\ndependiendo del tamaño de su Base de Datos \ny las características de su equipo.\n¿Desea Ud. "
        "compactar ahora?");
    if (shell::Pregunta(QStringLiteral("Confirmación"), pregunta) != shell::Respuesta::Si) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    estado_->setText(QStringLiteral("Compactando base de datos ..."));
    cierroSeleccion();
    ctx_.BaseDeclaraciones.close();
    QString falla;
    const bool detenida = detenido([&] { falla = CompactoBaseDeclaraciones(ctx_.AppFolder, ctx_.Password); });
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (falla.isEmpty() && !detenida) {
        estado_->setText(QStringLiteral("La compactación ha finalizado ..."));
        cerrando_ = true;
        QApplication::exit(0);
        return;
    }
    if (!detenida) MensajeError(QStringLiteral("No se pudo compactar la base de datos. ") + falla);
    try {
        ctx_.BaseDeclaraciones = AbroBase(ctx_, ctx_.rutaDeclaraciones());
    } catch (const db::DbError& e) {
        MensajeError(e.description());
    }
    MuestroEstado(2);
    muestroSeleccion();
}

void Vesk7316Menu::respaldo() {
    // The suggested file goes in the backup folder and is named from the informant's CUIT and the
    // current time.
    const QString sugerido = QDir(CarpetaParaGuardar(Proposito::Respaldo))
                                 .filePath(NombreRespaldo(ctx_.InformanteCuit, shell::Seams::reloj().ahora()));
    const QString destino =
        DialogoGuardarArchivo(this, QStringLiteral("Copia de seguridad"), sugerido,
                              QStringLiteral("Copias de seguridad R.G. 7316 (*%1)").arg(ExtensionRespaldo()), QString(),
                              Proposito::Respaldo);
    // An empty path means the dialog was cancelled.
    if (destino.isEmpty()) return;
    MuestroEstado(1);
    // The dialog has already asked before replacing an existing file.
    QString falla;
    const bool detenida = detenido([&] { falla = RespaldoBaseDeclaraciones(ctx_, destino, true); });
    MuestroEstado(2);
    if (detenida) return;
    if (!falla.isEmpty()) {
        MensajeError(falla);
        return;
    }
    MensajeInformacion(QStringLiteral("La copia de seguridad se guardó en %1.").arg(destino));
}

void Vesk7316Menu::restauro() {
    const QString copia = DialogoAbrirArchivo(
        this, QStringLiteral("Copias de seguridad R.G. 7316|*%1|Todos los archivos|*.*").arg(ExtensionRespaldo()),
        QStringLiteral("Restaurar copia"), Proposito::Respaldo);
    if (copia.isEmpty()) return;
    const QString pregunta = QStringLiteral("Todas las declaraciones de la base de datos serán reemplazadas por las "
                                            "de la copia\n%1\n¿Confirma restaurar la copia de seguridad?")
                                 .arg(copia);
    if (shell::Pregunta(QStringLiteral("CONFIRMAR"), pregunta) != shell::Respuesta::Si) return;
    MuestroEstado(1);
    // The open declaration goes with the database it came from.
    cierroSeleccion();
    // The active period is cleared together with the selection screen, because it belongs to the
    // database being replaced.
    ctx_.PeriodoActivo.clear();
    ctx_.BaseDeclaraciones.close();
    QString falla;
    const bool detenida = detenido([&] { falla = RestauroBaseDeclaraciones(ctx_, copia); });
    // The databases are loaded again whatever the restore's outcome, so the program continues with
    // whatever database is now in place. The load's own result is not checked here.
    CargoBasesPrincipales(ctx_);
    MuestroEstado(2);
    if (!detenida && falla.isEmpty())
        MensajeInformacion(TextoRestaurada(copia));
    else if (!detenida)
        MensajeError(falla);
    muestroSeleccion();
}

void Vesk7316Menu::mesaDeAyuda() {
    // The phone and email are read from the settings in the resources folder.
    const Settings settings(ctx_.carpetaRecursos());
    const QStringList lineas = {QStringLiteral("Teléfonos de la Mesa de Ayuda V.E.S.K."), QString(),
                                settings.helpDeskTelephone(),
                                QStringLiteral("Horario de atención de las consultas de lunes a viernes, de 08:00 a 19:00"),
                                QString(), QStringLiteral("Correo Electrónico: ") + settings.helpDeskEmail()};
    shell::Mensaje(shell::Icono::Ninguno, QStringLiteral("Mesa de Ayuda de R.G. 7316"), lineas.join('\n'));
}

void Vesk7316Menu::acercaDe() {
    const Settings settings(ctx_.carpetaRecursos());
    // The build date shown is the executable's modification time. left(10) keeps the "dd/MM/yyyy"
    // part and drops the time.
    const QString fecha =
        QFileInfo(QApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const QStringList lineas = {QStringLiteral("VESK KOL - R.G.7316"),
                                QStringLiteral("versión 3.0 release 1, para Linux (%1, Qt %2).")
                                    .arg(QSysInfo::prettyProductName(), QString::fromLatin1(qVersion())),
                                QString(),
                                QStringLiteral("(Fecha compilación: ") + fecha.left(10) + ')', QString(),
                                QStringLiteral("Desarrollado por"), settings.developerCredits()};
    shell::Mensaje(shell::Icono::Ninguno, QStringLiteral("Acerca de R.G.7316"), lineas.join('\n'));
}

void Vesk7316Menu::actualizoReloj() {
    // The clock is read through the Seams clock rather than the system clock directly, refreshed
    // every second by timerReloj_.
    reloj_->setText(shell::Seams::reloj().ahora().toString(QStringLiteral("HH:mm")));
}
