#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>
#include <memory>

namespace reports {

// Reads the rows of a report one after another, in the listing's order.
class LectorFilas {
public:
    virtual ~LectorFilas() = default;
    // The next row: the key that finds it again and its cells joined as TextoDeFila joins them.
    // False after the last row. Throws db::DbError when the rows cannot be read.
    virtual bool siguiente(qint64& clave, QString& texto) = 0;
};

// Where the rows of a report come from. A report keeps none of them: it reads them again
// whenever a page needs them, so its memory does not grow with the rows.
class OrigenFilas {
public:
    virtual ~OrigenFilas() = default;
    // The rows from the one with key `desde` on; kDesdeElPrincipio reads them all.
    static constexpr qint64 kDesdeElPrincipio = std::numeric_limits<qint64>::min();
    virtual std::unique_ptr<LectorFilas> leo(qint64 desde) const = 0;
};

}  // namespace reports
