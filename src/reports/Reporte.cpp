#include "reports/Reporte.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace reports {

namespace {

QFont fuenteBanda() {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(7);
    return fuente;
}

// Heading and date above the text, the page number below it, each with a thin rule.
void pintoBandas(QPainter& p, const QRectF& area, qreal banda, const QString& encabezado, const QString& fecha,
                 int pagina, int paginas) {
    p.save();
    p.setFont(fuenteBanda());
    p.setPen(QPen(Qt::black, 0));
    const QRectF arriba(area.left(), area.top(), area.width(), banda * 0.7);
    p.drawText(arriba, Qt::AlignLeft | Qt::AlignVCenter, encabezado);
    p.drawText(arriba, Qt::AlignRight | Qt::AlignVCenter, fecha);
    p.drawLine(QPointF(area.left(), arriba.bottom()), QPointF(area.right(), arriba.bottom()));
    const QRectF abajo(area.left(), area.bottom() - banda * 0.7, area.width(), banda * 0.7);
    p.drawLine(QPointF(area.left(), abajo.top()), QPointF(area.right(), abajo.top()));
    p.drawText(abajo, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
    p.restore();
}

}  // namespace

Reporte::Reporte(std::unique_ptr<QTextDocument> documento, QString titulo, QString encabezado,
                 QPageLayout::Orientation orientacion, QDate fecha)
    : documento_(std::move(documento)),
      titulo_(std::move(titulo)),
      encabezado_(std::move(encabezado)),
      orientacion_(orientacion),
      fecha_(fecha) {}

Reporte::~Reporte() = default;

QPageLayout Reporte::disposicion() const {
    return QPageLayout(QPageSize(QPageSize::A4), orientacion_, QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
}

bool Reporte::pinto(QPagedPaintDevice& dispositivo) const {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    const QSizeF hoja = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX()).size();
    const QRectF area(QPointF(0, 0), hoja);
    const qreal banda = QFontMetricsF(fuenteBanda(), &dispositivo).height() * 2.2;

    // Laid out again for the device, so fonts keep their size in points on any resolution.
    std::unique_ptr<QTextDocument> copia(documento_->clone());
    copia->setDefaultFont(documento_->defaultFont());
    copia->setDefaultTextOption(documento_->defaultTextOption());
    copia->documentLayout()->setPaintDevice(&dispositivo);
    const qreal alto = hoja.height() - 2 * banda;
    copia->setPageSize(QSizeF(hoja.width(), alto));
    const int paginas = copia->pageCount();
    const QString fecha = fecha_.toString(QStringLiteral("dd/MM/yyyy"));
    for (int i = 0; i < paginas; ++i) {
        if (i > 0 && !dispositivo.newPage()) return false;
        pintoBandas(p, area, banda, encabezado_, fecha, i + 1, paginas);
        p.save();
        p.translate(0, banda - i * alto);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = QRectF(0, i * alto, hoja.width(), alto);
        contexto.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(contexto.clip);
        copia->documentLayout()->draw(&p, contexto);
        p.restore();
    }
    return p.end();
}

QString Reporte::texto() const { return encabezado_ + '\n' + documento_->toPlainText(); }

}  // namespace reports
