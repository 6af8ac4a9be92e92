/*
 * Creates a database file with the password in the old schema and fills it with declaration
 * headers of several kinds and periods and rows in each holder table, all in one transaction.
 * kTables lays out the tables and their unique indexes in order; insertRows then adds a fixed set
 * of rows built from kHeaders and the old_generation constants, so tests can check what a
 * conversion keeps.
 */
#include "support/OldGenerationFixture.h"

#include <QStringList>

#include "db/Database.h"

namespace {

// Statements run in this order, each unique index right after its table, so the rows inserted
// later are already checked against it. Informantes gets no rows; Detalle gets one.
const char* const kTables[] = {
    "CREATE TABLE Cabecera (CUIT DOUBLE DEFAULT 0, PeriodoInformado DOUBLE DEFAULT 0, Denominacion TEXT(200), "
    "MarcaSociedad TEXT(1), PatrimonioNeto DOUBLE, FechaGeneracion TEXT(8), TIPOINFORME TEXT(10), "
    "TIPOPRESENTACION TEXT(1), FECHAANTERIOR TEXT(8))",
    "CREATE TABLE DatosGlobal (CUIT DOUBLE, PeriodoInformado DOUBLE, CantidadAcciones DOUBLE, "
    "PorcentajeParticipacion DOUBLE, ValorNominal DOUBLE, Valuacion DOUBLE, SaldoAcreedores DOUBLE, TIPOINFORME TEXT(10))",
    "CREATE TABLE Dimporta (CUIT DOUBLE DEFAULT 0, Periodoinformado DOUBLE, TipoPersona TEXT(1), Caracter DOUBLE, "
    "Entidad DOUBLE, ApellidoyNombre TEXT(60), Calle TEXT(30), Numero DOUBLE, Piso TEXT(5), Depto TEXT(5), "
    "CodPost TEXT(10), Provincia DOUBLE, Localidad TEXT(25), CODIGODOCUM DOUBLE, NRODOCUM DOUBLE, Pais TEXT(35), "
    "FechaVtoMandato TEXT(8), ACCIONES DOUBLE, PORCENTAJE DOUBLE, ValorNominal DOUBLE, Valuacion DOUBLE, "
    "SaldoAcreedores DOUBLE, Edit DOUBLE, NroFondo DOUBLE, CuotaParte DOUBLE, DENOMCARGO DOUBLE, TIPOCARACTER DOUBLE, "
    "FECHAINIFUNCION DOUBLE, TERMINOMANDA DOUBLE, FECHACESEFUNCION DOUBLE, PatrimonioNeto DOUBLE, "
    "PNACTIVEXENTA DOUBLE, TOTALANUAL DOUBLE, TAACTIVEXENTA DOUBLE, TipoInforme TEXT(2))",
    "CREATE TABLE Directores (CUIT DOUBLE DEFAULT 0, Periodoinformado DOUBLE, ApellidoyNombre TEXT(60), "
    "Calle TEXT(30), Numero DOUBLE, Piso TEXT(5), Depto TEXT(5), CodPost TEXT(10), Provincia DOUBLE, "
    "Localidad TEXT(25), CodigoDocumento DOUBLE, NumeroDocumento DOUBLE, Pais TEXT(35), CodigoCaracter DOUBLE, "
    "FechaVtoMandato DOUBLE, Edit INTEGER, TIPOINFORME TEXT(10))",
    "CREATE TABLE Fondo (CUIT DOUBLE DEFAULT 0, PeriodoInformado DOUBLE DEFAULT 0, Nombre TEXT(50), Numero DOUBLE, "
    "TIPOINFORME TEXT(10))",
    "CREATE TABLE FonInvTitulares (CUIT DOUBLE DEFAULT 0, Periodoinformado DOUBLE, NroFondo DOUBLE, "
    "CodigoDocumento DOUBLE, NumeroDocumento DOUBLE, Pais TEXT(35), ApellidoyNombre TEXT(200), Calle TEXT(80), "
    "Numero DOUBLE, Piso TEXT(6), Depto TEXT(6), CodPost TEXT(10), Provincia DOUBLE, Localidad TEXT(42), "
    "CuotaParte DOUBLE, ValorNominal DOUBLE, Edit INTEGER, TIPOINFORME TEXT(10))",
    "CREATE TABLE Fundaciones (CUIT DOUBLE DEFAULT 0, Periodoinformado DOUBLE, TIPODOCUMENTO DOUBLE, "
    "NumeroDocumento DOUBLE, ApellidoyNombre TEXT(200), DenominacionCargo DOUBLE, CaracterAutoridad DOUBLE, "
    "FechaInicio DOUBLE, TerminoMandato DOUBLE, FechaCese DOUBLE, PatrimonioNeto DOUBLE, PNActividadExenta DOUBLE, "
    "TotalesAnuales DOUBLE, TAActividadExenta DOUBLE, TIPOINFORME TEXT(10))",
    "CREATE TABLE Globales (CUIT DOUBLE, Periodoinformado DOUBLE, ApellidoyNombre TEXT(200), Calle TEXT(80), "
    "Numero DOUBLE, Piso TEXT(6), Depto TEXT(6), CodPost TEXT(10), Provincia DOUBLE, Localidad TEXT(42), "
    "CodigoDocumento DOUBLE, NumeroDocumento DOUBLE, Pais TEXT(35), CantidadAcciones DOUBLE, "
    "PorcentajeParticipacion DOUBLE, ValorNominal DOUBLE, Valuacion DOUBLE, SaldoAcreedores DOUBLE, "
    "CodigoCaracter DOUBLE, TipoEntidad DOUBLE, NroFondo DOUBLE, CuotaParte DOUBLE, FechaVtoMandato DOUBLE, "
    "DenominacionCargo DOUBLE, CaracterAutoridad DOUBLE, FechaInicio DOUBLE, TerminoMandato DOUBLE, FechaCese DOUBLE, "
    "PatrimonioNeto DOUBLE, PNActividadExenta DOUBLE, TotalesAnuales DOUBLE, TAActividadExenta DOUBLE, "
    "TipoInforme TEXT(2))",
    "CREATE TABLE Informantes (CUIT DOUBLE NOT NULL DEFAULT 0, APYN_INF TEXT(200))",
    "CREATE UNIQUE INDEX Informantes_PrimaryKey ON Informantes (CUIT)",
    "CREATE TABLE Titulares (CUIT DOUBLE DEFAULT 0, Periodoinformado DOUBLE, TipoPersona TEXT(1), Caracter DOUBLE, "
    "Entidad DOUBLE, ApellidoyNombre TEXT(200), Calle TEXT(80), Numero DOUBLE, Piso TEXT(6), Depto TEXT(6), "
    "CodPost TEXT(10), Provincia DOUBLE, Localidad TEXT(42), CodigoDocumento DOUBLE, NumeroDocumento DOUBLE, "
    "Pais TEXT(35), CantidadAcciones DOUBLE, PorcentajeParticipacion DOUBLE, ValorNominal DOUBLE, Valuacion DOUBLE, "
    "SaldoAcreedores DOUBLE, Edit DOUBLE, TIPOINFORME TEXT(10))",
    "CREATE UNIQUE INDEX Titulares_Valor ON Titulares (CUIT, Periodoinformado, Edit)",
    "CREATE TABLE Detalle (CUIT DOUBLE, Texto TEXT(50))",
};

// Kind, presentation kind, CUIT, period and name of the old headers; the two headers of 2003
// differ, so a test can tell which one a conversion kept.
struct OldHeader {
    const char* tipoInforme;
    const char* tipoPresentacion;
    double cuit;
    double periodo;
    const char* denominacion;
};

// Five headers share kCuit and span four periods and three kinds; the sixth uses kOtherCuit with
// the same period and kind as the second, so its rows can be told apart by CUIT alone.
const OldHeader kHeaders[] = {
    {"1-PartSoc", "O", old_generation::kCuit, 2003, "ACCIONES 2003"},
    {"2-FondInv", "O", old_generation::kCuit, 2003, "FONDOS 2003"},
    {"2-FondInv", "R", old_generation::kCuit, 2004, "FONDOS 2004"},
    {"3-Funda", "O", old_generation::kCuit, 2005, "FUNDACION 2005"},
    {"1-PartSoc", "R", old_generation::kCuit, 2006, "ACCIONES 2006"},
    {"2-FondInv", "O", old_generation::kOtherCuit, 2003, "OTRO 2003"},
};

// Adds two rows per table with the same CUIT, number and Edit 1: one with period 2003 and one with
// an empty QVariant for the period. Because the periods differ, the pair also fits the unique
// index on Titulares over CUIT, period and Edit. Every row is marked '1-PartSoc', whichever table
// it goes in.
void insertHolders(db::Database& database, const char* table) {
    for (const QVariant& periodo : {QVariant(2003.0), QVariant()})
        database.run(QStringLiteral("INSERT INTO %1 (CUIT, Periodoinformado, Numero, Edit, TIPOINFORME) "
                                    "VALUES (?1, ?2, ?3, 1, '1-PartSoc')")
                         .arg(QLatin1String(table)),
                     {old_generation::kCuit, periodo, old_generation::kNumero});
}

// The numbered parameters ?1 to ?5 take the list values in order. Each header gets the same
// FECHAANTERIOR text.
void insertRows(db::Database& database) {
    for (const OldHeader& h : kHeaders)
        database.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, TIPOINFORME, TIPOPRESENTACION, "
                                    "FECHAANTERIOR, Denominacion) VALUES (?1, ?2, ?3, ?4, '01012000', ?5)"),
                     {h.cuit, h.periodo, QString::fromLatin1(h.tipoInforme), QString::fromLatin1(h.tipoPresentacion),
                      QString::fromLatin1(h.denominacion)});
    // Holder rows are added to three tables, two rows each, through insertHolders.
    for (const char* table : {"Titulares", "Directores", "FonInvTitulares"}) insertHolders(database, table);
    // Globales and Dimporta get one row each, for period 2003.
    for (const char* table : {"Globales", "Dimporta"})
        database.run(QStringLiteral("INSERT INTO %1 (CUIT, Periodoinformado, Numero) VALUES (?1, 2003, ?2)")
                         .arg(QLatin1String(table)),
                     {old_generation::kCuit, old_generation::kNumero});
    // One Fundaciones row for period 2005, matching the foundation header, with its document kind
    // from kTipoDocumentoFundacion.
    database.run(QStringLiteral("INSERT INTO Fundaciones (CUIT, Periodoinformado, TIPODOCUMENTO, NumeroDocumento, "
                                "TIPOINFORME) VALUES (?1, 2005, ?2, 20123456786, '3-Funda')"),
                 {old_generation::kCuit, old_generation::kTipoDocumentoFundacion});
    database.run(QStringLiteral("INSERT INTO Detalle (CUIT, Texto) VALUES (?1, 'viejo')"), {old_generation::kCuit});
}

}  // namespace

// Tables and indexes are created before insertRows, since the inserts need them; the schema and
// rows are committed together at the end.
void writeOldGenerationFile(const QString& path, const QString& password) {
    db::Database database = db::Database::create(path, password);
    db::Transaction transaction(database);
    for (const char* sql : kTables) database.execute(QString::fromLatin1(sql));
    insertRows(database);
    transaction.commit();
}
