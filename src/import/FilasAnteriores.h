#pragma once

#include <QString>

#include "import/TipoImportacion.h"

namespace db {
class Database;
}

// The declaration's rows a run finds in its kind's table, known by the span of their rowids,
// measured before the run writes a row. Replacing them at the commit then walks that span of the
// table alone: found through the declaration's index, the delete would also step over every row
// the run wrote, a million index entries for a big file.
class FilasAnteriores {
public:
    static FilasAnteriores mido(db::Database& base, const QString& tabla, const DeclaracionImportada& declaracion);
    // Deletes them; nothing to do when the declaration had none.
    void borro(db::Database& base) const;

private:
    QString tabla_;
    DeclaracionImportada declaracion_;
    bool hay_ = false;
    qint64 desde_ = 0;
    qint64 hasta_ = 0;
};
