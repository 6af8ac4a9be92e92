#pragma once

#include <QString>
#include <QVector>

#include "db/Statement.h"

namespace db {
class Database;
}

// The error log TblErrores: one row per failed rule, with the line it belongs to (0: the file),
// and atop them the notes on how the file was read, which are no errors: they are the rows
// stored before the first error, at rowids below 1.
class RegistroErrores {
public:
    static constexpr int kLargoDetalle = 100;

    explicit RegistroErrores(db::Database& base);

    // Appends (linea, the first 100 characters of texto) and adds one to the line's counter.
    // The same message twice for one line is kept once (the log's key).
    void GraboError(qint64 linea, const QString& texto, int& contador);
    void GraboError(qint64 linea, const QString& texto);
    // A note on the whole file, listed before every other row (line 0, first).
    static void GraboNotaInicial(db::Database& base, const QString& texto);

    static void vacio(db::Database& base);
    // The errors, the notes aside.
    static qint64 cantidad(db::Database& base);

private:
    db::Statement insert_;
};

struct FilaError {
    qint64 linea = 0;
    QString detalle;
    bool operator==(const FilaError& o) const { return linea == o.linea && detalle == o.detalle; }
};

// The log in the order of its listing: by line, then as written.
QVector<FilaError> LeoErrores(db::Database& base);
