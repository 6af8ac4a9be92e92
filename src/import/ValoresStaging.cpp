#include "import/ValoresStaging.h"

#include "db/Statement.h"

void ValoresStaging::enlazo(db::Statement& insert) const {
    int posicion = 0;
    for (const auto& valor : valores_) {
        ++posicion;
        if (const double* numero = std::get_if<double>(&valor))
            insert.bindDouble(posicion, *numero);
        else
            insert.bindText(posicion, std::get<QString>(valor));
    }
}
