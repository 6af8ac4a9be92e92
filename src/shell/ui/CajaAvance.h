#pragma once

#include <QWidget>

// A progress box: the percent written near its centre, filled from the left in proportion.
class CajaAvance : public QWidget {
    Q_OBJECT
public:
    explicit CajaAvance(QWidget* parent = nullptr);
    int porcentaje() const { return porcentaje_; }
    void setPorcentaje(int porcentaje);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int porcentaje_ = 0;
};
