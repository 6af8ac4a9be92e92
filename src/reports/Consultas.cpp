/*
 * Builds the scratch database a consultation's listing reads. It removes and recreates the file,
 * creates Globales with the schema's columns plus every name column, then copies the declaration
 * rows of one CUIT and period into it. While copying, it adds the names of their codes, looked up
 * in the reference database. DefinicionDe supplies the source table, order, columns, listing code
 * and name lookups that drive the copy. PreparoConsulta runs the steps in order: create the
 * database, create the table, copy, close.
 */
#include "reports/Consultas.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "db/OrdenEspanol.h"
#include "db/Schema.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/AppContext.h"
#include "shell/Avance.h"

namespace reports {

namespace {

// Sort key shared by the person consultations: the name, then document type and number.
const QStringList kPersona = {QStringLiteral("ApellidoyNombre"), QStringLiteral("CodigoDocumento"),
                              QStringLiteral("NumeroDocumento")};

// Each column list is written as one space-separated literal, so a double space would yield an
// empty column name.
QStringList columnas(const char* lista) { return QString::fromLatin1(lista).split(' '); }

NombreDeCodigo nombre(const char* columna, const char* nombre, ListaNombres lista) {
    return {QLatin1String(columna), QLatin1String(nombre), lista};
}

// Every consultation of persons shows the province and the document type by name.
const QList<NombreDeCodigo> kNombresPersona = {
    nombre("CodigoDocumento", "NombreDocumento", ListaNombres::TiposDocumento),
    nombre("Provincia", "NombreProvincia", ListaNombres::Provincias)};

// The name columns of the scratch table: ours, after the columns it shares with the other lists.
const QStringList kColumnasNombre = {QStringLiteral("NombreDocumento"), QStringLiteral("NombreProvincia"),
                                     QStringLiteral("NombreCaracter"), QStringLiteral("NombreCargo"),
                                     QStringLiteral("NombreCaracterAutoridad")};

// Builds the ORDER BY list: each name goes through db::TerminoOrden and the terms are joined with
// commas.
QString ordenSql(const QStringList& nombres) {
    QStringList terminos;
    for (const QString& n : nombres) terminos << db::TerminoOrden(n);
    return terminos.join(QStringLiteral(", "));
}

// Each name is quoted as an identifier, so columns and tables are never spliced into the SQL bare.
QString listaSql(const QStringList& nombres) {
    QStringList quoted;
    for (const QString& n : nombres) quoted << db::Database::quoted(n);
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

// The four definitions are function-local statics, built on the first call and returned by
// reference, so callers may keep the reference. Fundaciones breaks out of the switch to the final
// return, and so would any value the switch does not list.
const DefinicionConsulta& DefinicionDe(Consulta consulta) {
    static const DefinicionConsulta titulares{
        QStringLiteral("Titulares"), kPersona,
        columnas("Cuit PeriodoInformado ApellidoyNombre Calle Numero Piso CodPost Depto Sector Torre Manzana Provincia "
                 "Localidad CodigoDocumento NumeroDocumento Pais CantidadAcciones PorcentajeParticipacion ValorNominal "
                 "Valuacion SaldoAcreedores"),
        QStringLiteral("1"), kNombresPersona};
    static const DefinicionConsulta representantes{
        QStringLiteral("Directores"), kPersona,
        columnas("Cuit PeriodoInformado ApellidoyNombre Calle Numero Piso CodPost Depto Sector Torre Manzana Provincia "
                 "Localidad CodigoDocumento NumeroDocumento Pais CodigoCaracter FechaVtoMandato"),
        QStringLiteral("2"),
        kNombresPersona + QList<NombreDeCodigo>{nombre("CodigoCaracter", "NombreCaracter", ListaNombres::CaracteresDirector)}};
    // Funds are ordered by fund number before the person keys.
    static const DefinicionConsulta fondos{
        QStringLiteral("FonInvTitulares"), QStringList{QStringLiteral("NroFondo")} + kPersona,
        columnas("Cuit PeriodoInformado NroFondo CodigoDocumento NumeroDocumento Pais ApellidoyNombre Calle Numero Piso "
                 "Depto Sector Torre Manzana CodPost Provincia Localidad CuotaParte ValorNominal"),
        QStringLiteral("3"), kNombresPersona};
    // Unlike the other three, the foundation authorities show no province name; their lookups are
    // the document type, the post and the authority's character.
    static const DefinicionConsulta fundaciones{
        QStringLiteral("Fundaciones"), kPersona,
        columnas("Cuit PeriodoInformado CodigoDocumento NumeroDocumento Pais ApellidoyNombre DenominacionCargo "
                 "CaracterAutoridad FechaInicio TerminoMandato FechaCese PatrimonioNeto PNActividadExenta "
                 "TotalesAnuales TAActividadExenta"),
        QStringLiteral("10"),
        {nombre("CodigoDocumento", "NombreDocumento", ListaNombres::TiposDocumento),
         nombre("DenominacionCargo", "NombreCargo", ListaNombres::Cargos),
         nombre("CaracterAutoridad", "NombreCaracterAutoridad", ListaNombres::CaracteresAutoridad)}};
    switch (consulta) {
    case Consulta::Titulares:
        return titulares;
    case Consulta::Representantes:
        return representantes;
    case Consulta::Fondos:
        return fondos;
    case Consulta::Fundaciones:
        break;
    }
    return fundaciones;
}

// Compares two booleans, so Fundaciones is offered only for kind "3" and every other consultation
// for any kind but "3". For example, (Titulares, "1") gives false == false, which is true, while
// (Fundaciones, "1") gives true == false, which is false.
bool ConsultaDisponible(Consulta consulta, const QString& tipoInforme) {
    return (consulta == Consulta::Fundaciones) == (tipoInforme == QLatin1String("3"));
}

db::Database CreoBaseReportes(const QString& appFolder) {
    const QString ruta = RutaBaseReportes(appFolder);
    // Only the file name goes into the message, under kFileInUse, when an existing file cannot be
    // deleted.
    if (QFile::exists(ruta) && !QFile::remove(ruta))
        throw db::DbError(db::kFileInUse, QStringLiteral("No se puede borrar el archivo %1.").arg(QFileInfo(ruta).fileName()));
    // std::nullopt: the scratch database has no password.
    db::Database reportes = db::Database::create(ruta, std::nullopt);
    // A scratch file rebuilt for every listing: no journal needed.
    reportes.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
    // Writes are not synced either; a lost file is simply rebuilt on the next listing.
    reportes.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    return reportes;
}

// The schema's definition of Globales is reused, but with empty text accepted in every column so
// that declaration rows holding empty text copy as they are. All five name columns are appended
// whichever consultation runs, and the ones it does not fill stay null.
void CreoGlobales(db::Database& base) {
    db::TableDef globales = db::tableDef(QStringLiteral("Globales"));
    for (db::ColumnDef& c : globales.columns) c.rejectsEmptyText = false;
    for (const QString& nombre : kColumnasNombre) {
        db::ColumnDef c;
        c.name = nombre;
        c.type = db::ColumnType::Text;
        c.size = 255;
        globales.columns.push_back(c);
    }
    db::creoTabla(base, globales);
}

// The authority's character comes from a fixed list rather than the database. For the other lists
// the lambda picks the table and its code and description columns, and the default branch serves
// Cargos.
QHash<qint64, QString> LeoNombres(db::Database& referencia, ListaNombres lista) {
    if (lista == ListaNombres::CaracteresAutoridad)
        return {{1, QStringLiteral("Permanente")}, {2, QStringLiteral("Temporaria")}};
    const auto [tabla, codigo, descripcion] = [lista]() -> std::array<const char*, 3> {
        switch (lista) {
        case ListaNombres::Provincias:
            return {"TblProv", "Codigo", "Nombre"};
        case ListaNombres::TiposDocumento:
            return {"TblTipoDoc", "Codigo", "Detalle"};
        case ListaNombres::CaracteresDirector:
            return {"TblDirector", "Codigo", "Nombre"};
        default:
            return {"TblDenominacionCargo", "CodigoCargo", "DenominacionCargo"};
        }
    }();
    // The identifiers come from the fixed literals above, so they are inserted unquoted.
    db::Statement st = referencia.prepare(QStringLiteral("SELECT %1, %2 FROM %3")
                                              .arg(QLatin1String(codigo), QLatin1String(descripcion), QLatin1String(tabla)));
    QHash<qint64, QString> nombres;
    while (st.next()) nombres.insert(st.value(0).toLongLong(), st.value(1).toString().trimmed());
    return nombres;
}

// The INSERT binds the copied columns at ?1 to ?n and the names after them. In Titulares there are
// 21 columns, so NombreDocumento goes to ?22 and takes its code from position 13
// (CodigoDocumento), and NombreProvincia goes to ?23 from position 11 (Provincia).
qint64 CopioConsulta(db::Database& declaraciones, db::Database& referencia, db::Database& reportes, Consulta consulta,
                     double cuit, double periodo) {
    const DefinicionConsulta& d = DefinicionDe(consulta);
    // Each name is found by the position of its code among the copied columns.
    QStringList destino = d.columnas;
    QList<int> posicionCodigo;
    QList<QHash<qint64, QString>> listas;
    for (const NombreDeCodigo& n : d.nombres) {
        destino << n.nombre;
        posicionCodigo << static_cast<int>(d.columnas.indexOf(n.columna));
        listas << LeoNombres(referencia, n.lista);
    }
    db::Statement lectura = declaraciones.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE CUIT = ?1 AND PeriodoInformado = ?2 ORDER BY %3")
            .arg(listaSql(d.columnas), db::Database::quoted(d.tabla), ordenSql(d.orden)));
    // Both the CUIT and the period are bound as doubles.
    lectura.bind(1, cuit).bind(2, periodo);
    QStringList marcas;
    for (int i = 1; i <= destino.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    // Every insert runs inside this one transaction; only the commit below keeps them, so a stop
    // before it leaves Globales empty.
    db::Transaction transaccion(reportes);
    db::Statement escritura = reportes.prepare(QStringLiteral("INSERT INTO Globales (%1) VALUES (%2)")
                                                   .arg(listaSql(destino), marcas.join(QStringLiteral(", "))));
    qint64 filas = 0;
    const int n = static_cast<int>(d.columnas.size());
    while (lectura.next()) {
        for (int i = 0; i < n; ++i) escritura.bind(i + 1, lectura.value(i));
        for (int j = 0; j < listas.size(); ++j) {
            const QVariant codigo = lectura.value(posicionCodigo.at(j));
            // A null code, or one missing from its list, binds a null name instead of failing the
            // row.
            const auto nombre = codigo.isNull() ? listas.at(j).constEnd() : listas.at(j).constFind(codigo.toLongLong());
            escritura.bind(n + j + 1, nombre == listas.at(j).constEnd() ? QVariant() : QVariant(*nombre));
        }
        escritura.run();
        // Resetting lets the same prepared INSERT take the next row's bindings.
        escritura.reset();
        // Reports the running row count once per row.
        shell::Progreso::paso(QStringLiteral("Copiando filas"), ++filas);
    }
    // Held for the rest of the function, so the commit runs inside its scope.
    const shell::Progreso::SinDetener sinDetener;
    transaccion.commit();
    return filas;
}

// The progress scope covers every step, and its text is the message shown when the person cancels.
// The period is passed as a double, and the database is closed before the listing code is
// returned.
QString PreparoConsulta(AppContext& ctx, Consulta consulta) {
    const shell::Progreso progreso(QStringLiteral("Consulta"), QStringLiteral("Se canceló la consulta."));
    db::Database reportes = CreoBaseReportes(ctx.AppFolder);
    CreoGlobales(reportes);
    CopioConsulta(ctx.BaseDeclaraciones, ctx.BaseReferencia, reportes, consulta, ctx.InformanteCuit,
                  ctx.PeriodoActivo.toDouble());
    reportes.close();
    return DefinicionDe(consulta).codigo;
}

}  // namespace reports
