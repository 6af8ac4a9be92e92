#include "shell/ui/Colocacion.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// A title bar and borders as the usual window managers draw them, for a window not yet framed.
const QMargins kMarcoEstimado(4, 30, 4, 4);

bool esVentanaConMarco(const QWidget* ventana) {
    const Qt::WindowType tipo = ventana->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet || tipo == Qt::Tool;
}

class Colocador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // A window shown again by the window system (restored from the task bar) stays where it was.
        if (evento->type() == QEvent::Show && !evento->spontaneous() && objeto->isWidgetType()) {
            auto* ventana = static_cast<QWidget*>(objeto);
            if (ventana->isWindow() && esVentanaConMarco(ventana)) ColocoEnPantalla(ventana);
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

QRect MarcoDentroDe(const QRect& marco, const QRect& area) {
    QRect dentro(marco.topLeft(), marco.size().boundedTo(area.size()));
    // A window made smaller keeps its centre where it was asked for (a dialog over its owner).
    if (dentro.size() != marco.size()) dentro.moveCenter(marco.center());
    dentro.moveLeft(std::clamp(dentro.x(), area.left(), area.left() + area.width() - dentro.width()));
    dentro.moveTop(std::clamp(dentro.y(), area.top(), area.top() + area.height() - dentro.height()));
    return dentro;
}

QMargins MargenesMarco(const QWidget* ventana) {
    if (ventana->windowFlags().testFlag(Qt::FramelessWindowHint) || !esVentanaConMarco(ventana)) return {};
    if (const QWindow* nativa = ventana->windowHandle())
        if (!nativa->frameMargins().isNull()) return nativa->frameMargins();
    return kMarcoEstimado;
}

void ColocoEnPantalla(QWidget* ventana) {
    if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QMargins margenes = MargenesMarco(ventana);
    // A top-level widget's position is its frame's; its size, what lies inside the frame.
    const QRect marco(ventana->pos(), ventana->size().grownBy(margenes));
    const QRect dentro = MarcoDentroDe(marco, pantalla->availableGeometry());
    if (dentro.size() != marco.size()) ventana->resize(dentro.size().shrunkBy(margenes));
    // What the layout could not give up (its minimum size) still starts at the area's corner.
    const QRect final = MarcoDentroDe(QRect(dentro.topLeft(), ventana->size().grownBy(margenes)),
                                      pantalla->availableGeometry());
    if (final.topLeft() != ventana->pos()) ventana->move(final.topLeft());
}

void InstaloColocacion(QApplication& aplicacion) { aplicacion.installEventFilter(new Colocador(&aplicacion)); }
