#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>

#include "shell/ui/CajaProgreso.h"
#include "support/Captura.h"

// Leaves the window's progress box titled `titulo` as soon as it shows, while the work runs (by
// "Cancelar", Esc or its close box), and keeps what the box showed then ("title | text"). With
// RG7316_CAPTURAS=<folder> and a `captura` name, the box is also saved there as a picture (and,
// on a real display, the screen behind it as "<captura>-pantalla.png").
class CancelarCaja {
public:
    enum class Salida { Cancelar, Esc, Cierre };

    explicit CancelarCaja(QString titulo, QString captura = {}, Salida salida = Salida::Cancelar)
        : titulo_(std::move(titulo)), captura_(std::move(captura)), salida_(salida) {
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
            GuardoCaptura(*caja, captura_);
            salgo(*caja);
            return;
        }
    }

    void salgo(CajaProgreso& caja) const {
        switch (salida_) {
        case Salida::Cancelar:
            QTest::mouseClick(caja.botonCancelar(), Qt::LeftButton);
            break;
        case Salida::Esc:
            QTest::keyClick(&caja, Qt::Key_Escape);
            break;
        case Salida::Cierre:
            caja.close();
            break;
        }
    }

    QString titulo_;
    QString captura_;
    Salida salida_;
    QTimer timer_;
};
