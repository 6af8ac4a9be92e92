/*
 * Reads, writes, deletes and copies declaration headers in `Cabecera` together with the detail
 * rows that belong to them. The first character of a header's `TipoInforme` decides which detail
 * tables it owns: kind "1" owns five tables, kind "3" owns `Fundaciones`, and any other kind owns
 * none. A copy runs in one transaction through a `Copia` object that handles each table the same
 * way: it stages the source rows in `Temporal`, rewrites them there, inserts them back into the
 * same table and then empties `Temporal`. Every statement of a copy passes through the numbered
 * hook first. `FilaActual` works on the list `LeoCabeceras` returns, relying on its sort order.
 */
#include "declarations/Declaraciones.h"

#include <tuple>

#include "db/Database.h"

namespace declarations {

namespace {

// `GraboCabecera` cuts the informant's name to this many characters before storing it in
// `Denominacion`.
constexpr int kLargoDenominacion = 25;

// A null column becomes an empty optional, so it stays distinct from a stored empty string.
std::optional<QString> textoONulo(const db::Statement& fila, int columna) {
    if (fila.isNull(columna)) return std::nullopt;
    return fila.value(columna).toString();
}

// The column indexes follow the SELECT in `LeoCabeceras`: rowid, period, sequence, generation
// date, kind, company mark, net worth.
CabeceraGuardada leoFila(const db::Statement& fila) {
    CabeceraGuardada c;
    c.fila = fila.value(0).toLongLong();
    c.periodo = fila.value(1).toDouble();
    c.secuencia = fila.value(2).toString();
    c.fechaGeneracion = textoONulo(fila, 3);
    c.tipoInforme = fila.value(4).toString();
    c.marcaSociedad = fila.value(5).toString();
    c.patrimonioNeto = fila.value(6).toDouble();
    return c;
}

// The kind is the first character after trimming, so a stored "1 " gives "1" and a blank kind
// gives an empty string, which owns no tables.
QString tipoDe(const CabeceraGuardada& cabecera) { return cabecera.tipoInforme.trimmed().left(1); }

// One table to copy and the columns used on both sides of the copy, both when staging into
// `Temporal` and when writing back.
struct TablaCopiada {
    QString nombre;
    QStringList columnas;
};

// Splits on bare commas, so the literals must not contain spaces; each piece is used as an exact
// column name.
QStringList lista(const char* columnas) {
    return QString::fromLatin1(columnas).split(QLatin1Char(','));
}

// rowid is not in the list, so copied rows receive new row ids instead of clashing with the source
// rows.
const QStringList kColumnasCabecera = lista(
    "CUIT,PeriodoInformado,Secuencia,Denominacion,MarcaSociedad,PatrimonioNeto,FechaGeneracion,TipoInforme,"
    "LugaryFecha,ApyNFirma,CaracterFirma,Dependencia");

// Detail tables a copy carries for each kind, in their copying order, with the columns copied.
QList<TablaCopiada> tablasCopiadas(const QString& tipo) {
    // The list order is also the order in which `CopioDeclaracion` copies the tables and the order
    // in which `EliminoDeclaracion` deletes from them.
    if (tipo == QLatin1String("1"))
        return {{QStringLiteral("Titulares"),
                 lista("CUIT,PeriodoInformado,TipoPersona,Caracter,Entidad,ApellidoyNombre,Calle,Numero,Piso,Depto,"
                       "Sector,Torre,Manzana,CodPost,Provincia,Localidad,CodigoDocumento,NumeroDocumento,Pais,"
                       "CantidadAcciones,PorcentajeParticipacion,ValorNominal,Valuacion,SaldoAcreedores,Edit")},
                {QStringLiteral("DatosGlobal"),
                 lista("CUIT,PeriodoInformado,CantidadAcciones,PorcentajeParticipacion,ValorNominal,Valuacion,"
                       "SaldoAcreedores")},
                {QStringLiteral("Directores"),
                 lista("CUIT,PeriodoInformado,ApellidoyNombre,Calle,Numero,Piso,Depto,Sector,Torre,Manzana,CodPost,"
                       "Provincia,Localidad,CodigoDocumento,NumeroDocumento,Pais,CodigoCaracter,FechaVtoMandato,Edit")},
                {QStringLiteral("Fondo"), lista("CUIT,PeriodoInformado,Nombre,Numero")},
                {QStringLiteral("FonInvTitulares"),
                 lista("CUIT,PeriodoInformado,NroFondo,CodigoDocumento,NumeroDocumento,Pais,ApellidoyNombre,Calle,"
                       "Numero,Piso,Depto,Sector,Torre,Manzana,CodPost,Provincia,Localidad,CuotaParte,ValorNominal,"
                       "Edit")}};
    if (tipo == QLatin1String("3"))
        return {{QStringLiteral("Fundaciones"),
                 lista("CUIT,PeriodoInformado,CodigoDocumento,NumeroDocumento,Pais,ApellidoyNombre,DenominacionCargo,"
                       "CaracterAutoridad,FechaInicio,TerminoMandato,FechaCese,PatrimonioNeto,PNActividadExenta,"
                       "TotalesAnuales,TAActividadExenta")}};
    // Any other kind, for example "2", gets an empty list, so deleting or copying such a
    // declaration touches only its header.
    return {};
}

// The detail tables a declaration of the kind owns.
QStringList tablasDelTipo(const QString& tipo) {
    QStringList nombres;
    for (const TablaCopiada& tabla : tablasCopiadas(tipo)) nombres << tabla.nombre;
    return nombres;
}

// Each name is quoted by the database layer and the names are joined with ", ", ready to be used
// both as an INSERT column list and as a SELECT list.
QString columnasSql(const QStringList& columnas) {
    QStringList citadas;
    for (const QString& c : columnas) citadas << db::Database::quoted(c);
    return citadas.join(QStringLiteral(", "));
}

// Runs the statements of one copy, numbering them for the test hook.
class Copia {
public:
    // Holds references only, so the database, the request and the hook must outlive the `Copia`.
    Copia(db::Database& base, const PedidoCopia& pedido, const AntesDeSentencia& antes)
        : base_(base), pedido_(pedido), antes_(antes) {}

    // Every header of the source CUIT, period and kind is staged. Each staged header is then moved
    // to the destination period as sequence "00" and written back.
    void copioCabecera() {
        lleno(QStringLiteral("Cabecera"), kColumnasCabecera, QStringLiteral(" AND TipoInforme = ?3"),
              {pedido_.cuit, pedido_.periodoOrigen, pedido_.tipoInforme});
        // `changes()` counts the rows the staging INSERT just added, so zero means no header
        // matched and the copy stops before any detail table is touched.
        if (base_.changes() == 0)
            throw db::DbError(0, QStringLiteral("No se encuentra la declaración que se quiere copiar."));
        ejecuto(QStringLiteral("UPDATE Temporal SET PeriodoInformado = ?1, Secuencia = '00'"), {pedido_.periodoDestino});
        // This date reads as 0 through the leading-digit rule of `ReglasCabecera`, so a
        // rectification cannot be added over the copy until it has been generated.
        ejecuto(QStringLiteral("UPDATE Temporal SET FechaGeneracion = '00000000'"));
        ejecuto(QStringLiteral("UPDATE Temporal SET PatrimonioNeto = ?1"), {pedido_.patrimonioNeto});
        vuelco(QStringLiteral("Cabecera"), kColumnasCabecera);
    }

    // Detail tables are filtered only by CUIT and period, because their rows carry no sequence or
    // kind.
    void copioDetalle(const TablaCopiada& tabla) {
        lleno(tabla.nombre, tabla.columnas, QString(), {pedido_.cuit, pedido_.periodoOrigen});
        ejecuto(QStringLiteral("UPDATE Temporal SET PeriodoInformado = ?1"), {pedido_.periodoDestino});
        // Only `Fundaciones` has net worth columns among the copied tables, so only it gets the
        // new amount.
        if (tabla.nombre == QLatin1String("Fundaciones")) pongoPatrimonioEnImportes();
        vuelco(tabla.nombre, tabla.columnas);
    }

    void vacioTemporal() { ejecuto(QStringLiteral("DELETE FROM Temporal")); }

private:
    // The hook sees the number before it is incremented, so numbering starts at 0. If the hook
    // throws, the statement does not run and the commit in `CopioDeclaracion` is never reached.
    void ejecuto(const QString& sql, const QVariantList& valores = {}) {
        if (antes_) antes_(numero_);
        ++numero_;
        base_.run(sql, valores);
    }

    // `%1` appears twice so that the same column list is inserted and selected. `?1` is the CUIT,
    // `?2` the period, and `masCriterio` may add `?3`. Ordering by rowid keeps the source order
    // into `Temporal`.
    void lleno(const QString& tabla, const QStringList& columnas, const QString& masCriterio,
               const QVariantList& valores) {
        ejecuto(QStringLiteral("INSERT INTO Temporal (%1) SELECT %1 FROM %2 WHERE CUIT = ?1 AND PeriodoInformado = ?2%3 "
                               "ORDER BY rowid")
                    .arg(columnasSql(columnas), db::Database::quoted(tabla), masCriterio),
                valores);
    }

    // `Temporal` must have every column of every copied table. Emptying it here lets the next
    // table start from an empty scratch table.
    void vuelco(const QString& tabla, const QStringList& columnas) {
        ejecuto(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM Temporal ORDER BY rowid")
                    .arg(db::Database::quoted(tabla), columnasSql(columnas)));
        vacioTemporal();
    }

    // The new net worth goes on the first row holding amounts, or on the first row when none does.
    void pongoPatrimonioEnImportes() {
        // When no row has a nonzero amount, the first subquery yields NULL and `MIN(rowid)` is
        // used. For rows 1 (all zero) and 2 (`TotalesAnuales` 5), row 2 gets the amount. With no
        // rows at all, nothing is updated.
        ejecuto(QStringLiteral(
                    "UPDATE Temporal SET PatrimonioNeto = ?1 WHERE rowid = COALESCE("
                    "(SELECT rowid FROM Temporal WHERE PatrimonioNeto <> 0 OR PNActividadExenta <> 0 "
                    "OR TotalesAnuales <> 0 OR TAActividadExenta <> 0 ORDER BY rowid LIMIT 1), "
                    "(SELECT MIN(rowid) FROM Temporal))"),
                {pedido_.patrimonioNeto});
    }

    db::Database& base_;
    const PedidoCopia& pedido_;
    const AntesDeSentencia& antes_;
    // Counts the statements run by this `Copia`; it is passed to the hook.
    int numero_ = 0;
};

}  // namespace

// The sort order is period, kind, sequence; `FilaActual` compares in this same order.
QList<CabeceraGuardada> LeoCabeceras(db::Database& base, double cuit) {
    db::Statement consulta = base.prepare(QStringLiteral(
        "SELECT rowid, PeriodoInformado, Secuencia, FechaGeneracion, TipoInforme, MarcaSociedad, PatrimonioNeto "
        "FROM Cabecera WHERE CUIT = ?1 ORDER BY PeriodoInformado, TipoInforme, Secuencia"));
    consulta.bind(1, cuit);
    QList<CabeceraGuardada> cabeceras;
    while (consulta.next()) cabeceras << leoFila(consulta);
    return cabeceras;
}

// `EXISTS` yields 0 or 1, so this is true as soon as one header of the CUIT exists.
bool TieneCabeceras(db::Database& base, double cuit) {
    return base.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Cabecera WHERE CUIT = ?1)"), {cuit}).toInt() != 0;
}

// The eight values bind to `?1`–`?8` in both statements. The signer columns are named in neither
// statement, so an overwrite leaves them as they were.
void GraboCabecera(db::Database& base, double cuit, const QString& nombreInformante,
                   const EscrituraCabecera& escritura) {
    // The header is written as never generated.
    const QVariantList valores{cuit,
                               nombreInformante.left(kLargoDenominacion),
                               escritura.periodo,
                               escritura.secuencia.left(2),
                               escritura.marcaSociedad,
                               escritura.patrimonioNeto,
                               QStringLiteral("0"),
                               escritura.tipoInforme};
    if (!escritura.sobrescribe) {
        base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, Denominacion, PeriodoInformado, Secuencia, MarcaSociedad, "
                                "PatrimonioNeto, FechaGeneracion, TipoInforme) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                 valores);
        return;
    }
    // The stored row id is appended as the ninth value, for `?9`.
    base.run(QStringLiteral("UPDATE Cabecera SET CUIT = ?1, Denominacion = ?2, PeriodoInformado = ?3, Secuencia = ?4, "
                            "MarcaSociedad = ?5, PatrimonioNeto = ?6, FechaGeneracion = ?7, TipoInforme = ?8 "
                            "WHERE rowid = ?9"),
             valores + QVariantList{*escritura.sobrescribe});
}

void EliminoDeclaracion(db::Database& base, double cuit, const CabeceraGuardada& cabecera) {
    // If any delete throws, the commit below is never reached.
    db::Transaction transaccion(base);
    base.run(QStringLiteral("DELETE FROM Cabecera WHERE rowid = ?1"), {cabecera.fila});
    // Detail rows carry no sequence or kind: the whole period of the kind's tables goes.
    for (const QString& tabla : tablasDelTipo(tipoDe(cabecera)))
        base.run(QStringLiteral("DELETE FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2").arg(db::Database::quoted(tabla)),
                 {cuit, cabecera.periodo});
    transaccion.commit();
}

void CopioDeclaracion(db::Database& base, const PedidoCopia& pedido, const AntesDeSentencia& antes) {
    db::Transaction transaccion(base);
    Copia copia(base, pedido, antes);
    // Whatever an earlier failure may have left there must not travel with this copy.
    copia.vacioTemporal();
    // Throws when the source header is missing, before any detail table is staged.
    copia.copioCabecera();
    for (const TablaCopiada& tabla : tablasCopiadas(pedido.tipoInforme)) copia.copioDetalle(tabla);
    transaccion.commit();
}

// Tuples compare field by field, so the first row not below the key is chosen. For example, rows
// (2019,"1","00") and (2020,"1","00") with key (2019,"1","01") give 1. A key above every row gives
// the last index, and an empty list gives -1.
int FilaActual(const QList<CabeceraGuardada>& filas, const ClaveDeclaracion& buscada) {
    const auto clave = [](double periodo, const QString& tipo, const QString& secuencia) {
        return std::make_tuple(periodo, tipo, secuencia);
    };
    const auto objetivo = clave(buscada.periodo, buscada.tipoInforme, buscada.secuencia);
    for (int i = 0; i < filas.size(); ++i)
        if (clave(filas[i].periodo, filas[i].tipoInforme, filas[i].secuencia) >= objetivo) return i;
    return filas.size() - 1;
}

}  // namespace declarations
