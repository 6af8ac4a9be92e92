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
        QStringList informes;  // "texto hecho/total"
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
        void muestro(const QString& texto, qint64 hecho, qint64 total) override {
            servicio_.cajas[caja_].informes << QStringLiteral("%1 %2/%3").arg(texto).arg(hecho).arg(total);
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
