#pragma once

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "shell/AppContext.h"
#include "shell/ReglasMenu.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
struct ItemMenu;

// The frame of the application: caption, command menu with its enabling rules, status bar,
// the once-per-run notice and the declaration selection screen as a child window.
class Vesk7316Menu : public QMainWindow {
    Q_OBJECT
public:
    explicit Vesk7316Menu(AppContext& ctx, QWidget* parent = nullptr);
    ~Vesk7316Menu() override;

    // Opens the databases and registers the informant; false when the run must end.
    bool cargo();

    // Screens register the command that opens them; a command without one says so.
    void registroComando(const QString& nombre, std::function<void()> accion);
    // Builds the declaration selection screen (a child window) when the notice is accepted.
    void registroSeleccion(std::function<QWidget*(Vesk7316Menu&)> fabrica) { fabricaSeleccion_ = std::move(fabrica); }

    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }
    QMenu* menu(const QString& nombre) const;
    void aplico(const EstadoMenu& estado);
    // The menu-state rules for the open declaration's data: what activation applies, and what
    // runs after every command, since a screen may have added or deleted rows.
    void aplicoReglas();

    void MuestroEstado(int modo);
    QString textoEstado() const { return estado_->text(); }
    bool avisoAceptado() const { return avisoAceptado_; }
    QWidget* seleccion() const;

signals:
    // A command has run (its screen closed): what it wrote may show on the selection screen.
    void comandoTerminado();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construyoMenu(QMenu* padre, const QList<ItemMenu>& items);
    void ejecuto(const QString& nombre);
    void alActivar();
    void muestroAviso();
    void muestroSeleccion();
    void cierroSeleccion();
    static bool detenido(const std::function<void()>& comando);
    void compacto();
    void respaldo();
    void restauro();
    void mesaDeAyuda();
    void acercaDe();
    void actualizoReloj();

    AppContext& ctx_;
    QMdiArea* area_ = nullptr;
    QPointer<QMdiSubWindow> seleccion_;
    QLabel* estado_ = nullptr;
    QLabel* reloj_ = nullptr;
    QTimer timerReloj_;
    QHash<QString, QAction*> acciones_;
    QHash<QString, std::function<void()>> comandos_;
    std::function<QWidget*(Vesk7316Menu&)> fabricaSeleccion_;
    bool avisoAceptado_ = false;
    bool avisoVisible_ = false;
    bool cerrando_ = false;
    bool cierroLaSeleccion_ = false;  // the program closes it; its close box only minimises it
};
