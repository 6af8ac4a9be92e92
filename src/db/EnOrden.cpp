#include "db/EnOrden.h"

#include <sqlite3.h>

#include <QString>

#include "db/Database.h"
#include "db/DbError.h"

namespace db {

namespace {

struct Estado {
    bool empezado;
    bool roto;
    sqlite3_int64 anterior;
};

void paso(sqlite3_context* contexto, int, sqlite3_value** valores) {
    auto* e = static_cast<Estado*>(sqlite3_aggregate_context(contexto, sizeof(Estado)));
    if (!e || e->roto) return;
    if (sqlite3_value_type(valores[0]) != SQLITE_INTEGER) {
        e->roto = true;
        return;
    }
    const sqlite3_int64 valor = sqlite3_value_int64(valores[0]);
    if (e->empezado && valor <= e->anterior) e->roto = true;
    e->empezado = true;
    e->anterior = valor;
}

void fin(sqlite3_context* contexto) {
    // Zero-filled when the step never ran: no rows are in order.
    auto* e = static_cast<Estado*>(sqlite3_aggregate_context(contexto, 0));
    sqlite3_result_int(contexto, e && e->roto ? 0 : 1);
}

}  // namespace

void RegistroEnOrden(Database& base) {
    const int rc = sqlite3_create_function_v2(base.handle(), "en_orden", 1, SQLITE_UTF8, nullptr, nullptr, &paso,
                                              &fin, nullptr);
    // Busy: a statement of the connection is running, and the function is already there from an
    // earlier call (it is never taken away).
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

}  // namespace db
