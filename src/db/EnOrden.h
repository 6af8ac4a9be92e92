#pragma once

namespace db {

class Database;

// Adds to the connection the aggregate en_orden(x): 1 when the values it is given, in the order
// the query visits the rows, are integers each greater than the one before (or there are none),
// else 0. Walking an index with it over rowid tells whether the index's order is also the order
// in which the rows are stored.
void RegistroEnOrden(Database& base);

}  // namespace db
