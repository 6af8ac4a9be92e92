#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

#include "reports/Impresora.h"

// Installs itself as the printer for its lifetime and keeps what each job printed.
class RecordingPrinter : public reports::Impresora {
public:
    struct Trabajo {
        QString titulo;
        QString texto;
        QPageLayout disposicion;
    };

    RecordingPrinter() { reports::Impresora::instalo(this); }
    ~RecordingPrinter() override { reports::Impresora::instalo(nullptr); }

    reports::FallaReporte imprimo(const reports::Impreso& impreso) override {
        trabajos.append({impreso.titulo(), impreso.texto(), impreso.disposicion()});
        return {};
    }

    QList<Trabajo> trabajos;
};
