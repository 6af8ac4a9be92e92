#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// What the pre-generation checks and the generation screens need of a declaration, read in one
// aggregate query per table: the checks and the totals share that read, so the writer's is the
// only other one.
namespace generation {

struct ResumenTabla {
    qint64 filas = 0;
    bool negativo = false;  // a value the checks refuse (see CondicionNegativo)
    QList<double> sumas;    // of the columns asked for, in their order; a null sum is 0
};

// The unit holders grouped by fund number, a null number being a group of its own, and how many
// of those groups have no Fondo row.
struct ResumenFondos {
    qint64 grupos = 0;
    qint64 sinFondo = 0;
};

struct ResumenPartSoc {
    qint64 cabeceras = 0;  // headers of the period, of any kind and sequence
    ResumenTabla titulares;       // sums: CantidadAcciones, ValorNominal, SaldoAcreedores, Valuacion
    ResumenTabla globales;        // the same sums
    ResumenTabla directores;
    ResumenTabla fondos;
    ResumenTabla cuotapartistas;  // sums: CuotaParte, ValorNominal
    ResumenFondos gruposFondo;
};

struct ResumenFundaciones {
    qint64 cabeceras = 0;
    ResumenTabla fundaciones;  // sums: PatrimonioNeto, PNActividadExenta, TotalesAnuales, TAActividadExenta
};

ResumenPartSoc ResumoPartSoc(db::Database& base, double cuit, double periodo);
// The same groups as ResumoPartSoc counts, found by a few seeks in the unit holders' index on the
// fund number (one a fund) instead of a read of every holder.
ResumenFondos ResumoGruposFondo(db::Database& base, double cuit, double periodo);
ResumenFundaciones ResumoFundaciones(db::Database& base, double cuit, double periodo);

// count(*) and the sums of `sumas` over the declaration's rows of the process's table, in storage order.
ResumenTabla ResumoTabla(db::Database& base, const QString& proceso, const QStringList& sumas, double cuit,
                         double periodo);

// The headers of the period, of any kind and sequence.
qint64 CuentoCabeceras(db::Database& base, double cuit, double periodo);
// The columns whose sums the generation screens show, of the process's table, in their order.
const QStringList& SumasDeProceso(const QString& proceso);

// The table a check process reads ("TITULARES" is Titulares, "FONINVTITULARES" FonInvTitulares…).
QString TablaDeProceso(const QString& proceso);

// An SQL condition over a row of the process's table, true when the row holds a value below zero
// in a column the schema does not declare as text, PatrimonioNeto and PNActividadExenta aside.
// Text, null and empty values never compare below zero here.
QString CondicionNegativo(const QString& proceso);
// The columns that condition compares with zero.
QStringList ColumnasNegativo(const QString& proceso);

}  // namespace generation
