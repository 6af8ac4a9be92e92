/*
 * Builds the comparison listing's data from the differences that ComparoConPresentacion hands
 * over. Listado opens a new report database with its three tables and holds one transaction over
 * it. Each difference is inserted as it arrives and tallied in a CuentaTabla for its table.
 * termino then writes the tallies and the header totals and commits, so the rows are committed
 * only when the whole comparison finishes.
 */
#include "generation/ComparacionReporte.h"

#include <QList>
#include <QStringList>

#include "db/Database.h"
#include "generation/Comparacion.h"
#include "reports/Consultas.h"

namespace generation {

namespace {

db::Database baseListado(AppContext& ctx) {
    db::Database reportes = reports::CreoBaseReportes(ctx.AppFolder);
    reportes.execute(QStringLiteral("CREATE TABLE tblComparacion (Tabla TEXT(20), Documento TEXT(30), Nombre TEXT(200), "
                                    "Diferencia TEXT(255))"));
    reportes.execute(QStringLiteral("CREATE TABLE tblComparacionTablas (Tabla TEXT(20), Agregados FLOAT, Quitados FLOAT, "
                                    "Modificados FLOAT)"));
    reportes.execute(
        QStringLiteral("CREATE TABLE tblComparacionTotales (Concepto TEXT(60), Presentado TEXT(30), Ahora TEXT(30))"));
    return reportes;
}

// How many rows of one table were added, removed or changed; a row with several fields changed
// counts once.
struct CuentaTabla {
    QString tabla;
    qint64 agregados = 0;
    qint64 quitados = 0;
    qint64 modificados = 0;
    // Starts at -1 so the first change of a table always counts. Consecutive Cambio entries with
    // the same par count as one row: pars 4, 4, 5 give modificados 2.
    qint64 ultimoPar = -1;

    void cuento(const Diferencia& d) {
        switch (d.clase) {
        case ClaseDiferencia::Agregado:
            ++agregados;
            break;
        case ClaseDiferencia::Quitado:
            ++quitados;
            break;
        case ClaseDiferencia::Cambio:
            if (d.par != ultimoPar) ++modificados;
            ultimoPar = d.par;
            break;
        }
    }
};

class Listado {
public:
    explicit Listado(AppContext& ctx)
        : reportes_(baseListado(ctx)),
          tx_(reportes_),
          fila_(reportes_.prepare(QStringLiteral(
              "INSERT INTO tblComparacion (Tabla, Documento, Nombre, Diferencia) VALUES (?1, ?2, ?3, ?4)"))) {}

    void agrego(const Diferencia& d) {
        fila_.reset();
        fila_.bindText(1, d.tabla).bindText(2, d.documento).bindText(3, d.nombre).bindText(4, d.diferencia);
        fila_.run();
        cuentaDe(d.tabla).cuento(d);
    }

    bool termino(const std::vector<TotalComparado>& totales) {
        db::Statement tabla = reportes_.prepare(QStringLiteral(
            "INSERT INTO tblComparacionTablas (Tabla, Agregados, Quitados, Modificados) VALUES (?1, ?2, ?3, ?4)"));
        for (const CuentaTabla& c : tablas_) {
            tabla.reset();
            tabla.bindText(1, c.tabla)
                .bindDouble(2, static_cast<double>(c.agregados))
                .bindDouble(3, static_cast<double>(c.quitados))
                .bindDouble(4, static_cast<double>(c.modificados));
            tabla.run();
        }
        db::Statement total = reportes_.prepare(
            QStringLiteral("INSERT INTO tblComparacionTotales (Concepto, Presentado, Ahora) VALUES (?1, ?2, ?3)"));
        for (const TotalComparado& t : totales) {
            total.reset();
            total.bindText(1, t.descripcion).bindText(2, t.presentado).bindText(3, t.ahora);
            total.run();
        }
        tx_.commit();
        // A table gets a count only through agrego, so this answers whether any difference
        // arrived.
        return !tablas_.empty();
    }

private:
    // The header records come first and last: one count for the table however its rows come.
    CuentaTabla& cuentaDe(const QString& tabla) {
        for (CuentaTabla& c : tablas_)
            if (c.tabla == tabla) return c;
        // Tables are appended in the order of their first difference, and tblComparacionTablas
        // receives them in that order.
        tablas_.push_back({tabla});
        return tablas_.back();
    }

    // Declared before tx_ and fila_, which the constructor builds from it, so this order must
    // stay.
    db::Database reportes_;
    db::Transaction tx_;
    db::Statement fila_;
    std::vector<CuentaTabla> tablas_;
};

}  // namespace

bool PreparoComparacion(AppContext& ctx, const QString& ruta) {
    Listado listado(ctx);
    const std::vector<TotalComparado> totales =
        ComparoConPresentacion(ctx, ruta, [&listado](const Diferencia& d) { listado.agrego(d); }, TipoComparado::DelArchivo);
    return listado.termino(totales);
}

}  // namespace generation
