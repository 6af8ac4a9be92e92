/*
 * Holds the helpers shared by the program's screens: button and logo setup, centring and showing
 * or hiding controls. It also routes status-bar updates through one registered receiver.
 * CorroConEstado brackets a data step with the busy status and the normal status, turning database
 * failures and stops into message boxes and a false result.
 */
#include "shell/ui/Pantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "db/DbError.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"
#include "shell/ui/Iconos.h"

namespace {

// The receiver is a function-local static, so it exists before any window registers one.
std::function<void(int)>& receptorEstado() {
    static std::function<void(int)> receptor;
    return receptor;
}

// A button with no tool tip is hidden. The two folder buttons keep their text and picture. Any
// other button loses its text and gets its picture by tool tip first and by "tag" second; it gets
// no picture when neither key exists.
void preparoBoton(QAbstractButton* boton) {
    const QString ayuda = boton->toolTip();
    if (ayuda.isEmpty()) {
        boton->hide();
        return;
    }
    if (ayuda == QLatin1String("Crear carpeta") || ayuda == QLatin1String("Examinar")) return;
    const QString tag = boton->property("tag").toString();
    boton->setText(QString());
    if (Iconos::existe(ayuda))
        boton->setIcon(Iconos::icono(ayuda));
    else if (!tag.isEmpty())
        boton->setIcon(Iconos::icono(tag));
    // Icons smaller than 24 pixels are enlarged to 28 so the drawn tiles stay legible.
    if (boton->iconSize().width() < 24) boton->setIconSize(QSize(28, 28));
    if (ayuda == QLatin1String("Todos")) boton->setToolTip(QStringLiteral("Eliminar Todos"));
}

}  // namespace

void InicializoPantalla(QWidget* pantalla) {
    for (QAbstractButton* boton : pantalla->findChildren<QAbstractButton*>()) {
        if (boton->inherits("QCheckBox") || boton->inherits("QRadioButton")) continue;
        preparoBoton(boton);
    }
    for (QLabel* label : pantalla->findChildren<QLabel*>())
        if (label->property("tag").toString() == QLatin1String("Logo"))
            label->setPixmap(Iconos::icono(QStringLiteral("Logo")).pixmap(64, 64));
}

void RegistroReceptorEstado(std::function<void(int)> receptor) { receptorEstado() = std::move(receptor); }

void MuestroEstado(int modo) {
    if (receptorEstado()) receptorEstado()(modo);
}

// Every path out sends mode 1 first and mode 2 last. Exceptions of any other type pass straight to
// the caller.
bool CorroConEstado(const std::function<void()>& paso) {
    MuestroEstado(1);
    try {
        paso();
    } catch (const db::DbError& e) {
        MuestroEstado(2);
        MensajeErrorBase(e.number(), e.description());
        return false;
    } catch (const shell::Detenido& d) {
        MuestroEstado(2);
        MensajeInformacion(d.texto);
        return false;
    }
    MuestroEstado(2);
    return true;
}

void CentroFormulario(QWidget* ventana) {
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    // Integer division gives 33 pixels. Example: a 620 × 400 window on a 1920 × 1040 area at the
    // origin is placed at x 650 and y 320 − 33 = 287.
    constexpr int kSubida = 500 / 15;  // 500 twips
    ventana->move(area.x() + (area.width() - ventana->width()) / 2,
                  area.y() + (area.height() - ventana->height()) / 2 - kSubida);
}

void MuestroControl(QWidget* control, bool estado) {
    control->setVisible(estado);
    control->setEnabled(estado);
}
