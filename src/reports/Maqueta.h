#pragma once

#include <QFont>
#include <QtGlobal>

class QPaintDevice;

namespace reports {

// Reports are laid out once, in layout units of 1/720 inch (a tenth of a point), and painted on
// any device (preview, printer, PDF) by a painter scaled from those units.
inline constexpr qreal kUnidadesPorPulgada = 720;
inline constexpr qreal kUnidadesPorPunto = kUnidadesPorPulgada / 72;

// The device report documents are laid out on: kUnidadesPorPulgada dots per inch.
QPaintDevice& DispositivoMaqueta();

// The font sized in layout units, so that it keeps its size under the scaled painter.
QFont FuenteEnUnidades(QFont fuente);

}  // namespace reports
