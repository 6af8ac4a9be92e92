/*
 * Checks how the rows of one CUIT and period are walked. For each storage order of Edit values, it
 * checks two things: the enOrden flag from BuscoTramo, and that LeoEnOrden yields the rows in the
 * same order as a plain query sorted by Edit and rowid.
 */
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/Recorrido.h"

using namespace generation;

namespace {

// Collects column 0 of every row, in the order the statement yields them.
QStringList nombres(db::Statement st) {
    QStringList n;
    while (st.next()) n << st.value(0).toString();
    return n;
}

// The rows come in Edit order whichever way they are read; the table is walked in storage
// order only when that is the same order.
TEST(RecorridoTest, StorageOrderIsWalkedOnlyWhenItIsTheOrderOfEntry) {
    struct Caso {
        const char* nombre;
        QVariantList edits;  // in order of storage
        bool enOrden;
    };
    // SQLite sorts a null Edit first, so {1, null, 2} reads back as T1, T0, T2, which is not
    // storage order. A repeated Edit falls back to rowid, so {1, 1, 2} stays in storage order.
    const Caso casos[] = {
        {"no rows", {}, true},
        {"entered in order", {1, 2, 3}, true},
        {"the same Edit twice", {1, 1, 2}, true},
        {"entered out of order", {2, 1, 3}, false},
        {"a row without Edit comes first", {1, QVariant(), 2}, false},
    };
    DeclaracionPrueba d;
    db::Database& base = d.ctx.BaseDeclaraciones;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        d.reinicio();
        for (int i = 0; i < c.edits.size(); ++i) {
            QVariantMap fila = d.titular(QStringLiteral("T%1").arg(i), 0);
            fila.insert(QStringLiteral("Edit"), c.edits[i]);
            d.inserto(QStringLiteral("Titulares"), fila);
            // A 2023 row sits after each 2024 row in storage. The walk and the flag must skip rows
            // of other periods.
            d.inserto(QStringLiteral("Titulares"), d.titular(QStringLiteral("OTRO AÑO"), 1), 2023);
        }
        EXPECT_EQ(BuscoTramo(base, QStringLiteral("Titulares"), QStringLiteral("Valor"), DeclaracionPrueba::kCuit, 2024)
                      .enOrden,
                  c.enOrden);
        db::Statement esperado = base.prepare(QStringLiteral(
            "SELECT ApellidoyNombre FROM Titulares WHERE CUIT = ?1 AND PeriodoInformado = 2024 ORDER BY Edit, rowid"));
        esperado.bind(1, DeclaracionPrueba::kCuit);
        EXPECT_EQ(nombres(LeoEnOrden(base, QStringLiteral("Titulares"), QStringLiteral("Valor"),
                                     QStringLiteral("Edit, rowid"), QStringLiteral("ApellidoyNombre"),
                                     DeclaracionPrueba::kCuit, 2024)),
                  nombres(std::move(esperado)));
    }
}

}  // namespace
