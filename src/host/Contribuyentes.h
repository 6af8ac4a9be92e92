#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Database;
}

// The rows of the host's "vesk.mdb": an informant in `contribs` (cuit, descrip, ncontrib) and its
// address in `domicilio`, joined by the host's contributor number.
namespace host {

struct Domicilio {
    QString calle;
    QString numero;
    QString localidad;
    QString codpost;
    std::optional<int> provincia;
};

struct Contribuyente {
    QString cuit;  // as the host wrote it: the program is started with this very text
    QString nombre;
    qint32 numero = 0;  // ncontrib
    std::optional<Domicilio> domicilio;

    // The eleven digits of the CUIT, or a blank when the host's text is no CUIT.
    QString digitos() const;
};

// The informant whose `cuit` is exactly `cuit` (the host is searched for the text as received),
// without its address.
std::optional<Contribuyente> BuscoContribuyente(db::Database& vesk, const QString& cuit);
// Whether the host holds an address for the contributor number.
bool TieneDomicilio(db::Database& vesk, qint32 numero);

// Every informant with its address (the first, if the host holds several), in Spanish order by
// name.
QList<Contribuyente> LeoContribuyentes(db::Database& vesk);
// The informant of `lista` whose CUIT has these eleven digits, however the host wrote it.
std::optional<Contribuyente> ConDigitos(const QList<Contribuyente>& lista, const QString& digitos);

// Writes; several rows belong in the caller's transaction.
// A contributor number no row of either table uses yet.
qint32 NumeroLibre(db::Database& vesk);
void EscriboContribuyente(db::Database& vesk, const QString& cuit, const QString& nombre, qint32 numero);
void EscriboDomicilio(db::Database& vesk, qint32 numero, const Domicilio& domicilio);
// Replaces the name and the address of the contributor number.
void CambioContribuyente(db::Database& vesk, qint32 numero, const QString& nombre, const Domicilio& domicilio);
// Removes the contributor number's rows of both tables.
void BorroContribuyente(db::Database& vesk, qint32 numero);

}  // namespace host
