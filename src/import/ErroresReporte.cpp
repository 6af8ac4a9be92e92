/*
 * Copies the import's error log from the declarations database into tblErrores of a freshly
 * created report database, in listing order, within one transaction.
 */
#include "import/ErroresReporte.h"

#include "db/Database.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"

qint64 PreparoErroresImportacion(AppContext& ctx) {
    db::Database reportes = reports::CreoBaseReportes(ctx.AppFolder);
    // Error: 1 for an error, 0 for a note atop the listing; their sum is the count it shows.
    reportes.execute(QStringLiteral("CREATE TABLE tblErrores (Linea FLOAT, Detalle TEXT(100), Error FLOAT)"));
    db::Statement lectura = ctx.BaseDeclaraciones.prepare(
        QStringLiteral("SELECT Linea, Detalle, rowid > 0 FROM TblErrores ORDER BY Linea, rowid"));
    db::Transaction tx(reportes);
    db::Statement insert =
        reportes.prepare(QStringLiteral("INSERT INTO tblErrores (Linea, Detalle, Error) VALUES (?1, ?2, ?3)"));
    qint64 filas = 0;
    while (lectura.next()) {
        // Reset before each bind, so the one prepared insert serves every row.
        insert.reset();
        insert.bind(1, lectura.value(0)).bind(2, lectura.value(1)).bind(3, lectura.value(2));
        insert.run();
        ++filas;
    }
    tx.commit();
    return filas;
}
