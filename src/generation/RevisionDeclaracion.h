#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "db/Provincias.h"
#include "entry/ListasReferencia.h"

namespace db {
class Database;
}

// One report of everything that keeps a declaration from being presented, before generating it.
namespace generation {

struct Hallazgo {
    QString tabla;    // as the menu names it ("Titulares", ... "Fundaciones"), or "Declaración"
    QString fila;     // the row's Edit, the fund's number, the document, or the row's place
    QString nombre;   // the person's or the fund's name
    QString detalle;  // the message of the check or of the entry screen

    bool operator==(const Hallazgo& o) const {
        return tabla == o.tabla && fila == o.fila && nombre == o.nombre && detalle == o.detalle;
    }
};

// What the check needs of the open declaration.
struct DeclaracionARevisar {
    double cuit = 0;
    double periodo = 0;
    int tipo = 1;  // 1 or 3
    QString marcaSociedad;
    QChar separadorDecimal = '.';
    QDate hoy;
};

// The reference data rows are judged by, as the entry screens load it.
struct ReferenciasRevision {
    Provincias provincias;
    CodigosListas listas;

    // A failure of the database is thrown (db::DbError).
    static ReferenciasRevision cargar(db::Database& referencia);
};

// Called with each finding as soon as it is known.
using AlHallar = std::function<void(const Hallazgo&)>;

// Every pre-generation check that fails (the declaration's own first, from the aggregate the
// generation reads; values below zero and funds that do not match named by their rows), every
// stored row that its entry screen would refuse, with the screens' messages (codes a list does not
// offer, documents repeated within the table, per fund for unit holders, a CUIT whose check digit
// fails, dates before the minimum), and every row whose record the writer would refuse (a text or
// a number too wide in a numeric field), in table order and then in order of entry. Each table
// is read once; nothing is written and nothing is kept: each finding goes to `alHallar`.
void RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias, const DeclaracionARevisar& d,
                       const AlHallar& alHallar);
// The same findings gathered.
std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias,
                                        const DeclaracionARevisar& d);

}  // namespace generation
