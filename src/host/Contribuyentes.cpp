/*
 * Reads and writes the host's informant rows: `contribs` holds the CUIT text, name and contributor
 * number, and `domicilio` holds addresses keyed by that number. Only LeoContribuyentes fills in
 * the address, joining each number's lowest-rowid address. ConDigitos then matches on extracted
 * digits rather than on the stored text. Each write function runs single statements and leaves the
 * transaction to the caller, and CambioContribuyente and BorroContribuyente each touch both
 * tables.
 */
#include "host/Contribuyentes.h"

#include "db/Database.h"
#include "db/OrdenEspanol.h"
#include "shell/Arranque.h"

namespace host {

namespace {

// Empty text is written as NULL (a null QVariant), so a blank address field is stored as a missing
// value rather than as ''.
QVariant textoONulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// No province is written as NULL, while code 0 is a real value and is written as 0.
QVariant provinciaONula(const std::optional<int>& provincia) { return provincia ? QVariant(*provincia) : QVariant(); }

// Reads five columns starting at `primera`, in the order calle, numero, localidad, codpost,
// provincia, so the caller's SELECT must list them that way. The province stays unset on NULL,
// which keeps NULL apart from code 0.
Domicilio domicilioDeFila(const db::Statement& st, int primera) {
    Domicilio d;
    d.calle = st.text(primera);
    d.numero = st.text(primera + 1);
    d.localidad = st.text(primera + 2);
    d.codpost = st.text(primera + 3);
    if (!st.isNull(primera + 4)) d.provincia = st.value(primera + 4).toInt();
    return d;
}

}  // namespace

QString Contribuyente::digitos() const { return ObtengoCuit(cuit); }

// Matches the stored text exactly, so a CUIT the host wrote with dashes is not found by its bare
// digits; ConDigitos is the lookup that ignores the format. The address is always left unset here.
std::optional<Contribuyente> BuscoContribuyente(db::Database& vesk, const QString& cuit) {
    db::Statement st = vesk.prepare(QStringLiteral("SELECT cuit, descrip, ncontrib FROM contribs WHERE cuit = ?1"));
    st.bind(1, cuit);
    if (!st.next()) return std::nullopt;
    return Contribuyente{st.text(0), st.text(1), st.value(2).toInt(), std::nullopt};
}

// Counts rows, so a number with several addresses still gives true.
bool TieneDomicilio(db::Database& vesk, qint32 numero) {
    return vesk.scalar(QStringLiteral("SELECT count(*) FROM domicilio WHERE ncontrib = ?1"), {numero}).toInt() > 0;
}

QList<Contribuyente> LeoContribuyentes(db::Database& vesk) {
    // The address with the lowest rowid is the one a lookup would find first.
    db::Statement st = vesk.prepare(
        QStringLiteral("SELECT c.cuit, c.descrip, c.ncontrib, d.rowid, d.calle, d.numero, d.localidad, d.codpost, "
                       "d.provincia FROM contribs c LEFT JOIN domicilio d ON d.rowid = "
                       "(SELECT min(rowid) FROM domicilio WHERE ncontrib = c.ncontrib) "
                       "ORDER BY c.descrip COLLATE %1, c.cuit")
            .arg(QLatin1String(db::kOrdenEspanol)));
    QList<Contribuyente> lista;
    while (st.next()) {
        Contribuyente c{st.text(0), st.text(1), st.value(2).toInt(), std::nullopt};
        // Column 3 is the address rowid, which is NULL only when the LEFT JOIN found no address.
        // An address row whose fields are all NULL still yields a Domicilio.
        if (!st.isNull(3)) c.domicilio = domicilioDeFila(st, 4);
        lista << c;
    }
    return lista;
}

// Linear scan that computes each entry's digits. The first match in list order wins, so of two
// rows with the same digits in different formats, the one sorted first by name is returned.
std::optional<Contribuyente> ConDigitos(const QList<Contribuyente>& lista, const QString& digitos) {
    for (const Contribuyente& c : lista)
        if (c.digitos() == digitos) return c;
    return std::nullopt;
}

// With `contribs` up to 7 and an address left at 9, the result is 10; with both tables empty,
// coalesce gives 0 and the result is 1.
qint32 NumeroLibre(db::Database& vesk) {
    // An address left without its informant must not become a new informant's.
    return vesk
               .scalar(QStringLiteral("SELECT max(coalesce((SELECT max(ncontrib) FROM contribs), 0), "
                                      "coalesce((SELECT max(ncontrib) FROM domicilio), 0)) + 1"))
               .toInt();
}

// Inserts the CUIT text as given, with no duplicate check; Informantes::agrego validates and
// formats it before calling.
void EscriboContribuyente(db::Database& vesk, const QString& cuit, const QString& nombre, qint32 numero) {
    vesk.run(QStringLiteral("INSERT INTO contribs (cuit, descrip, ncontrib) VALUES (?1, ?2, ?3)"), {cuit, nombre, numero});
}

void EscriboDomicilio(db::Database& vesk, qint32 numero, const Domicilio& d) {
    vesk.run(QStringLiteral("INSERT INTO domicilio (ncontrib, calle, numero, localidad, codpost, provincia) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
             {numero, textoONulo(d.calle), textoONulo(d.numero), textoONulo(d.localidad), textoONulo(d.codpost),
              provinciaONula(d.provincia)});
}

// Every address row of the number is deleted and exactly one is written, so extra addresses the
// host held are dropped; the CUIT column is not touched.
void CambioContribuyente(db::Database& vesk, qint32 numero, const QString& nombre, const Domicilio& domicilio) {
    vesk.run(QStringLiteral("UPDATE contribs SET descrip = ?1 WHERE ncontrib = ?2"), {nombre, numero});
    vesk.run(QStringLiteral("DELETE FROM domicilio WHERE ncontrib = ?1"), {numero});
    EscriboDomicilio(vesk, numero, domicilio);
}

// Both tables are cleared for the number, so no address row is left without its informant.
void BorroContribuyente(db::Database& vesk, qint32 numero) {
    vesk.run(QStringLiteral("DELETE FROM contribs WHERE ncontrib = ?1"), {numero});
    vesk.run(QStringLiteral("DELETE FROM domicilio WHERE ncontrib = ?1"), {numero});
}

}  // namespace host
