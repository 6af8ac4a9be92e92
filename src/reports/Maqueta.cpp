#include "reports/Maqueta.h"

#include <QImage>

namespace reports {

QPaintDevice& DispositivoMaqueta() {
    static QImage dispositivo = [] {
        QImage imagen(1, 1, QImage::Format_RGB32);
        const int puntosPorMetro = qRound(kUnidadesPorPulgada / 0.0254);
        imagen.setDotsPerMeterX(puntosPorMetro);
        imagen.setDotsPerMeterY(puntosPorMetro);
        return imagen;
    }();
    return dispositivo;
}

QFont FuenteEnUnidades(QFont fuente) {
    // A size in pixels is already in device pixels of the layout device.
    if (fuente.pixelSize() <= 0) fuente.setPixelSize(qRound(fuente.pointSizeF() * kUnidadesPorPunto));
    return fuente;
}

}  // namespace reports
