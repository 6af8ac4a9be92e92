#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "reports/Impreso.h"
#include "reports/ModeloFila.h"

class QPainter;
class QTextDocument;

namespace reports {

// The rows of a report laid out by the report itself, and the model they follow.
struct FilasReporte {
    ModeloFila modelo;
    std::vector<QString> textos;  // one per row, cells as TextoDeFila joins them
};

// A rendered template printed on A4 with a running band on every page (the heading of the
// template on the left and the print date on the right above the text, "Página n de N" below
// it). The document is laid out once on DispositivoMaqueta(), as wide as the page's body, and
// painted on any device. With rows, the document holds the template with two sample rows in
// their place: the rows follow the document's part before them, as many per page as fit, with
// the table's heading repeated on each page, and the part after them ends the report. Without
// rows the rich-text layout pages the whole document.
class Reporte : public Impreso {
public:
    Reporte(std::unique_ptr<QTextDocument> documento, std::optional<FilasReporte> filas, QString titulo,
            QString encabezado, QPageLayout::Orientation orientacion, QDate fecha);
    ~Reporte() override;

    // The page of a report and the part of it the document fills, in layout units.
    static QPageLayout paginaDe(QPageLayout::Orientation orientacion);
    static QSizeF cuerpoDe(QPageLayout::Orientation orientacion);

    QString titulo() const override { return titulo_; }
    QPageLayout disposicion() const override { return paginaDe(orientacion_); }
    bool pinto(QPagedPaintDevice& dispositivo) const override;
    QString texto() const override;

    QString encabezado() const { return encabezado_; }
    int paginas() const;
    // Paints page `indice` (0-based) with its bands on a painter in layout units whose origin is
    // the top left corner of the page's printable area (disposicion().paintRect()).
    void pintoHoja(QPainter& p, int indice) const;

private:
    struct Pagina {
        int desde = 0, hasta = 0;  // rows [desde, hasta)
        bool cola = false;         // the document's part after the rows ends this page
    };

    void pagino();
    void pintoPagina(QPainter& p, int indice) const;
    void pintoParte(QPainter& p, qreal desde, qreal hasta, qreal destino) const;

    std::unique_ptr<QTextDocument> documento_;
    std::optional<FilasReporte> filas_;
    std::vector<float> altos_;   // per row
    std::vector<float> anchos_;  // per cell of every row: its text's width on one line
    std::vector<Pagina> paginas_;
    QString titulo_;
    QString encabezado_;
    QPageLayout::Orientation orientacion_;
    QDate fecha_;
    QSizeF cuerpo_;
};

}  // namespace reports
