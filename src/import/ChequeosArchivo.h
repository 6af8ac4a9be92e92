#pragma once

#include <QtGlobal>
#include <functional>

class RegistroErrores;
class TipoImportacion;
struct DeclaracionImportada;

namespace db {
class Database;
}

// The file-wide checks after the last line, as set queries over the rows this run wrote into the
// kind's final table, those past rowid `frontera` (errors with Linea 0). Documents written more
// than once are DUPLICADO; when the file is still accepted and
// the declaration's rows are not being replaced, documents the declaration already holds are
// YA FUE INGRESADO. A CUIT-family type (beginning with 8) with a number beginning with 5 is never
// reported. `puedenRepetirse` false: no two staged lines share a document, and the grouping is
// skipped. Answers whether the file is still accepted. `sigue` is asked before each query; false
// stops the checks there (the caller knows why).
bool ChequeoDocumentos(db::Database& base, const TipoImportacion& tipo, const DeclaracionImportada& declaracion,
                       qint64 frontera, bool reemplaza, bool puedenRepetirse, bool aceptado, RegistroErrores& errores,
                       const std::function<bool()>& sigue = {});
