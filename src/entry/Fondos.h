#pragma once

#include <QList>
#include <QString>

#include "entry/ModeloGrilla.h"
#include "shell/Rechazo.h"

namespace db {
class Database;
}

// A mutual fund of the declaration (table Fondo).
struct Fondo {
    QString nombre;
    double numero = 0;
};

// The fund list's item: the name padded with blanks to 50 characters and the number in four
// digits ("#0000").
QString ItemFondo(const Fondo& fondo);

// The fund names grid: number and name of the declaration's funds.
DefinicionGrilla GrillaFondos();

// The funds of one declaration (informant CUIT and period) in BaseDeclaraciones.
class Fondos {
public:
    Fondos(db::Database& base, double cuit, double periodo);

    // In stored order.
    QList<Fondo> lista() const;
    // The highest number of the declaration plus 1; 1 when it has no fund.
    double proximoNumero() const;
    // Stores a fund under the next number (the name upper case, as typed) and returns the number.
    double agrego(const QString& nombre);
    // Deletes the stored fund `rowid` (a grid row's key) and every unit holder of its number, in
    // one transaction.
    void elimino(qint64 rowid);

private:
    db::Database& base_;
    double cuit_;
    double periodo_;
};

// A fund needs a name.
ResultadoValidacion ReglaNombreFondo(const QString& nombre);
