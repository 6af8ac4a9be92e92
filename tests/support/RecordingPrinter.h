#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

#include "reports/Impresora.h"
#include "reports/Pdf.h"

// Installs itself as the printer for its lifetime and keeps what each job printed.
class RecordingPrinter : public reports::Impresora {
public:
    struct Trabajo {
        QString titulo;
        QString texto;
        QPageLayout disposicion;
        QString pdf;  // the job as painted, when carpetaPdf is set
    };

    RecordingPrinter() { reports::Impresora::instalo(this); }
    ~RecordingPrinter() override { reports::Impresora::instalo(nullptr); }

    reports::FallaReporte imprimo(const reports::Impreso& impreso) override {
        QString pdf;
        if (!carpetaPdf.isEmpty()) {
            pdf = QStringLiteral("%1/trabajo%2.pdf").arg(carpetaPdf).arg(trabajos.size() + 1);
            if (const reports::FallaReporte falla = reports::EscriboPdf(impreso, pdf)) return falla;
        }
        trabajos.append({impreso.titulo(), impreso.texto(), impreso.disposicion(), pdf});
        return {};
    }

    QList<Trabajo> trabajos;
    QString carpetaPdf;  // set: every job is also painted there as a PDF, to look at its layout
};
