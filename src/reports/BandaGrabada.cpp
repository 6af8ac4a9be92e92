/*
 * Records what a painting function draws as a list of steps, each with the pen, brush, transform
 * and hints it was drawn with, so a band can be replayed on a painter instead of painted again.
 * grabo paints through Grabacion, a device whose engine, Grabador, stores each call. The recording
 * is dropped (null) when the target engine is not PDF or when anything was drawn that the steps
 * cannot reproduce: images, opacity, other composition modes, gradients, a changed clip, or text
 * that does not reshape the same. reproduzco replays the steps only under the same world
 * transform, clipped to the recorded area.
 */
#include "reports/BandaGrabada.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <variant>

namespace reports {

namespace {

// Each alternative keeps the arguments of one engine call, copied out of the arrays the call was
// given.
struct Rectangulos { std::vector<QRectF> rects; };
struct Lineas { std::vector<QLineF> lineas; };
struct Camino { QPainterPath camino; };
struct Poligono {
    QPolygonF puntos;
    // The engine's mode, which replay maps back to the matching QPainter call.
    QPaintEngine::PolygonDrawMode modo;
};
struct Glifos {
    QPointF origen;
    // The glyph positions in the run are relative to origen.
    QGlyphRun corrida;
};
using Figura = std::variant<Rectangulos, Lineas, Camino, Poligono, Glifos>;

}  // namespace

// One drawing call with the painter's state it was made in.
struct BandaGrabada::Paso {
    // The transform is the full one in effect at the call, so replay sets it outright rather than
    // composing it with the painter's.
    QTransform transformacion;
    QPen lapiz;
    QBrush relleno;
    QPointF origenRelleno;
    QPainter::RenderHints indicaciones;
    Figura figura;
};

namespace {

// A paint engine that keeps what it is asked to paint, with the state it was asked in; what it
// cannot replay exactly spoils the recording.
class Grabador : public QPaintEngine {
public:
    // Steps are appended straight to the band's vector, and maqueta_ is the device text is
    // reshaped on.
    Grabador(std::vector<BandaGrabada::Paso>& pasos, const QPaintDevice& maqueta)
        : QPaintEngine(QPaintEngine::AllFeatures), pasos_(pasos), maqueta_(maqueta) {}

    bool arruinado() const { return arruinado_; }
    // Clip in device terms each drawing must find: the one the recording started with.
    void fijoRecorte() { recorte_ = recorteActual(); }

    // Nothing is opened or flushed, because the steps are the only output.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Pen, brush, origin, transform and hints are tracked for the next steps. An opacity other
    // than 1, a composition mode other than SourceOver or an opaque background would not be
    // reproduced by a replay, so each of them spoils the recording.
    void updateState(const QPaintEngineState& estado) override {
        const DirtyFlags cambios = estado.state();
        if (cambios & DirtyPen) lapiz_ = estado.pen();
        if (cambios & DirtyBrush) relleno_ = estado.brush();
        if (cambios & DirtyBrushOrigin) origen_ = estado.brushOrigin();
        if (cambios & DirtyTransform) transformacion_ = estado.transform();
        if (cambios & DirtyHints) indicaciones_ = estado.renderHints();
        if ((cambios & DirtyOpacity) && estado.opacity() != 1.0) arruinado_ = true;
        if ((cambios & DirtyCompositionMode) && estado.compositionMode() != QPainter::CompositionMode_SourceOver)
            arruinado_ = true;
        if ((cambios & DirtyBackgroundMode) && estado.backgroundMode() != Qt::TransparentMode) arruinado_ = true;
    }

    void drawRects(const QRectF* rects, int cantidad) override { guardo(Rectangulos{{rects, rects + cantidad}}); }
    void drawLines(const QLineF* lineas, int cantidad) override { guardo(Lineas{{lineas, lineas + cantidad}}); }
    void drawPath(const QPainterPath& camino) override { guardo(Camino{camino}); }
    void drawPolygon(const QPointF* puntos, int cantidad, PolygonDrawMode modo) override {
        guardo(Poligono{QPolygonF(QList<QPointF>(puntos, puntos + cantidad)), modo});
    }
    // Images are not kept, so any image or pixmap spoils the recording.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { arruinado_ = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { arruinado_ = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { arruinado_ = true; }

    // The text is shaped again, alone and on the device it is meant for, as the layout shaped it:
    // the same glyphs at the same advances, drawn from the same baseline.
    void drawTextItem(const QPointF& punto, const QTextItem& item) override {
        // Any render flag, such as underline or overline, spoils it, because only the plain glyphs
        // are replayed.
        if (item.renderFlags() != QTextItem::RenderFlags()) {
            arruinado_ = true;
            return;
        }
        const QString texto = item.text();
        QTextLayout disposicion(texto, item.font(), const_cast<QPaintDevice*>(&maqueta_));
        disposicion.beginLayout();
        QTextLine linea = disposicion.createLine();
        // A width this large keeps the whole text on one line. A text that still breaks, or is not
        // laid out in full, spoils the recording.
        if (linea.isValid()) linea.setLineWidth(1e6);
        disposicion.endLayout();
        if (disposicion.lineCount() != 1 || linea.textLength() != texto.size()) {
            arruinado_ = true;
            return;
        }
        for (const QGlyphRun& corrida : disposicion.glyphRuns())
            guardo(Glifos{QPointF(punto.x(), punto.y() - linea.ascent()), corrida});
    }

private:
    QRectF recorteActual() const {
        const QPainter* p = painter();
        // The clip's bounding box in device terms, or an empty rectangle when nothing is clipped.
        return p && p->hasClipping() ? p->worldTransform().mapRect(p->clipBoundingRect()) : QRectF();
    }

    void guardo(Figura figura) {
        const QRectF recorte = recorteActual();
        // A side more than 1e-6 from the clip fixed at the start means the band changed its clip.
        // A replay clipped to area_ alone would not reproduce that.
        const auto lejos = [](qreal a, qreal b) { return std::abs(a - b) > 1e-6; };
        if (lejos(recorte.left(), recorte_.left()) || lejos(recorte.top(), recorte_.top()) ||
            lejos(recorte.right(), recorte_.right()) || lejos(recorte.bottom(), recorte_.bottom()))
            arruinado_ = true;
        if (relleno_.style() > Qt::DiagCrossPattern) arruinado_ = true;  // gradients and textures
        // The step is stored even when the recording is spoiled, since grabo then throws the whole
        // band away.
        pasos_.push_back({transformacion_, lapiz_, relleno_, origen_, indicaciones_, std::move(figura)});
    }

    std::vector<BandaGrabada::Paso>& pasos_;
    const QPaintDevice& maqueta_;
    QTransform transformacion_;
    QPen lapiz_;
    QBrush relleno_;
    QPointF origen_;
    QPainter::RenderHints indicaciones_;
    QRectF recorte_;
    bool arruinado_ = false;
};

// A device with the resolution of the one the band will be painted on, large enough for any band.
class Grabacion : public QPaintDevice {
public:
    Grabacion(std::vector<BandaGrabada::Paso>& pasos, const QPaintDevice& destino, const QPaintDevice& maqueta)
        : motor_(pasos, maqueta), dispositivo_(destino) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    Grabador& motor() { return motor_; }

protected:
    // Width and height of 1 << 20 (1048576) pixels leave room for any band. Both millimetre sizes
    // follow from the X resolution: at 96 dpi, 1048576 × 25.4 / 96 ≈ 277436 mm.
    int metric(PaintDeviceMetric metrica) const override {
        switch (metrica) {
            case PdmWidth:
            case PdmHeight:
                return 1 << 20;
            case PdmWidthMM:
            case PdmHeightMM:
                return qRound((1 << 20) * 25.4 / dispositivo_.logicalDpiX());
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
                return dispositivo_.logicalDpiX();
            case PdmDpiY:
                return dispositivo_.logicalDpiY();
            case PdmPhysicalDpiX:
                return dispositivo_.physicalDpiX();
            case PdmPhysicalDpiY:
                return dispositivo_.physicalDpiY();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return qRound(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // The engine is mutable because paintEngine is const but hands it out for painting.
    mutable Grabador motor_;
    const QPaintDevice& dispositivo_;
};

// Replays one figure with the painter's current state. A polygon's mode picks drawPolygon with the
// matching fill rule, drawConvexPolygon or drawPolyline.
void dibujo(QPainter& p, const Figura& figura) {
    if (const auto* r = std::get_if<Rectangulos>(&figura)) {
        p.drawRects(r->rects.data(), static_cast<int>(r->rects.size()));
    } else if (const auto* l = std::get_if<Lineas>(&figura)) {
        p.drawLines(l->lineas.data(), static_cast<int>(l->lineas.size()));
    } else if (const auto* c = std::get_if<Camino>(&figura)) {
        p.drawPath(c->camino);
    } else if (const auto* g = std::get_if<Glifos>(&figura)) {
        p.drawGlyphRun(g->origen, g->corrida);
    } else if (const auto* o = std::get_if<Poligono>(&figura)) {
        switch (o->modo) {
            case QPaintEngine::OddEvenMode:
                p.drawPolygon(o->puntos, Qt::OddEvenFill);
                break;
            case QPaintEngine::WindingMode:
                p.drawPolygon(o->puntos, Qt::WindingFill);
                break;
            case QPaintEngine::ConvexMode:
                p.drawConvexPolygon(o->puntos);
                break;
            case QPaintEngine::PolylineMode:
                p.drawPolyline(o->puntos);
                break;
        }
    }
}

}  // namespace

BandaGrabada::BandaGrabada() = default;
BandaGrabada::~BandaGrabada() = default;
BandaGrabada::BandaGrabada(BandaGrabada&&) noexcept = default;

std::unique_ptr<BandaGrabada> BandaGrabada::grabo(const std::function<void(QPainter&)>& pinto, const QRectF& area,
                                                  const QPainter& como, const QPaintDevice& maqueta) {
    // Other engines than the PDF one (which prints too) fill and clip their own way when painted
    // live: what they would get could not be told from what the recording saw.
    if (!como.paintEngine() || como.paintEngine()->type() != QPaintEngine::Pdf) return nullptr;
    // The band owns its steps, and Grabacion only appends to them while recording.
    std::unique_ptr<BandaGrabada> banda(new BandaGrabada);
    banda->area_ = area;
    // This is the painter's transform at recording time; replay refuses any painter whose
    // transform differs.
    banda->base_ = como.worldTransform();
    // Grabacion takes the target device's resolutions, so sizes and text come out as they would on
    // that device.
    Grabacion grabacion(banda->pasos_, *como.device(), maqueta);
    QPainter p;
    if (!p.begin(&grabacion)) return nullptr;
    p.setWorldTransform(banda->base_);
    // The clip is set before fijoRecorte, so every step is checked against this clip.
    p.setClipRect(area);
    grabacion.motor().fijoRecorte();
    pinto(p);
    p.end();
    // A spoiled recording is thrown away whole, and the caller gets null.
    if (grabacion.motor().arruinado()) return nullptr;
    return banda;
}

bool BandaGrabada::reproduzco(QPainter& p) const {
    // A different transform would place the recorded steps elsewhere, so the answer is false with
    // the painter untouched.
    if (p.worldTransform() != base_) return false;
    p.save();
    // The steps run under the recorded area's clip, as they did while recording.
    p.setClipRect(area_);
    for (const Paso& paso : pasos_) {
        p.setWorldTransform(paso.transformacion);
        p.setPen(paso.lapiz);
        p.setBrush(paso.relleno);
        p.setBrushOrigin(paso.origenRelleno);
        p.setRenderHints(paso.indicaciones);
        dibujo(p, paso.figura);
    }
    // Restoring undoes the pen, brush, transform, hints and clip set for the steps.
    p.restore();
    return true;
}

}  // namespace reports
