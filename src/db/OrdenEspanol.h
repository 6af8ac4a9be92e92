#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// Names sorted as a Spanish reader expects: accents weigh less than letters and Ñ comes after N
// (ÁLVAREZ, ARIAS, NUNEZ, NUÑEZ, NUOVO, ÑANDU, ZAPATA). Every connection knows the collation
// by the name kOrdenEspanol.
namespace db {

inline constexpr char kOrdenEspanol[] = "ESPANOL";

// Negative, zero or positive as `a` sorts before, with or after `b`.
int ComparoEspanol(QStringView a, QStringView b);

// Makes the collation known to a connection.
void RegistroOrdenEspanol(sqlite3* handle);

// One term of an ORDER BY list: the column, quoted, collated the Spanish way when it holds
// names (the indexed code and document columns keep their own order).
QString TerminoOrden(const QString& columna);

}  // namespace db
