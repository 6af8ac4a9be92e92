#pragma once

#include <QRectF>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace reports {

// A band of a report that every page repeats (the table's heading), painted once on a recording
// and then replayed page after page: laying out and drawing a rich-text table costs as much as
// a page's worth of rows. The texts are shaped once, for the device they will be painted on, and
// replayed as the same glyphs at the same places.
class BandaGrabada {
public:
    ~BandaGrabada();
    BandaGrabada(BandaGrabada&&) noexcept;

    // Records what `pinto` paints, clipped to `area`, as it would on `como` (its device and its
    // transformation as they are now); the texts are shaped with the fonts of `maqueta`, the
    // device the document was laid out on. nullptr when `como` does not paint a PDF (or print) or
    // `pinto` paints something the recording cannot replay as it was (pictures, other clips,
    // transparency, decorated text, gradients).
    static std::unique_ptr<BandaGrabada> grabo(const std::function<void(QPainter&)>& pinto, const QRectF& area,
                                               const QPainter& como, const QPaintDevice& maqueta);

    // Paints the band on `p` as `pinto` would have; false, painting nothing, when the painter's
    // transformation is not the one recorded.
    bool reproduzco(QPainter& p) const;

    // One drawing with the painter's state it was made in.
    struct Paso;

private:
    BandaGrabada();

    std::vector<Paso> pasos_;
    QRectF area_;
    QTransform base_;
};

}  // namespace reports
