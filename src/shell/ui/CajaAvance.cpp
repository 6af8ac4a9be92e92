/*
 * A progress box painted by hand: setPorcentaje stores the value and repaints at once, and
 * paintEvent draws the base, the bar, a border and the percent.
 */
#include "shell/ui/CajaAvance.h"

#include <QPainter>

CajaAvance::CajaAvance(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 22);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CajaAvance::setPorcentaje(int porcentaje) {
    porcentaje_ = porcentaje;
    // repaint paints now, even while the caller keeps the event loop busy.
    repaint();
}

void CajaAvance::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect caja = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), palette().base());
    // Example: 200 pixels wide at 37 % gives a bar 74 pixels wide.
    p.fillRect(QRect(0, 0, width() * porcentaje_ / 100, height()), QColor(0x1e, 0x5a, 0xa8));
    p.setPen(palette().mid().color());
    p.drawRect(caja);
    p.setPen(porcentaje_ >= 50 ? Qt::white : palette().text().color());
    p.drawText(rect(), Qt::AlignCenter, QString::number(porcentaje_) + '%');
}
