#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "reports/Impreso.h"
#include "reports/ModeloFila.h"
#include "reports/OrigenFilas.h"

class QPainter;
class QTextDocument;

namespace reports {

class BandaGrabada;

// The rows of a report laid out by the report itself, and the model they follow.
struct FilasReporte {
    ModeloFila modelo;
    std::shared_ptr<const OrigenFilas> origen;
};

// A rendered template printed on A4 with a running band on every page (the heading of the
// template on the left and the print date on the right above the text, "Página n de N" below
// it). The document is laid out once on DispositivoMaqueta(), as wide as the page's body, and
// painted on any device. With rows, the document holds the template with two sample rows in
// their place: the rows follow the document's part before them, as many per page as fit, with
// the table's heading repeated on each page, and the part after them ends the report. Without
// rows the rich-text layout pages the whole document.
// The rows are never held: a first pass measures them and keeps where each page starts, and a
// page reads its rows again when it is painted. That pass runs as far as it is asked (a preview
// shows its first pages before the last are measured) and to the end for whatever needs the
// number of pages. Measuring and painting throw db::DbError when the rows cannot be read.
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
    // Counting the pages and painting them report to the command at hand (shell::Progreso),
    // which may stop them.
    bool pinto(QPagedPaintDevice& dispositivo, const std::function<void()>& alDetener) const override;
    QString texto() const override;

    QString encabezado() const { return encabezado_; }
    // The number of pages; measures whatever rows are left to measure.
    int paginas() const;
    // Pages measured so far, without measuring more, and whether that is all of them.
    int paginasMedidas() const;
    bool medido() const;
    // Measures up to `filas` more rows; answers medido().
    bool sigoMidiendo(int filas) const;
    // Paints page `indice` (0-based) with its bands on a painter in layout units whose origin is
    // the top left corner of the page's printable area (disposicion().paintRect()). Until every
    // page is measured the band reads "Página n de …".
    void pintoHoja(QPainter& p, int indice) const;

private:
    struct Pagina {
        qint64 desde = OrigenFilas::kDesdeElPrincipio;  // key of its first row
        int filas = 0;
        bool cola = false;  // the document's part after the rows ends this page
    };
    // The measuring pass, as far as it has gone.
    struct Medicion {
        std::unique_ptr<LectorFilas> lector;
        std::vector<Pagina> paginas;  // complete ones
        Pagina pagina;                // the one being filled
        qreal y = 0;                  // where its next row goes
        bool terminada = false;
    };

    struct EncabezadoGrabado {
        std::unique_ptr<BandaGrabada> banda;
        bool intentado = false;
    };

    void midoFila(qint64 clave, qreal alto) const;
    void terminoMedicion() const;
    void aseguroPagina(int indice) const;
    void pintoHoja(QPainter& p, int indice, LectorFilas* lector, EncabezadoGrabado* encabezado) const;
    void pintoPagina(QPainter& p, int indice, LectorFilas* lector, EncabezadoGrabado* encabezado) const;
    void pintoParte(QPainter& p, qreal desde, qreal hasta, qreal destino) const;
    void dibujoParte(QPainter& p, qreal desde, qreal hasta) const;
    void pintoEncabezado(QPainter& p, EncabezadoGrabado* grabado) const;
    qreal altoEncabezado() const;
    qreal altoDeFila(const QString& texto, float* anchos) const;

    std::unique_ptr<QTextDocument> documento_;
    std::optional<FilasReporte> filas_;
    mutable Medicion medicion_;  // after filas_: its reader reads from filas_'s origin
    QString titulo_;
    QString encabezado_;
    QPageLayout::Orientation orientacion_;
    QDate fecha_;
    QSizeF cuerpo_;
};

}  // namespace reports
