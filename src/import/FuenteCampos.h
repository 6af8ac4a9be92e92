#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include "import/Disenio.h"

// The field texts of one record, as views into its line.
using Campos = QVector<QStringView>;

// Where the field texts of a record come from. The rules of each kind see only the texts, so a
// new source (a spreadsheet's CSV export, say) needs no change to them.
class FuenteCampos {
public:
    virtual ~FuenteCampos() = default;
    // Cuts `linea` into `cantidad` texts; false when the record's shape is wrong, in which case
    // no rule runs for it.
    virtual bool corto(const QString& linea, int cantidad, Campos& campos) const = 0;
};

// Fixed positions: field k is `longitud` characters from `desde`, shorter or empty where the
// line ends before. The shape is right when the line is at least `longitudRegistro` long and the
// cut lengths add up to it.
class CortePorPosiciones : public FuenteCampos {
public:
    CortePorPosiciones(Posiciones posiciones, qint64 longitudRegistro);
    bool corto(const QString& linea, int cantidad, Campos& campos) const override;

private:
    Posiciones posiciones_;
    qint64 longitudRegistro_;
};
