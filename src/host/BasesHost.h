#pragma once

#include <QString>
#include <optional>

#include "db/Database.h"

// The host launcher's two databases: "vesk.mdb" (the informants and their addresses) and
// "sistema.mdb" (the CUITs accepted although their check digit fails). The launcher, the
// command line, the start-up and the development tool all reach them through here.
namespace host {

struct LugarHost {
    QString carpeta;  // ends in "/"
    std::optional<QString> clave;

    QString vesk() const { return carpeta + QStringLiteral("vesk.mdb"); }
    QString sistema() const { return carpeta + QStringLiteral("sistema.mdb"); }
};

db::Database AbroVesk(const LugarHost& lugar);
db::Database AbroSistema(const LugarHost& lugar);

// Creates the folder and whichever of the two databases is missing, empty and keyed with the
// place's key; an existing file is left as it is. Each file is built under a scratch name and
// takes its own only when complete, so a failure never leaves a database without its tables.
// Throws db::DbError.
void CreoBasesHost(const LugarHost& lugar);

enum class ListaExcepciones { Cuits, Extranjeras };

// Adds a number to one of the exception lists of "sistema.mdb".
void AgregoExcepcion(db::Database& sistema, ListaExcepciones lista, double cuit);

}  // namespace host
