/*
 * Fills Titulares and FonInvTitulares with many generated rows, each kind through one prepared
 * INSERT reused row after row inside a single transaction committed at the end.
 */
#include "support/FilasMasivas.h"

#include "db/Database.h"
#include "db/Statement.h"

void LlenoTitulares(db::Database& base, double cuit, double periodo, int filas, double primerDocumento,
                    const std::function<QString(int)>& nombre) {
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral(
        "INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, ApellidoyNombre, Calle, Numero, "
        "CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, "
        "PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores, Edit) "
        "VALUES (?1, ?2, 'F', 0, 0, ?3, 'CORRIENTES', '1234', '1043', 0, 'CABA', 96, ?4, '', 10, 0, 100, 100, 0, ?5)"));
    // Row i gets document primerDocumento + i and Edit i: with primerDocumento 20000000, row 3 has
    // document 20000003. With filas of 0 or less nothing is inserted and an empty transaction
    // commits.
    for (int i = 1; i <= filas; ++i) {
        insert.reset();
        // Without a nombre function the name is "TITULAR i".
        insert.bindAll({cuit, periodo, nombre ? nombre(i) : QStringLiteral("TITULAR %1").arg(i), primerDocumento + i, i});
        insert.run();
    }
    tx.commit();
}

void LlenoCuotapartistas(db::Database& base, double cuit, double periodo, int filas, double primerDocumento,
                         const std::function<double(int)>& fondo) {
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral(
        "INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, CodigoDocumento, NumeroDocumento, Pais, "
        "ApellidoyNombre, Calle, Numero, CodPost, Provincia, Localidad, CuotaParte, ValorNominal, Edit) "
        "VALUES (?1, ?2, ?3, 96, ?4, '', ?5, 'CORRIENTES', '1234', '1043', 0, 'CABA', 10, 100, ?6)"));
    for (int i = 1; i <= filas; ++i) {
        insert.reset();
        // fondo is called for every row with no fallback, so it must be set.
        insert.bindAll({cuit, periodo, fondo(i), primerDocumento + i, QStringLiteral("CUOTAPARTISTA %1").arg(i), i});
        insert.run();
    }
    tx.commit();
}
