#include "reports/Reporte.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "reports/BandaGrabada.h"
#include "reports/Maqueta.h"
#include "reports/SeccionFilas.h"
#include "shell/Avance.h"

namespace reports {

namespace {

QFont fuenteBanda() {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(7);
    return FuenteEnUnidades(fuente);
}

qreal altoBanda() { return QFontMetricsF(fuenteBanda()).height() * 2.2; }

// Rows measured at a time when every page is needed, and when the next page is.
constexpr int kFilasPorVuelta = 4096;
constexpr int kFilasPorPagina = 64;

// Heading and date above the text, the page number below it, each with a thin rule; while the
// pages are still being counted (`paginas` 0) the total reads "…".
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
    const QString total = paginas > 0 ? QString::number(paginas) : QStringLiteral("…");
    p.drawText(abajo, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(pagina).arg(total));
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
    if (filas_) {
        medicion_.lector = filas_->origen->leo(OrigenFilas::kDesdeElPrincipio);
        medicion_.y = filas_->modelo.ubicacion().filas;
    } else {
        documento_->setPageSize(cuerpo_);
    }
}

Reporte::~Reporte() = default;

QPageLayout Reporte::paginaDe(QPageLayout::Orientation orientacion) {
    return QPageLayout(QPageSize(QPageSize::A4), orientacion, QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
}

QSizeF Reporte::cuerpoDe(QPageLayout::Orientation orientacion) {
    const QSizeF area = paginaDe(orientacion).paintRect(QPageLayout::Point).size() * kUnidadesPorPunto;
    return QSizeF(area.width(), area.height() - 2 * altoBanda());
}

// The table's heading repeated at the top of every page after the first.
qreal Reporte::altoEncabezado() const {
    const ModeloFila::Ubicacion& u = filas_->modelo.ubicacion();
    return u.repiteEncabezado ? u.filas - u.tabla : 0;
}

// As tall as its longest cell needs, but never taller than a page under the table's heading.
qreal Reporte::altoDeFila(const QString& texto, float* anchos) const {
    return static_cast<float>(std::min(filas_->modelo.alto(texto, anchos), cuerpo_.height() - altoEncabezado()));
}

// Rows go on while they fit; the table's heading opens every page after the first.
void Reporte::midoFila(qint64 clave, qreal alto) const {
    Medicion& m = medicion_;
    if (m.y + alto > cuerpo_.height() && (m.pagina.filas > 0 || m.paginas.empty())) {
        m.paginas.push_back(m.pagina);
        m.pagina = Pagina{clave, 0, false};
        m.y = altoEncabezado();
    }
    ++m.pagina.filas;
    m.y += alto;
}

// The document's part after the rows goes on the last page, or on a page of its own when short
// of room.
void Reporte::terminoMedicion() const {
    Medicion& m = medicion_;
    if (m.y + documento_->size().height() - filas_->modelo.ubicacion().despues > cuerpo_.height()) {
        m.paginas.push_back(m.pagina);
        m.pagina = Pagina{};
    }
    m.pagina.cola = true;
    m.paginas.push_back(m.pagina);
    m.terminada = true;
    m.lector.reset();
}

bool Reporte::sigoMidiendo(int filas) const {
    if (medido()) return true;
    std::vector<float> anchos(static_cast<size_t>(filas_->modelo.columnas()));
    qint64 clave = 0;
    QString texto;
    for (int i = 0; i < filas; ++i) {
        if (!medicion_.lector->siguiente(clave, texto)) {
            terminoMedicion();
            break;
        }
        midoFila(clave, altoDeFila(texto, anchos.data()));
    }
    return medido();
}

bool Reporte::medido() const { return !filas_ || medicion_.terminada; }

int Reporte::paginasMedidas() const {
    return filas_ ? static_cast<int>(medicion_.paginas.size()) : documento_->pageCount();
}

int Reporte::paginas() const {
    while (!sigoMidiendo(kFilasPorVuelta)) shell::Progreso::paso(QStringLiteral("Contando páginas"), paginasMedidas());
    return paginasMedidas();
}

void Reporte::aseguroPagina(int indice) const {
    while (paginasMedidas() <= indice && !sigoMidiendo(kFilasPorPagina)) {
    }
}

bool Reporte::pinto(QPagedPaintDevice& dispositivo) const { return pinto(dispositivo, {}); }

bool Reporte::pinto(QPagedPaintDevice& dispositivo, const std::function<void()>& alDetener) const {
    const int total = paginas();
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    p.scale(dispositivo.logicalDpiX() / kUnidadesPorPulgada, dispositivo.logicalDpiY() / kUnidadesPorPulgada);
    // The pages follow each other, and so do their rows: one reading serves them all.
    const std::unique_ptr<LectorFilas> lector = filas_ ? filas_->origen->leo(OrigenFilas::kDesdeElPrincipio) : nullptr;
    EncabezadoGrabado encabezado;
    try {
        for (int i = 0; i < total; ++i) {
            shell::Progreso::paso(QStringLiteral("Página"), i + 1, total);
            if (i > 0 && !dispositivo.newPage()) return false;
            pintoHoja(p, i, lector.get(), &encabezado);
        }
    } catch (const shell::Detenido&) {
        if (alDetener) alDetener();
        throw;
    }
    return p.end();
}

void Reporte::pintoHoja(QPainter& p, int indice) const {
    aseguroPagina(indice);
    pintoHoja(p, indice, nullptr, nullptr);
}

void Reporte::pintoHoja(QPainter& p, int indice, LectorFilas* lector, EncabezadoGrabado* encabezado) const {
    const QRectF area(QPointF(0, 0), paginaDe(orientacion_).paintRect(QPageLayout::Point).size() * kUnidadesPorPunto);
    pintoBandas(p, area, encabezado_, fecha_.toString(QStringLiteral("dd/MM/yyyy")), indice + 1,
                medido() ? paginasMedidas() : 0);
    p.save();
    p.translate(0, altoBanda());
    pintoPagina(p, indice, lector, encabezado);
    p.restore();
}

// The page's rows come from `lector` when it stands at them, else they are read for the page.
void Reporte::pintoPagina(QPainter& p, int indice, LectorFilas* lector, EncabezadoGrabado* encabezado) const {
    if (!filas_) {
        pintoParte(p, indice * cuerpo_.height(), (indice + 1) * cuerpo_.height(), 0);
        return;
    }
    const Pagina& pagina = medicion_.paginas[static_cast<size_t>(indice)];
    const ModeloFila& modelo = filas_->modelo;
    const ModeloFila::Ubicacion& u = modelo.ubicacion();
    qreal y = 0;
    if (indice == 0) {
        pintoParte(p, 0, u.filas, 0);
        y = u.filas;
    } else if (u.repiteEncabezado && (pagina.filas > 0 || (pagina.cola && u.colaEnTabla))) {
        pintoEncabezado(p, encabezado);
        y = u.filas - u.tabla;
    }
    std::unique_ptr<LectorFilas> propio;
    if (!lector && pagina.filas > 0) {
        propio = filas_->origen->leo(pagina.desde);
        lector = propio.get();
    }
    std::vector<float> anchos(static_cast<size_t>(modelo.columnas()));
    qint64 clave = 0;
    QString texto;
    for (int r = 0; r < pagina.filas && lector->siguiente(clave, texto); ++r) {
        const qreal alto = altoDeFila(texto, anchos.data());
        modelo.pinto(p, texto, anchos.data(), y, alto);
        y += alto;
    }
    if (pagina.filas > 0) modelo.pintoCierre(p, y);
    if (pagina.cola) pintoParte(p, u.despues, documento_->size().height(), y);
}

// The band [desde, hasta) of the document, painted with its top at `destino`.
void Reporte::pintoParte(QPainter& p, qreal desde, qreal hasta, qreal destino) const {
    if (hasta <= desde) return;
    p.save();
    p.translate(0, destino - desde);
    p.setClipRect(QRectF(0, desde, cuerpo_.width(), hasta - desde));
    dibujoParte(p, desde, hasta);
    p.restore();
}

// Draws the document's band [desde, hasta) where the painter puts the document's top.
void Reporte::dibujoParte(QPainter& p, qreal desde, qreal hasta) const {
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(0, desde, cuerpo_.width(), hasta - desde);
    contexto.palette.setColor(QPalette::Text, Qt::black);
    documento_->documentLayout()->draw(&p, contexto);
}

// The table's heading at the top of a page after the first. When the pages are painted one
// after the other it is recorded on the first of them and replayed on the rest.
void Reporte::pintoEncabezado(QPainter& p, EncabezadoGrabado* grabado) const {
    const ModeloFila::Ubicacion& u = filas_->modelo.ubicacion();
    if (grabado && !grabado->intentado) {
        grabado->intentado = true;
        grabado->banda = BandaGrabada::grabo(
            [&](QPainter& q) {
                q.translate(0, -u.tabla);
                dibujoParte(q, u.tabla, u.filas);
            },
            QRectF(0, 0, cuerpo_.width(), u.filas - u.tabla), p, DispositivoMaqueta());
    }
    if (grabado && grabado->banda && grabado->banda->reproduzco(p)) return;
    pintoParte(p, u.tabla, u.filas, 0);
}

QString Reporte::texto() const {
    QString texto = encabezado_ + '\n';
    const int desde = filas_ ? filas_->modelo.ubicacion().posicionFilas : -1;
    const int hasta = filas_ ? filas_->modelo.ubicacion().posicionDespues : -1;
    bool puestas = false;
    for (QTextBlock bloque = documento_->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (bloque.position() >= desde && bloque.position() < hasta) {
            // The sample rows stand for the report's rows.
            if (!puestas) {
                const std::unique_ptr<LectorFilas> lector = filas_->origen->leo(OrigenFilas::kDesdeElPrincipio);
                qint64 clave = 0;
                QString fila;
                while (lector->siguiente(clave, fila)) texto += fila.replace(kSeparadorCeldas, u'\t') + u'\n';
            }
            puestas = true;
            continue;
        }
        texto += bloque.text().replace(QChar::Nbsp, u' ') + u'\n';
    }
    return texto;
}

}  // namespace reports
