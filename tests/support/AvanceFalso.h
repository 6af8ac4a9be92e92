#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "shell/Avance.h"

// Installs itself as the progress service for its lifetime: records every box, each report it
// showed, and whether "Cancelar" was disabled at some point; presses "Cancelar" at the report
// numbered `cancelarEn` (1-based, counted over the whole test; 0: never).
class AvanceFalso : public shell::ServicioAvance {
public:
    struct Caja {
        QString titulo;
        QStringList informes;  // "texto hecho/total", and " (porcentaje %)" when there is one
        bool inhabilitado = false;  // Cancelar was disabled while a step could not be undone
        bool detenible = true;      // whether Cancelar was enabled when the box closed
    };

    explicit AvanceFalso(int cancelarEnInforme = 0) : cancelarEn(cancelarEnInforme) {
        shell::ServicioAvance::instalo(this);
    }
    ~AvanceFalso() override { shell::ServicioAvance::instalo(nullptr); }

    std::unique_ptr<shell::Avance> empiezo(const QString& titulo) override {
        cajas.append(Caja{titulo, {}, false, true});
        return std::make_unique<Falso>(*this, cajas.size() - 1);
    }

    int informes() const {
        int n = 0;
        for (const Caja& c : cajas) n += static_cast<int>(c.informes.size());
        return n;
    }

    QList<Caja> cajas;
    int cancelarEn = 0;

private:
    class Falso : public shell::Avance {
    public:
        Falso(AvanceFalso& servicio, qsizetype caja) : servicio_(servicio), caja_(caja) {}

    protected:
        void muestro(const shell::Informe& i) override {
            QString informe = QStringLiteral("%1 %2/%3").arg(i.texto).arg(i.hecho).arg(i.total);
            if (i.porcentaje >= 0) informe += QStringLiteral(" (%1 %)").arg(i.porcentaje);
            servicio_.cajas[caja_].informes << informe;
            if (servicio_.informes() == servicio_.cancelarEn && detenible()) detengo();
        }
        void alPermitir(bool si) override {
            if (!si) servicio_.cajas[caja_].inhabilitado = true;
            servicio_.cajas[caja_].detenible = si;
        }
        qint64 intervaloMs() const override { return 0; }

    private:
        AvanceFalso& servicio_;
        qsizetype caja_;
    };
};
