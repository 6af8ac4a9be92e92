/*
 * Sets the SQLite page cache of one connection for the object's lifetime and restores the earlier
 * setting when the object is destroyed. A negative cache_size means a size in kibibytes rather
 * than pages, so the constructor and cambio negate their argument; the remembered value is
 * restored exactly as it was read.
 */
#include "db/CachePaginas.h"

#include <QString>

#include "db/Database.h"
#include "db/DbError.h"

namespace db {

CachePaginas::CachePaginas(Database& base, qint64 kilobytes) : base_(base) {
    anterior_ = base_.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    base_.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-kilobytes));
}

// Leaves anterior_ alone, so the destructor still restores the size from before construction.
void CachePaginas::cambio(qint64 kilobytes) {
    base_.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-kilobytes));
}

CachePaginas::~CachePaginas() {
    // Destructors must not throw, so a failed restore is swallowed.
    try {
        base_.execute(QStringLiteral("PRAGMA cache_size = %1").arg(anterior_));
    } catch (const DbError&) {
        // The run's outcome stands; only the cache stays larger.
    }
}

}  // namespace db
