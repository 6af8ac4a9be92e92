/*
 * Shows a report's sheets stacked one under another in a scroll area, each scaled to the
 * viewport's width, while a zero-interval timer measures the report in bounded steps between
 * events. muestro installs the report and, when it is not yet measured, starts the timer and a
 * progress handle. sigoMidiendo advances the measuring, widens the scroll range and ends both the
 * timer and the handle once the count is complete or stopped from the progress box. Painting,
 * resizing and page jumps all map scroll positions to pages through the single sheet height
 * altoHoja. A database error while measuring or painting drops the report through fallaLectura.
 */
#include "reports/ui/VistaPaginas.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>
#include <climits>

#include "db/DbError.h"
#include "reports/Maqueta.h"
#include "reports/Reporte.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"

namespace {

constexpr int kMargen = 12;  // view pixels around and between sheets
// Measuring goes on in steps short enough to keep the window answering.
constexpr int kFilasPorPaso = 256;
// Each tick keeps asking for batches of kFilasPorPaso rows until the report is measured or this
// many milliseconds have passed, so one tick may handle several batches.
constexpr int kMsPorPaso = 40;

}  // namespace

VistaPaginas::VistaPaginas(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // muestro starts this timer with interval 0, so sigoMidiendo runs whenever the event loop has
    // no pending events.
    connect(&medicion_, &QTimer::timeout, this, &VistaPaginas::sigoMidiendo);
}

VistaPaginas::~VistaPaginas() = default;

void VistaPaginas::muestro(std::shared_ptr<const reports::Reporte> reporte) {
    reporte_ = std::move(reporte);
    // The previous report's progress handle is dropped before a new one may start; a report that
    // is already measured, or no report at all, needs no timer.
    avance_.reset();
    if (reporte_ && !reporte_->medido()) {
        avance_ = shell::ServicioAvance::actual().empiezo(QStringLiteral("Vista previa"));
        medicion_.start(0);
    } else {
        medicion_.stop();
    }
    ajustoBarras();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Full page size in points converted to layout units; with no report a 1×1 sheet keeps the
// division in escala away from zero.
QSizeF VistaPaginas::papel() const {
    return reporte_ ? reporte_->disposicion().fullRect(QPageLayout::Point).size() * reports::kUnidadesPorPunto
                    : QSizeF(1, 1);
}

// The sheet fills the viewport minus both margins, never less than 1 pixel: a 624-pixel-wide
// viewport gives 600 pixels divided by the sheet width in layout units.
qreal VistaPaginas::escala() const { return qMax(1, viewport()->width() - 2 * kMargen) / papel().width(); }

// Rounded up, with one margin added: a sheet of 800.2 pixels gives 801 + 12 = 813.
int VistaPaginas::altoHoja() const { return qCeil(papel().height() * escala()) + kMargen; }

// Until every page is measured the first one is shown anyway: painting it measures it.
int VistaPaginas::paginasMostradas() const {
    if (!reporte_) return 0;
    return reporte_->medido() ? reporte_->paginasMedidas() : qMax(1, reporte_->paginasMedidas());
}

void VistaPaginas::sigoMidiendo() {
    if (!reporte_) {
        medicion_.stop();
        return;
    }
    // Another long command at work on this thread goes first.
    if (shell::Progreso::hay()) return;
    QElapsedTimer reloj;
    reloj.start();
    try {
        // The loop body is empty; the loop ends when the call returns true or after kMsPorPaso
        // milliseconds.
        while (!reporte_->sigoMidiendo(kFilasPorPaso) && reloj.elapsed() < kMsPorPaso) {
        }
    } catch (const db::DbError& e) {
        fallaLectura(e);
        return;
    }
    // The scroll range grows to the pages measured so far, so they can be reached before the count
    // ends.
    ajustoBarras();
    // Progress shows the page count so far against a total of 0; measuring continues on the next
    // tick unless a stop was asked from the box, which ends it with only the pages already
    // measured.
    if (!reporte_->medido() && avance_) {
        avance_->informo(QStringLiteral("Contando páginas"), reporte_->paginasMedidas(), 0);
        if (!avance_->pedido()) return;
    } else if (!reporte_->medido()) {
        return;
    }
    medicion_.stop();
    avance_.reset();
    viewport()->update();  // the bands now tell the number of pages
}

// Rows that can no longer be read end the preview with the database-error box, shown once the
// event at hand (perhaps a paint) is over.
void VistaPaginas::fallaLectura(const db::DbError& error) {
    // With no report, paintEvent draws nothing and ajustoBarras collapses the scroll range to
    // zero.
    reporte_.reset();
    medicion_.stop();
    avance_.reset();
    ajustoBarras();
    viewport()->update();
    // The number and text are captured by value, because the error object ends with the catch
    // block.
    QTimer::singleShot(0, this, [numero = error.number(), texto = error.description()] { MensajeErrorBase(numero, texto); });
}

void VistaPaginas::ajustoBarras() {
    const int paginas = paginasMostradas();
    // Total height is each sheet with its gap plus the top margin, kept in 64 bits because
    // thousands of pages can pass int: 3 pages of 813 pixels give 2451.
    const qint64 total = static_cast<qint64>(paginas) * altoHoja() + kMargen;
    QScrollBar* barra = verticalScrollBar();
    // Clamped to 0 when everything fits, and to INT_MAX for the scroll bar's int range.
    barra->setRange(0, static_cast<int>(std::clamp<qint64>(total - viewport()->height(), 0, INT_MAX)));
    barra->setPageStep(viewport()->height());
    barra->setSingleStep(qMax(1, altoHoja() / 20));
}

int VistaPaginas::paginaVisible() const {
    // The sheet under the top edge, bounded to the last shown page: a value of 1700 with 813-pixel
    // sheets gives page 2.
    return reporte_ ? qBound(0, verticalScrollBar()->value() / altoHoja(), qMax(0, paginasMostradas() - 1)) : 0;
}

void VistaPaginas::voyAPagina(int indice) { verticalScrollBar()->setValue(indice * altoHoja()); }

void VistaPaginas::resizeEvent(QResizeEvent* e) {
    // Taken before the width changes, because a new width changes altoHoja; afterwards the view
    // returns to the top of the same page.
    const int pagina = paginaVisible();
    QAbstractScrollArea::resizeEvent(e);
    ajustoBarras();
    voyAPagina(pagina);
}

void VistaPaginas::paintEvent(QPaintEvent*) {
    if (!reporte_) return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal s = escala();
    const QSizeF hoja = papel() * s;
    const QPointF margenes = reporte_->disposicion().paintRect(QPageLayout::Point).topLeft() * reports::kUnidadesPorPunto;
    const int desplazamiento = verticalScrollBar()->value();
    // Starts at the first sheet that reaches the top of the viewport and stops at the first one
    // that begins below its bottom.
    for (int i = desplazamiento / altoHoja(); i < paginasMostradas(); ++i) {
        const QRectF rect(kMargen, kMargen + static_cast<qint64>(i) * altoHoja() - desplazamiento, hoja.width(), hoja.height());
        if (rect.top() > viewport()->height()) break;
        p.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(rect, Qt::white);
        p.save();
        p.setClipRect(rect);
        // These steps turn painter coordinates into layout units whose origin is the printable
        // area's corner, so pintoHoja draws as it would on paper.
        p.translate(rect.topLeft());
        p.scale(s, s);
        p.translate(margenes);
        try {
            reporte_->pintoHoja(p, i);
        } catch (const db::DbError& e) {
            fallaLectura(e);
            return;
        }
        p.restore();
    }
}
