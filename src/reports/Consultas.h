#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/Database.h"

struct AppContext;

namespace reports {

// The four data consultations of the open declaration.
enum class Consulta { Titulares, Representantes, Fondos, Fundaciones };

// A code of the copied rows shown by its name: `nombre`, a column of our own in Globales,
// receives the name of the code in `columna` (read from the reference database).
enum class ListaNombres { Provincias, TiposDocumento, CaracteresDirector, Cargos, CaracteresAutoridad };
struct NombreDeCodigo {
    QString columna;
    QString nombre;
    ListaNombres lista;
};

struct DefinicionConsulta {
    QString tabla;         // source table in the declaration database
    QStringList orden;     // ascending, names in Spanish order
    QStringList columnas;  // copied into Globales, same name on both sides
    QString codigo;        // listing code of the listing window
    QList<NombreDeCodigo> nombres;
};
const DefinicionConsulta& DefinicionDe(Consulta consulta);

// Whether the consultation belongs to a declaration of that kind ("1", "3"), as the main menu
// offers it: the foundation authorities for kind 3, the other three for kind 1.
bool ConsultaDisponible(Consulta consulta, const QString& tipoInforme);

// Deletes the scratch database when it exists and creates it empty, without password, open
// and without journal (it is rebuilt for every listing). Throws db::DbError when the old file
// cannot be removed or the new one created.
db::Database CreoBaseReportes(const QString& appFolder);

// The listing work table, as the scratch database holds it (Numero may be empty there), with
// the name columns of the consultations after its own.
void CreoGlobales(db::Database& base);

// Name of every code of a reference list ("Permanente"/"Temporaria" for an authority's
// character). Throws db::DbError.
QHash<qint64, QString> LeoNombres(db::Database& referencia, ListaNombres lista);

// Copies the declaration's rows of the consultation into Globales of `reportes`, in the
// consultation's order, in one transaction, with the names of their codes read from
// `referencia`; answers the number of rows. Stopped (shell::Detenido), it leaves Globales as it was.
qint64 CopioConsulta(db::Database& declaraciones, db::Database& referencia, db::Database& reportes, Consulta consulta,
                     double cuit, double periodo);

// Steps 1 to 5 of a consultation: a fresh scratch database holding only this one's rows.
// Answers the listing code to open. Throws db::DbError.
QString PreparoConsulta(AppContext& ctx, Consulta consulta);

}  // namespace reports
