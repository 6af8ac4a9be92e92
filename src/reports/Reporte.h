#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "reports/Impreso.h"

class QTextDocument;

namespace reports {

// A rendered template: a rich-text document printed on A4 with a running band on every page
// (the heading of the template on the left and the print date on the right above the text,
// "Página n de N" below it).
class Reporte : public Impreso {
public:
    Reporte(std::unique_ptr<QTextDocument> documento, QString titulo, QString encabezado,
            QPageLayout::Orientation orientacion, QDate fecha);
    ~Reporte() override;

    QString titulo() const override { return titulo_; }
    QPageLayout disposicion() const override;
    bool pinto(QPagedPaintDevice& dispositivo) const override;
    QString texto() const override;

    const QTextDocument& documento() const { return *documento_; }
    QString encabezado() const { return encabezado_; }

private:
    std::unique_ptr<QTextDocument> documento_;
    QString titulo_;
    QString encabezado_;
    QPageLayout::Orientation orientacion_;
    QDate fecha_;
};

}  // namespace reports
