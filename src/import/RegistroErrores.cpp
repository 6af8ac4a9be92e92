/*
 * Writes and reads the error log TblErrores. Each instance prepares one insert and reuses it for
 * every error of a run. The static helpers add the file notes at rowids of 0 and below, empty the
 * log and count it.
 */
#include "import/RegistroErrores.h"

#include "db/Database.h"

RegistroErrores::RegistroErrores(db::Database& base)
    : insert_(base.prepare(QStringLiteral("INSERT OR IGNORE INTO TblErrores (Linea, Detalle) VALUES (?1, ?2)"))) {}

void RegistroErrores::GraboError(qint64 linea, const QString& texto, int& contador) {
    // The prepared insert is reset before it is bound again, so one statement serves every call.
    insert_.reset();
    insert_.bind(1, static_cast<double>(linea)).bind(2, texto.left(kLargoDetalle));
    insert_.run();
    // The counter goes up even when INSERT OR IGNORE drops a duplicate message.
    ++contador;
}

void RegistroErrores::GraboError(qint64 linea, const QString& texto) {
    int contador = 0;
    GraboError(linea, texto, contador);
}

void RegistroErrores::GraboNotaInicial(db::Database& base, const QString& texto) {
    // The new rowid is one below the smallest: 0 in an empty log or above errors that start at 1,
    // then -1, and so on. Listing by Linea and then rowid puts every note before the line-0
    // errors, with the newest note first.
    base.run(QStringLiteral("INSERT OR IGNORE INTO TblErrores (rowid, Linea, Detalle) "
                            "SELECT COALESCE(MIN(rowid), 1) - 1, 0, ?1 FROM TblErrores"),
             {texto.left(kLargoDetalle)});
}

void RegistroErrores::vacio(db::Database& base) { base.execute(QStringLiteral("DELETE FROM TblErrores")); }

qint64 RegistroErrores::cantidad(db::Database& base) {
    // Notes sit at rowids of 0 and below, so only errors are counted.
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM TblErrores WHERE rowid > 0")).toLongLong();
}

QVector<FilaError> LeoErrores(db::Database& base) {
    db::Statement st = base.prepare(QStringLiteral("SELECT Linea, Detalle FROM TblErrores ORDER BY Linea, rowid"));
    QVector<FilaError> filas;
    while (st.next()) filas.push_back({st.value(0).toLongLong(), st.value(1).toString()});
    return filas;
}
