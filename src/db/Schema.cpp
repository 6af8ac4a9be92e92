/*
 * Describes every table of the declaration database as data and turns those descriptions into SQL
 * statements. Each table function uses the chained Columns builder, so the order of the calls is
 * the column order. buildSchema gathers the tables in creation order, and declarationSchema builds
 * that list once and keeps it. tableDef looks a table up by name. creoTabla runs the CREATE TABLE
 * statement and then one CREATE INDEX per index, in the AsCreated form.
 */
#include "db/Schema.h"

#include <initializer_list>
#include <stdexcept>

#include "db/Database.h"

namespace db {

namespace {

// Builds a column list in the order the calls are made.
class Columns {
public:
    // Each call appends one column per listed name, in list order. Numeric columns get size 0,
    // which columnTypeSql ignores for them.
    Columns& doubles(std::initializer_list<const char*> names) { return add(names, ColumnType::Double, 0); }
    Columns& longs(std::initializer_list<const char*> names) { return add(names, ColumnType::Long, 0); }
    Columns& texts(int size, std::initializer_list<const char*> names) { return add(names, ColumnType::Text, size); }
    // doubles appends exactly one column here, so back() is that new column and only it gets
    // DEFAULT 0.
    Columns& doubleZero(const char* name) {
        doubles({name});
        columns_.back().defaultZero = true;
        return *this;
    }
    // Names are added one at a time so that back() is each new column; passing the whole list to
    // texts at once would mark only the last name.
    Columns& textNotEmpty(int size, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            texts(size, {name});
            columns_.back().rejectsEmptyText = true;
        }
        return *this;
    }
    // Marks the last column added as required.
    Columns& required() {
        // Acts on the column added just before, so it must follow at least one add on this
        // builder.
        columns_.back().required = true;
        return *this;
    }
    // Lets a builder chain be passed wherever table() expects a column vector; the caller receives
    // a copy of the list.
    operator std::vector<ColumnDef>() const { return columns_; }

private:
    Columns& add(std::initializer_list<const char*> names, ColumnType type, int size) {
        for (const char* name : names) {
            ColumnDef column;
            column.name = QString::fromLatin1(name);
            column.type = type;
            column.size = size;
            columns_.push_back(column);
        }
        return *this;
    }
    std::vector<ColumnDef> columns_;
};

// The where text is left empty, so the index covers every row.
IndexDef index(const char* name, QStringList columns, IndexRole role) {
    return IndexDef{QString::fromLatin1(name), std::move(columns), role, QString()};
}

// The leading columns of most indexes below; personIndexes and Fondo append their own columns to
// it with QStringList's +.
const QStringList kPeriod{QStringLiteral("CUIT"), QStringLiteral("PeriodoInformado")};

// For example, Cabecera gets Periodo plus SinPeriodo, which the engine names Cabecera_SinPeriodo.
// SinPeriodo is a Speed index, so it is always plain and written with IF NOT EXISTS.
TableDef table(const char* name, std::vector<ColumnDef> columns, std::vector<IndexDef> indexes = {},
               bool purgedWithoutPeriod = false) {
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    t.purgedWithoutPeriod = purgedWithoutPeriod;
    // Holds only the rows the start-up purge removes (normally none), so the purge reads no table.
    if (purgedWithoutPeriod)
        t.indexes.push_back(IndexDef{QStringLiteral("SinPeriodo"), {QStringLiteral("PeriodoInformado")},
                                     IndexRole::Speed, QStringLiteral("PeriodoInformado IS NULL")});
    return t;
}

// Rows of informed persons are numbered by Edit and searched by document.
std::vector<IndexDef> personIndexes() {
    // Valor is Rebuilt, so (CUIT, PeriodoInformado, Edit) must be unique only when the file is
    // created. Documento is always plain.
    return {index("Valor", kPeriod + QStringList{"Edit"}, IndexRole::Rebuilt),
            index("Documento", kPeriod + QStringList{"CodigoDocumento", "NumeroDocumento"}, IndexRole::Speed)};
}

// The amount columns shared by the staging and copying tables, in their order there.
Columns& stagingAmounts(Columns& c) {
    // Returns the same builder so the caller can keep chaining after the shared amounts.
    return c.doubles({"CantidadAcciones", "PorcentajeParticipacion", "ValorNominal", "Valuacion", "SaldoAcreedores",
                      "Edit", "NroFondo", "CuotaParte", "DenominacionCargo", "CaracterAutoridad", "FechaInicio",
                      "TerminoMandato", "FechaCese", "PatrimonioNeto", "PNActividadExenta", "TotalesAnuales",
                      "TAActividadExenta"});
}

// CUIT and PeriodoInformado default to 0. The table is purged of rows without a period at every
// start.
TableDef cabecera() {
    return table("Cabecera",
                 Columns()
                     .doubleZero("CUIT")
                     .doubleZero("PeriodoInformado")
                     .texts(2, {"Secuencia"})
                     .texts(200, {"Denominacion"})
                     .texts(1, {"MarcaSociedad"})
                     .doubles({"PatrimonioNeto"})
                     .texts(8, {"FechaGeneracion"})
                     .texts(2, {"TipoInforme"})
                     .texts(50, {"LugaryFecha", "ApyNFirma"})
                     .texts(30, {"CaracterFirma"})
                     .doubles({"Dependencia"}),
                 {index("Periodo", kPeriod, IndexRole::Speed)}, true);
}

TableDef datosGlobal() {
    return table("DatosGlobal",
                 Columns().doubles({"CUIT", "PeriodoInformado", "CantidadAcciones", "PorcentajeParticipacion",
                                    "ValorNominal", "Valuacion", "SaldoAcreedores"}),
                 {index("Periodo", kPeriod, IndexRole::Speed)}, true);
}

TableDef dimporta() {
    // A named builder is used because stagingAmounts takes a non-const reference, which a
    // temporary Columns() cannot bind to.
    Columns c;
    c.doubleZero("CUIT")
        .doubles({"Periodoinformado"})
        .texts(1, {"TipoPersona"})
        .doubles({"Caracter", "Entidad"})
        .texts(60, {"ApellidoyNombre"})
        .texts(30, {"Calle"})
        .texts(6, {"Numero"})
        .texts(5, {"Piso", "Depto", "Sector", "Torre", "Manzana"})
        .texts(10, {"CodPost"})
        .doubles({"Provincia"})
        .texts(25, {"Localidad"})
        .doubles({"CodigoDocumento", "NumeroDocumento"})
        .texts(35, {"Pais"})
        .texts(8, {"FechaVtoMandato"});
    // The shared amounts come after FechaVtoMandato, and TipoInforme ends the row. The table has
    // no indexes and is not purged.
    stagingAmounts(c).texts(2, {"TipoInforme"});
    return table("Dimporta", c);
}

// Numero refuses the empty text but still accepts NULL. Edit is a Long column, so it is written as
// INTEGER.
TableDef directores() {
    return table("Directores",
                 Columns()
                     .doubleZero("CUIT")
                     .doubles({"Periodoinformado"})
                     .texts(60, {"ApellidoyNombre"})
                     .texts(30, {"Calle"})
                     .textNotEmpty(6, {"Numero"})
                     .texts(5, {"Piso", "Depto", "Sector", "Torre", "Manzana"})
                     .texts(10, {"CodPost"})
                     .doubles({"Provincia"})
                     .texts(25, {"Localidad"})
                     .doubles({"CodigoDocumento", "NumeroDocumento"})
                     .texts(35, {"Pais"})
                     .doubles({"CodigoCaracter", "FechaVtoMandato"})
                     .longs({"Edit"}),
                 personIndexes(), true);
}

// The same shape as tmpImportacion, but without the empty-text checks.
TableDef disenioImportacion() {
    return table("DisenioImportacion", Columns()
                                           .texts(1, {"Tipo"})
                                           .doubles({"Orden"})
                                           .texts(50, {"Descripcion"})
                                           .longs({"Desde", "Hasta"})
                                           .texts(50, {"TipoDatos", "Longitud", "Formato"}));
}

// Buscar is Rebuilt, so the fund Numero is unique per CUIT and period only when the file is
// created.
TableDef fondo() {
    return table("Fondo",
                 Columns().doubleZero("CUIT").doubleZero("PeriodoInformado").texts(50, {"Nombre"}).doubles({"Numero"}),
                 {index("Buscar", kPeriod + QStringList{"Numero"}, IndexRole::Rebuilt)}, true);
}

// NroFondo comes before Edit in Valor, so at creation Edit needs to be unique only within one fund
// of a CUIT and period.
TableDef fonInvTitulares() {
    return table("FonInvTitulares",
                 Columns()
                     .doubleZero("CUIT")
                     .doubles({"Periodoinformado", "NroFondo", "CodigoDocumento", "NumeroDocumento"})
                     .texts(35, {"Pais"})
                     .texts(200, {"ApellidoyNombre"})
                     .texts(80, {"Calle"})
                     .texts(6, {"Numero", "Piso", "Depto", "Sector", "Torre", "Manzana"})
                     .texts(10, {"CodPost"})
                     .doubles({"Provincia"})
                     .texts(42, {"Localidad"})
                     .doubles({"CuotaParte", "ValorNominal"})
                     .longs({"Edit"}),
                 {index("Valor", kPeriod + QStringList{"NroFondo", "Edit"}, IndexRole::Rebuilt),
                  index("Documento", kPeriod + QStringList{"NroFondo", "CodigoDocumento", "NumeroDocumento"},
                        IndexRole::Speed)},
                 true);
}

TableDef fundaciones() {
    return table("Fundaciones",
                 Columns()
                     .doubleZero("CUIT")
                     .doubles({"Periodoinformado", "codigoDocumento", "NumeroDocumento"})
                     .texts(35, {"Pais"})
                     .texts(200, {"ApellidoyNombre"})
                     .doubles({"DenominacionCargo", "CaracterAutoridad", "FechaInicio", "TerminoMandato", "FechaCese",
                               "PatrimonioNeto", "PNActividadExenta", "TotalesAnuales", "TAActividadExenta"}),
                 {index("Periodo", kPeriod, IndexRole::Speed)}, true);
}

// Unlike most person tables, it has no DEFAULT 0 on CUIT, no indexes and no purge.
TableDef globales() {
    return table("Globales", Columns()
                                 .doubles({"CUIT", "Periodoinformado"})
                                 .texts(2, {"Secuencia"})
                                 .texts(200, {"ApellidoyNombre"})
                                 .texts(80, {"Calle"})
                                 .textNotEmpty(6, {"Numero"})
                                 .texts(6, {"Piso", "Depto", "Sector", "Torre", "Manzana"})
                                 .texts(10, {"CodPost"})
                                 .doubles({"Provincia"})
                                 .texts(42, {"Localidad"})
                                 .doubles({"CodigoDocumento", "NumeroDocumento"})
                                 .texts(35, {"Pais"})
                                 .doubles({"CantidadAcciones", "PorcentajeParticipacion", "ValorNominal", "Valuacion",
                                           "SaldoAcreedores", "CodigoCaracter", "TipoEntidad", "NroFondo",
                                           "CuotaParte", "FechaVtoMandato", "DenominacionCargo", "CaracterAutoridad",
                                           "FechaInicio", "TerminoMandato", "FechaCese", "PatrimonioNeto",
                                           "PNActividadExenta", "TotalesAnuales", "TAActividadExenta"})
                                 .texts(2, {"TipoInforme"}));
}

// A primary key's columns are required, as the original engine enforces.
TableDef informantes() {
    // The CUIT column is written as NOT NULL DEFAULT 0, in that order because columnSql appends
    // required before defaultZero. Its Key index stays unique in both index forms.
    return table("Informantes", Columns().doubleZero("CUIT").required().texts(200, {"APYN_INF"}),
                 {index("PrimaryKey", {"CUIT"}, IndexRole::Key)});
}

TableDef tblErrores() {
    // Both columns of the two-column key are NOT NULL, so the same Linea may repeat only with
    // different Detalle texts.
    return table("TblErrores", Columns().doubleZero("Linea").required().texts(100, {"Detalle"}).required(),
                 {index("PrimaryKey", {"Linea", "Detalle"}, IndexRole::Key)});
}

TableDef temporal() {
    Columns c;
    // Uses a named builder for the same reason as Dimporta. This wider staging row ends with the
    // header fields of Cabecera and with CodigoCaracter.
    c.doubleZero("CUIT")
        .doubles({"Periodoinformado"})
        .texts(2, {"Secuencia"})
        .texts(1, {"TipoPersona"})
        .doubles({"Caracter", "Entidad"})
        .texts(200, {"ApellidoyNombre"})
        .texts(80, {"Calle"})
        .texts(6, {"Numero", "Piso", "Depto", "Sector", "Torre", "Manzana"})
        .texts(10, {"CodPost"})
        .doubles({"Provincia"})
        .texts(42, {"Localidad"})
        .doubles({"CodigoDocumento", "NumeroDocumento"})
        .texts(35, {"Pais"})
        .texts(8, {"FechaVtoMandato"});
    stagingAmounts(c)
        .texts(2, {"TipoInforme"})
        .texts(50, {"Nombre"})
        .texts(200, {"Denominacion"})
        .texts(1, {"MarcaSociedad"})
        .texts(8, {"FechaGeneracion"})
        .texts(50, {"LugaryFecha", "ApyNFirma"})
        .texts(30, {"CaracterFirma"})
        .doubles({"Dependencia", "CodigoCaracter"});
    return table("Temporal", c);
}

TableDef titulares() {
    return table("Titulares",
                 Columns()
                     .doubleZero("CUIT")
                     .doubles({"Periodoinformado"})
                     .texts(1, {"TipoPersona"})
                     .doubles({"Caracter", "Entidad"})
                     .texts(200, {"ApellidoyNombre"})
                     .texts(80, {"Calle"})
                     .texts(6, {"Numero", "Piso", "Depto", "Sector", "Torre", "Manzana"})
                     .texts(10, {"CodPost"})
                     .doubles({"Provincia"})
                     .texts(42, {"Localidad"})
                     .doubles({"CodigoDocumento", "NumeroDocumento"})
                     .texts(35, {"Pais"})
                     .doubles({"CantidadAcciones", "PorcentajeParticipacion", "ValorNominal", "Valuacion",
                               "SaldoAcreedores", "Edit"}),
                 personIndexes(), true);
}

// Every text column refuses the empty text, while Orden, Desde and Hasta accept anything numeric
// or NULL.
TableDef tmpImportacion() {
    return table("tmpImportacion", Columns()
                                       .textNotEmpty(1, {"Tipo"})
                                       .doubles({"Orden"})
                                       .textNotEmpty(50, {"Descripcion"})
                                       .longs({"Desde", "Hasta"})
                                       .textNotEmpty(50, {"TipoDatos", "Longitud", "Formato"}));
}

TableDef verDbExe() { return table("verDB_EXE", Columns().texts(7, {"version"})); }

// Created and dropped by the printout of a reference table, never with the file.
TableDef tmpListado() {
    TableDef t = table("tmpListado", Columns().texts(3, {"Linea"}).texts(255, {"Detalle"}));
    // It is still listed in the schema, so tableDef and creoTabla by name can find it when the
    // printout needs it.
    t.createdWithDatabase = false;
    return t;
}

// The list order is the creation order reported by declarationSchema.
std::vector<TableDef> buildSchema() {
    return {cabecera(),   datosGlobal(), dimporta(),   directores(), disenioImportacion(),
            fondo(),      fonInvTitulares(), fundaciones(), globales(),  informantes(),
            tblErrores(), temporal(),    titulares(),  tmpImportacion(), verDbExe(),
            tmpListado()};
}

// Quoted names joined with ", ", as the column list of CREATE INDEX needs.
QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) quoted << Database::quoted(name);
    return quoted.join(QStringLiteral(", "));
}

// The parts are appended in a fixed order: quoted name, type, NOT NULL, DEFAULT 0, then a CHECK
// that compares the column with the empty text.
QString columnSql(const ColumnDef& column) {
    QString sql = Database::quoted(column.name) + ' ' + columnTypeSql(column);
    if (column.required) sql += QStringLiteral(" NOT NULL");
    if (column.defaultZero) sql += QStringLiteral(" DEFAULT 0");
    if (column.rejectsEmptyText) sql += QStringLiteral(" CHECK (%1 <> '')").arg(Database::quoted(column.name));
    return sql;
}

}  // namespace

const std::vector<TableDef>& declarationSchema() {
    // A function-local static is built on first use, and C++ makes that initialisation run once
    // even across threads. The returned reference stays valid for the life of the program.
    static const std::vector<TableDef> schema = buildSchema();
    return schema;
}

const TableDef& tableDef(const QString& name) {
    // Linear search that stops at the first match. "cabecera" finds Cabecera.
    for (const TableDef& t : declarationSchema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw std::invalid_argument("unknown table " + name.toStdString());
}

TableDef withTextSize(TableDef table, const QStringList& columns, int size) {
    // The table is taken by value, so the caller's copy is untouched. Only Text columns change,
    // and listed names that match no column are ignored.
    for (ColumnDef& column : table.columns)
        if (column.type == ColumnType::Text && columns.contains(column.name, Qt::CaseInsensitive)) column.size = size;
    return table;
}

// For example, ("Titulares", "Valor") gives "Titulares_Valor".
QString sqlIndexName(const QString& table, const QString& index) { return table + '_' + index; }

// Text columns carry their size, so size 6 gives TEXT(6). A value outside the three enumerators
// yields an empty text.
QString columnTypeSql(const ColumnDef& column) {
    switch (column.type) {
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Text:
        return QStringLiteral("TEXT(%1)").arg(column.size);
    }
    return {};
}

QString createTableSql(const TableDef& table) {
    QStringList definitions;
    for (const ColumnDef& column : table.columns) definitions << columnSql(column);
    // The column definitions keep the declared order, joined with ", ".
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoted(table.name), definitions.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDef& table, const IndexDef& index, IndexForm form) {
    // Speed indexes are never unique and always carry IF NOT EXISTS. Key indexes are always
    // unique. Rebuilt indexes are unique only in the AsCreated form, so Titulares' Valor in the
    // Plain form becomes CREATE INDEX on Titulares_Valor over CUIT, PeriodoInformado and Edit.
    const bool speed = index.role == IndexRole::Speed;
    const bool unique = !speed && (index.role == IndexRole::Key || form == IndexForm::AsCreated);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)%6")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), speed ? QStringLiteral("IF NOT EXISTS ") : QString(),
             Database::quoted(sqlIndexName(table.name, index.name)), Database::quoted(table.name),
             quotedList(index.columns), index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where);
}

void creoTabla(Database& database, const TableDef& table) {
    // The table must exist before its indexes, since each CREATE INDEX names it.
    database.execute(createTableSql(table));
    for (const IndexDef& index : table.indexes) database.execute(createIndexSql(table, index, IndexForm::AsCreated));
}

// An unknown name throws from tableDef before any statement runs.
void creoTabla(Database& database, const QString& name) { creoTabla(database, tableDef(name)); }

}  // namespace db
