#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <vector>

class Provincias;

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

// Every pre-generation check that fails (each value below zero named by its row), every stored
// row that its entry screen would refuse, with the screens' messages (documents repeated within
// the table, per fund for unit holders, included), in table order and then in order of entry.
// Each table is read once; nothing is written.
std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const Provincias& provincias, const DeclaracionARevisar& d);

}  // namespace generation
