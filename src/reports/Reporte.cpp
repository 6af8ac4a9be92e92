#include "reports/Reporte.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "reports/Maqueta.h"
#include "reports/SeccionFilas.h"

namespace reports {

namespace {

QFont fuenteBanda() {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(7);
    return FuenteEnUnidades(fuente);
}

qreal altoBanda() { return QFontMetricsF(fuenteBanda()).height() * 2.2; }

// Heading and date above the text, the page number below it, each with a thin rule.
void pintoBandas(QPainter& p, const QRectF& area, const QString& encabezado, const QString& fecha, int pagina,
                 int paginas) {
    const qreal banda = altoBanda();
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

Reporte::Reporte(std::unique_ptr<QTextDocument> documento, std::optional<FilasReporte> filas, QString titulo,
                 QString encabezado, QPageLayout::Orientation orientacion, QDate fecha)
    : documento_(std::move(documento)),
      filas_(std::move(filas)),
      titulo_(std::move(titulo)),
      encabezado_(std::move(encabezado)),
      orientacion_(orientacion),
      fecha_(fecha),
      cuerpo_(cuerpoDe(orientacion)) {
    if (filas_)
        pagino();
    else
        documento_->setPageSize(cuerpo_);
}

Reporte::~Reporte() = default;

QPageLayout Reporte::paginaDe(QPageLayout::Orientation orientacion) {
    return QPageLayout(QPageSize(QPageSize::A4), orientacion, QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
}

QSizeF Reporte::cuerpoDe(QPageLayout::Orientation orientacion) {
    const QSizeF area = paginaDe(orientacion).paintRect(QPageLayout::Point).size() * kUnidadesPorPunto;
    return QSizeF(area.width(), area.height() - 2 * altoBanda());
}

// Rows go on while they fit; the table's heading opens every page after the first, and the
// document's part after the rows goes on the last page, or on a page of its own when short of room.
void Reporte::pagino() {
    const ModeloFila& modelo = filas_->modelo;
    const ModeloFila::Ubicacion& u = modelo.ubicacion();
    const qreal alto = cuerpo_.height();
    const qreal encabezado = u.repiteEncabezado ? u.filas - u.tabla : 0;
    const int n = static_cast<int>(filas_->textos.size());
    const size_t columnas = static_cast<size_t>(modelo.columnas());
    altos_.reserve(filas_->textos.size());
    anchos_.resize(filas_->textos.size() * columnas);
    Pagina pagina;
    qreal y = u.filas;
    for (int r = 0; r < n; ++r) {
        const size_t i = static_cast<size_t>(r);
        const float fila = static_cast<float>(std::min(modelo.alto(filas_->textos[i], &anchos_[i * columnas]), alto - encabezado));
        altos_.push_back(fila);
        if (y + fila > alto && (r > pagina.desde || paginas_.empty())) {
            pagina.hasta = r;
            paginas_.push_back(pagina);
            pagina = Pagina{r, r, false};
            y = encabezado;
        }
        y += fila;
    }
    pagina.hasta = n;
    if (y + documento_->size().height() - u.despues > alto) {
        paginas_.push_back(pagina);
        pagina = Pagina{n, n, false};
    }
    pagina.cola = true;
    paginas_.push_back(pagina);
}

int Reporte::paginas() const { return filas_ ? static_cast<int>(paginas_.size()) : documento_->pageCount(); }

bool Reporte::pinto(QPagedPaintDevice& dispositivo) const {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    p.scale(dispositivo.logicalDpiX() / kUnidadesPorPulgada, dispositivo.logicalDpiY() / kUnidadesPorPulgada);
    for (int i = 0; i < paginas(); ++i) {
        if (i > 0 && !dispositivo.newPage()) return false;
        pintoHoja(p, i);
    }
    return p.end();
}

void Reporte::pintoHoja(QPainter& p, int indice) const {
    const QRectF area(QPointF(0, 0), paginaDe(orientacion_).paintRect(QPageLayout::Point).size() * kUnidadesPorPunto);
    pintoBandas(p, area, encabezado_, fecha_.toString(QStringLiteral("dd/MM/yyyy")), indice + 1, paginas());
    p.save();
    p.translate(0, altoBanda());
    pintoPagina(p, indice);
    p.restore();
}

void Reporte::pintoPagina(QPainter& p, int indice) const {
    if (!filas_) {
        pintoParte(p, indice * cuerpo_.height(), (indice + 1) * cuerpo_.height(), 0);
        return;
    }
    const Pagina& pagina = paginas_[static_cast<size_t>(indice)];
    const ModeloFila& modelo = filas_->modelo;
    const ModeloFila::Ubicacion& u = modelo.ubicacion();
    qreal y = 0;
    if (indice == 0) {
        pintoParte(p, 0, u.filas, 0);
        y = u.filas;
    } else if (u.repiteEncabezado && (pagina.hasta > pagina.desde || (pagina.cola && u.colaEnTabla))) {
        pintoParte(p, u.tabla, u.filas, 0);
        y = u.filas - u.tabla;
    }
    for (int r = pagina.desde; r < pagina.hasta; ++r) {
        const size_t i = static_cast<size_t>(r);
        const qreal alto = altos_[i];
        modelo.pinto(p, filas_->textos[i], &anchos_[i * static_cast<size_t>(modelo.columnas())], y, alto);
        y += alto;
    }
    if (pagina.hasta > pagina.desde) modelo.pintoCierre(p, y);
    if (pagina.cola) pintoParte(p, u.despues, documento_->size().height(), y);
}

// The band [desde, hasta) of the document, painted with its top at `destino`.
void Reporte::pintoParte(QPainter& p, qreal desde, qreal hasta, qreal destino) const {
    if (hasta <= desde) return;
    p.save();
    p.translate(0, destino - desde);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(0, desde, cuerpo_.width(), hasta - desde);
    contexto.palette.setColor(QPalette::Text, Qt::black);
    p.setClipRect(contexto.clip);
    documento_->documentLayout()->draw(&p, contexto);
    p.restore();
}

QString Reporte::texto() const {
    QString texto = encabezado_ + '\n';
    const int desde = filas_ ? filas_->modelo.ubicacion().posicionFilas : -1;
    const int hasta = filas_ ? filas_->modelo.ubicacion().posicionDespues : -1;
    bool puestas = false;
    for (QTextBlock bloque = documento_->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (bloque.position() >= desde && bloque.position() < hasta) {
            // The sample rows stand for the report's rows.
            if (!puestas)
                for (const QString& fila : filas_->textos) texto += QString(fila).replace(kSeparadorCeldas, u'\t') + u'\n';
            puestas = true;
            continue;
        }
        texto += bloque.text().replace(QChar::Nbsp, u' ') + u'\n';
    }
    return texto;
}

}  // namespace reports
