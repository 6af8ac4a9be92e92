#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>

#include "shell/ui/CajaProgreso.h"

// Clicks "Cancelar" of the window's progress box titled `titulo` as soon as it shows, while the
// work runs, and keeps what the box showed then ("title | text"). With RG7316_CAPTURAS=<folder>
// and a `captura` name, the box is also saved there as a picture (and, on a real display, the
// screen behind it as "<captura>-pantalla.png").
class CancelarCaja {
public:
    explicit CancelarCaja(QString titulo, QString captura = {}) : titulo_(std::move(titulo)), captura_(std::move(captura)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { busco(); });
        timer_.start(0);
    }

    QString visto;

private:
    void busco() {
        if (!visto.isEmpty()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<CajaProgreso*>(w);
            if (!caja || !caja->isVisible() || caja->windowTitle() != titulo_) continue;
            visto = caja->windowTitle() + QStringLiteral(" | ") + caja->texto();
            const QString carpeta = qEnvironmentVariable("RG7316_CAPTURAS");
            if (!carpeta.isEmpty() && !captura_.isEmpty()) guardo(*caja, QDir(carpeta).filePath(captura_));
            QTest::mouseClick(caja->botonCancelar(), Qt::LeftButton);
            return;
        }
    }

    // The box, and on a real display the whole screen with the window behind it.
    static void guardo(CajaProgreso& caja, const QString& ruta) {
        caja.grab().save(ruta);
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        QTest::qWait(300);  // the window manager frames and shows the box
        const QPixmap pantalla = caja.screen()->grabWindow(0);
        if (!pantalla.isNull()) pantalla.save(QString(ruta).replace(QStringLiteral(".png"), QStringLiteral("-pantalla.png")));
    }

    QString titulo_;
    QString captura_;
    QTimer timer_;
};
