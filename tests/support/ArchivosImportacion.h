#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "import/Disenio.h"

// Unit-holder (232 characters) and foundation (129 characters) import lines in the default
// layouts, for tests and benchmarks.
class LineaPrueba {
public:
    // A valid unit holder of fund 1: type 96, the DNI given, an address in the Capital Federal,
    // 100 units valued 1500.
    static LineaPrueba cuotapartista(qint64 dni = 12345678);
    // A valid foundation authority: type 96, the DNI given, title 1, permanent, from 01/03/2020
    // for 24 months to 01/03/2022.
    static LineaPrueba fundacion(qint64 dni = 12345678);

    // Field `numero` (from 1) as given, padded with blanks or cut to its width.
    LineaPrueba& con(int numero, const QString& texto);
    QString texto() const;
    // The positions of the default layout these lines follow.
    Posiciones posiciones() const;

private:
    explicit LineaPrueba(QVector<int> anchos);
    QVector<int> anchos_;
    QStringList campos_;
};
