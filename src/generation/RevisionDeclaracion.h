#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "db/Provincias.h"
#include "entry/ListasReferencia.h"
#include "generation/Resumen.h"
#include "shell/Rechazo.h"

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

// How generation refuses a declaration for a finding: its detail alone for the declaration's own,
// else with its table, row and name and a pointer to the whole list.
Rechazo RechazoDeHallazgo(const Hallazgo& h);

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

struct Seccion;
struct RegistroArmado;

// How far a destination's records go: the records written and their bytes.
struct MarcaRegistros {
    qint64 registros = 0;
    qint64 bytes = 0;
};

// Where the pass hands the records it builds: the presentation writer.
class DestinoRegistros {
public:
    virtual ~DestinoRegistros() = default;
    // Once the rows are counted, before the first record: how many detail records there are.
    virtual void empiezo(qint64 registrosDetalle) = 0;
    // Each row's record in file order; when checking, only those of rows without findings.
    virtual void registro(const Seccion& s, const RegistroArmado& registro) = 0;
    // Where the records stand, and back to there: a section read again takes back its records.
    virtual MarcaRegistros marca() const = 0;
    virtual void vuelvoA(const MarcaRegistros& marca) = 0;
};

// One read of the declaration's rows, section by section in file order. Each row is read once:
// with `alHallar` its checks run on the values its record is built from, and with `destino` the
// record goes there. Answers the rows and sums read, per table (negativo is not filled in).
struct Pasada {
    const ReferenciasRevision* referencias = nullptr;  // needed to check
    AlHallar alHallar;                                 // empty: no check
    DestinoRegistros* destino = nullptr;               // null: no records
    QByteArray clave;                                  // the records' common key; empty: built from d
};
struct Leido {
    ResumenPartSoc partSoc;
    ResumenFundaciones fundaciones;
};
Leido RecorroDeclaracion(db::Database& base, const DeclaracionARevisar& d, const Pasada& pasada);

// Every pre-generation check that fails (the declaration's own first, from the aggregate the
// generation reads; values below zero and funds that do not match named by their rows), every
// stored row that its entry screen would refuse, with the screens' messages (codes a list does not
// offer, documents repeated within the table, per fund for unit holders, a CUIT whose check digit
// fails, dates before the minimum), and every row whose record the writer would refuse (a text or
// a number too wide in a numeric field), in table order and then in order of entry. Each table
// is read once; nothing is written and nothing is kept: each finding goes to `alHallar`. It is
// RecorroDeclaracion without records.
void RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias, const DeclaracionARevisar& d,
                       const AlHallar& alHallar);
// The same findings gathered.
std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias,
                                        const DeclaracionARevisar& d);

}  // namespace generation
