/*
 * Tests reports::BandaGrabada. Its grabo records a painting callback for an area against a painter
 * and a layout device, and reproduzco plays the recording back onto a painter. The helpers build a
 * shaded table heading laid out on the layout device, draw it clipped to a height, and open
 * one-page PDFs at 600 dpi whose painter is scaled from layout units. The tests rasterise live and
 * replayed PDFs and compare them and their text. They also check that grabo returns nullptr for
 * effects it refuses and for a painter that is not a PDF's. A replay on a painter moved after
 * recording returns false and paints nothing.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <functional>

#include "reports/BandaGrabada.h"
#include "reports/Maqueta.h"
#include "reports/Reporte.h"
#include "support/Pdf.h"

namespace {

using reports::BandaGrabada;

// A table heading as the templates have it: shaded bold cells with borders, texts right and left
// aligned, accents and letter pairs a font kerns.
std::unique_ptr<QTextDocument> encabezado() {
    auto documento = std::make_unique<QTextDocument>();
    // The layout measures its fonts against DispositivoMaqueta, the same device that is handed to
    // grabo, so the recorded and live glyph positions agree.
    documento->documentLayout()->setPaintDevice(&reports::DispositivoMaqueta());
    documento->setHtml(QStringLiteral(
        "<style>th { background-color: #d9d9d9; font-weight: bold; font-size: 7pt; } td { font-size: 7pt; }</style>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead>"
        "<tr><th width=\"20%\" align=\"right\">Año</th><th width=\"50%\">AVATAR Tête-à-tête, WAVY «Vía»</th>"
        "<th width=\"30%\">Valor nominal</th></tr></thead>"
        "<tr><td>1</td><td>fila</td><td>2</td></tr></table>"));
    // Matches the 5000-unit width of the clip and of the recorded area, so the table fills the
    // band.
    documento->setTextWidth(5000);
    return documento;
}

void dibujo(QPainter& p, QTextDocument& documento, qreal alto) {
    QAbstractTextDocumentLayout::PaintContext contexto;
    // Only the rows that fall inside `alto` are drawn, so a cut through the second row is part of
    // what the two PDFs must agree on.
    contexto.clip = QRectF(0, 0, 5000, alto);
    documento.documentLayout()->draw(&p, contexto);
}

QImage lienzo() {
    // A white 700 by 60 image, used both as a picture to draw and as a target that is not a PDF.
    QImage imagen(700, 60, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    return imagen;
}

// A one-page PDF at the resolution listings are written with, its painter as a page has it:
// scaled from layout units and moved below the page's band.
void pdf(const QString& ruta, const std::function<void(QPainter&)>& pinto) {
    QPdfWriter escritor(ruta);
    escritor.setResolution(600);
    escritor.setPageLayout(reports::Reporte::paginaDe(QPageLayout::Portrait));
    QPainter p(&escritor);
    // After this scale one layout unit spans logicalDpi divided by kUnidadesPorPulgada device
    // dots, as on a real report page.
    p.scale(escritor.logicalDpiX() / reports::kUnidadesPorPulgada, escritor.logicalDpiY() / reports::kUnidadesPorPulgada);
    p.translate(0, 37.5);
    pinto(p);
}

TEST(BandaGrabada, ReplayedOnAPdfItRendersAsPaintedLive) {
    const auto documento = encabezado();
    const qreal alto = 130;  // the heading row and a part of the next one, which the clip cuts
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vivo = dir.filePath(QStringLiteral("vivo.pdf")), repetido = dir.filePath(QStringLiteral("repetido.pdf"));
    pdf(vivo, [&](QPainter& p) {
        // The live path clips the painter itself, while the replay path gives the same rectangle
        // to grabo as its area.
        p.setClipRect(QRectF(0, 0, 5000, alto));
        dibujo(p, *documento, alto);
    });
    pdf(repetido, [&](QPainter& p) {
        // Records the same drawing into a band for the area, against the PDF painter and the
        // layout device.
        const auto banda = BandaGrabada::grabo([&](QPainter& q) { dibujo(q, *documento, alto); }, QRectF(0, 0, 5000, alto),
                                               p, reports::DispositivoMaqueta());
        ASSERT_NE(banda, nullptr);
        // reproduzco returns true only when it painted the band onto p.
        ASSERT_TRUE(banda->reproduzco(p));
    });
    const QByteArray imagen = ImagenPdf(vivo, 300);
    ASSERT_FALSE(imagen.isEmpty());
    ASSERT_GT(imagen.count('\0'), 100);  // black pixels: something was painted
    // The replayed page must rasterise to exactly the same bytes as the live one and extract to
    // the same text.
    EXPECT_TRUE(ImagenPdf(repetido, 300) == imagen);
    EXPECT_EQ(TextoPdf(repetido), TextoPdf(vivo));
}

TEST(BandaGrabada, WhatCannotBeReplayedAsItWasIsNotRecorded) {
    const QRectF area(0, 0, 100, 100);
    // Each case paints something grabo must refuse: an image, opacity, a clip set inside the
    // callback, underlined text and a gradient fill.
    const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> casos = {
        {"a picture", [](QPainter& q) { q.drawImage(QPointF(1, 1), lienzo()); }},
        {"transparency", [](QPainter& q) { q.setOpacity(0.5); q.drawRect(QRectF(1, 1, 5, 5)); }},
        {"a clip of its own", [](QPainter& q) { q.setClipRect(QRectF(0, 0, 10, 10)); q.drawRect(QRectF(1, 1, 5, 5)); }},
        {"underlined text", [](QPainter& q) {
             QFont fuente = reports::FuenteEnUnidades(QFont(QStringLiteral("DejaVu Sans"), 7));
             fuente.setUnderline(true);
             q.setFont(fuente);
             q.drawText(QPointF(1, 50), QStringLiteral("texto"));
         }},
        {"a gradient", [](QPainter& q) { q.fillRect(QRectF(1, 1, 5, 5), QLinearGradient(0, 0, 5, 5)); }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pdf(dir.filePath(QStringLiteral("a.pdf")), [&](QPainter& p) {
        for (const auto& [caso, pinto] : casos)
            EXPECT_EQ(BandaGrabada::grabo(pinto, area, p, reports::DispositivoMaqueta()), nullptr) << caso;
        // A plain rectangle on the same painter is recorded, so each refusal comes from its own
        // case and not from the painter.
        EXPECT_NE(BandaGrabada::grabo([](QPainter& q) { q.drawRect(QRectF(1, 1, 5, 5)); }, area, p,
                                      reports::DispositivoMaqueta()),
                  nullptr);
    });
    // A screen's engine fills its own way: nothing is recorded for it.
    QImage imagen = lienzo();
    // A painter on a QImage uses the raster engine, and grabo returns nullptr for it even for a
    // plain rectangle.
    QPainter p(&imagen);
    EXPECT_EQ(BandaGrabada::grabo([](QPainter& q) { q.drawRect(QRectF(1, 1, 5, 5)); }, area, p, reports::DispositivoMaqueta()),
              nullptr);
}

TEST(BandaGrabada, APainterMovedElsewhereGetsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("movido.pdf"));
    pdf(ruta, [](QPainter& p) {
        const auto banda = BandaGrabada::grabo([](QPainter& q) { q.fillRect(QRectF(0, 0, 500, 500), Qt::black); },
                                               QRectF(0, 0, 1000, 1000), p, reports::DispositivoMaqueta());
        ASSERT_NE(banda, nullptr);
        // Moving the painter after recording makes the band unusable: reproduzco returns false.
        p.translate(10, 0);
        EXPECT_FALSE(banda->reproduzco(p));
    });
    // At 20 dpi the black square would show as zero bytes. A count of zero proves the failed
    // replay painted nothing.
    EXPECT_EQ(ImagenPdf(ruta, 20).count('\0'), 0);
}

}  // namespace
