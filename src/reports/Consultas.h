#pragma once

#include <QString>
#include <QStringList>

#include "db/Database.h"

struct AppContext;

namespace reports {

// The four data consultations of the open declaration.
enum class Consulta { Titulares, Representantes, Fondos, Fundaciones };

struct DefinicionConsulta {
    QString tabla;         // source table in the declaration database
    QStringList orden;     // ascending
    QStringList columnas;  // copied into Globales, same name on both sides
    QString codigo;        // listing code of the listing window
};
const DefinicionConsulta& DefinicionDe(Consulta consulta);

// Deletes the scratch database when it exists and creates it empty, without password, open
// and without journal (it is rebuilt for every listing). Throws db::DbError when the old file
// cannot be removed or the new one created.
db::Database CreoBaseReportes(const QString& appFolder);

// The listing work table, as the scratch database holds it (Numero may be empty there).
void CreoGlobales(db::Database& base);

// Copies the declaration's rows of the consultation into Globales of `reportes`, in the
// consultation's order, in one transaction; answers the number of rows.
qint64 CopioConsulta(db::Database& declaraciones, db::Database& reportes, Consulta consulta, double cuit,
                     double periodo);

// Steps 1 to 5 of a consultation: a fresh scratch database holding only this one's rows.
// Answers the listing code to open. Throws db::DbError.
QString PreparoConsulta(AppContext& ctx, Consulta consulta);

}  // namespace reports
