#include "db/Migracion.h"

#include <QFileInfo>
#include <functional>
#include <vector>

#include "db/CopyCheck.h"
#include "db/Creacion.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/ScratchFile.h"

namespace {

using Step = std::function<void(db::Database&)>;
using Steps = std::vector<Step>;

enum class Estado { Actual, SinCabeceras, Antigua, Ajena };

// Only the column named exactly "Secuencia" counts, and only its value in the first row. A file
// without headers at all is no declaration database, old or new: nothing to convert.
Estado examino(db::Database& database) {
    if (!database.hasTable(QStringLiteral("Cabecera"))) return Estado::Ajena;
    bool hasSecuencia = false;
    for (const db::ColumnInfo& column : database.columns(QStringLiteral("Cabecera")))
        if (column.name == QLatin1String("Secuencia")) hasSecuencia = true;
    if (!hasSecuencia) return Estado::Antigua;
    // The presentation kind goes with the conversion's last step: a file that still has it was
    // left half converted by an earlier version, whatever its first sequence says.
    if (database.hasColumn(QStringLiteral("Cabecera"), QStringLiteral("TIPOPRESENTACION"))) return Estado::Antigua;
    db::Statement first = database.prepare(QStringLiteral("SELECT Secuencia FROM Cabecera ORDER BY rowid LIMIT 1"));
    if (!first.next()) return Estado::SinCabeceras;
    return first.value(0).toString().isEmpty() ? Estado::Antigua : Estado::Actual;
}

void append(Steps& steps, const Steps& more) { steps.insert(steps.end(), more.begin(), more.end()); }

Step sql(const QString& text) {
    return [text](db::Database& database) { database.execute(text); };
}

Step dropColumn(const QString& table, const QString& column) {
    return [table, column](db::Database& database) { database.dropColumn(table, column); };
}

Step addColumn(const QString& table, const QString& column, const QString& type) {
    return sql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
}

// The blank is the starting value of a column just added; a column that already exists keeps
// its data, so a current file run through the conversion loses nothing.
Step addBlankColumn(const QString& table, const QString& column, const QString& type) {
    return [table, column, type](db::Database& database) {
        database.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
        database.execute(QStringLiteral("UPDATE %1 SET %2 = ' '").arg(table, column));
    };
}

Step createTable(const db::TableDef& table) {
    return [table](db::Database& database) {
        if (database.hasTable(table.name)) return;  // a conversion cut short by an earlier version made it
        db::Transaction transaction(database);
        db::creoTabla(database, table);
        transaction.commit();
    };
}

Steps addColumns(const QString& table, const QStringList& columns, const QString& type) {
    Steps steps;
    for (const QString& column : columns) steps.push_back(addColumn(table, column, type));
    return steps;
}

Steps dropColumns(const QString& table, const QStringList& columns) {
    Steps steps;
    for (const QString& column : columns) steps.push_back(dropColumn(table, column));
    return steps;
}

const QStringList kSectorColumns{QStringLiteral("Sector"), QStringLiteral("Torre"), QStringLiteral("Manzana")};

Steps addBlankSectors(const QString& table) {
    Steps steps;
    for (const QString& column : kSectorColumns) steps.push_back(addBlankColumn(table, column, QStringLiteral("TEXT(5)")));
    return steps;
}

// A house number stored as a whole Double must come back as its digits ("12", not "12.0").
QString digitsOf(const QString& column) {
    return QStringLiteral("CASE WHEN typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER) "
                          "THEN CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE %1 END")
        .arg(column);
}

// Numero becomes Text(6) through the scratch column Nro.
Steps retypeNumero(const QString& table) {
    return {addColumn(table, QStringLiteral("Nro"), QStringLiteral("TEXT(6)")),
            // A Nro already filled is what a conversion cut short by an earlier version saved, the
            // Numero beside it having been emptied since.
            sql(QStringLiteral("UPDATE %1 SET NRO = COALESCE(NRO, %2)").arg(table, digitsOf(QStringLiteral("NUMERO")))),
            dropColumn(table, QStringLiteral("NUMERO")),
            addColumn(table, QStringLiteral("Numero"), QStringLiteral("TEXT(6)")),
            sql(QStringLiteral("UPDATE %1 SET NUMERO = NRO").arg(table)),
            dropColumn(table, QStringLiteral("NRO"))};
}

Steps holderTable(const QString& table) {
    Steps steps{dropColumn(table, QStringLiteral("TIPOINFORME"))};
    append(steps, addBlankSectors(table));
    append(steps, retypeNumero(table));
    return steps;
}

Steps cabeceraColumns() {
    return {addColumn(QStringLiteral("Cabecera"), QStringLiteral("Secuencia"), QStringLiteral("TEXT(2)")),
            addColumn(QStringLiteral("Cabecera"), QStringLiteral("LugaryFecha"), QStringLiteral("TEXT(50)")),
            addColumn(QStringLiteral("Cabecera"), QStringLiteral("ApyNFirma"), QStringLiteral("TEXT(50)")),
            addColumn(QStringLiteral("Cabecera"), QStringLiteral("CaracterFirma"), QStringLiteral("TEXT(30)")),
            addColumn(QStringLiteral("Cabecera"), QStringLiteral("Dependencia"), QStringLiteral("DOUBLE"))};
}

Step setKind(const char* to, const char* from) {
    return sql(QStringLiteral("UPDATE Cabecera SET TIPOINFORME = '%1' WHERE Cabecera.TIPOINFORME = '%2'")
                   .arg(QLatin1String(to), QLatin1String(from)));
}

// Where a period had both a shareholding and a fund header, the fund header goes; `removed`
// counts the headers deleted.
void mergeFundDeclarations(db::Database& database, qint64& removed) {
    QList<QVariantList> periods;
    db::Statement groups = database.prepare(QStringLiteral(
        "SELECT CUIT, PeriodoInformado, Count(*) AS Cantidad FROM Cabecera WHERE TipoInforme <> '3' "
        "GROUP BY CUIT, PeriodoInformado"));
    while (groups.next())
        if (groups.value(2).toLongLong() > 1) periods << QVariantList{groups.value(0), groups.value(1)};
    qint64 merged = 0;
    db::Transaction transaction(database);
    for (const QVariantList& period : periods) {
        database.run(QStringLiteral("DELETE FROM Cabecera WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND TipoInforme = '2'"),
                     period);
        merged += database.changes();
    }
    transaction.commit();
    removed = merged;
}

Steps fundaciones() {
    const QString t = QStringLiteral("Fundaciones");
    return {addColumn(t, QStringLiteral("CodigoDocumento"), QStringLiteral("DOUBLE")),
            addBlankColumn(t, QStringLiteral("Pais"), QStringLiteral("TEXT(35)")),
            sql(QStringLiteral("UPDATE Fundaciones SET CODIGODOCUMENTO = TIPODOCUMENTO")),
            dropColumn(t, QStringLiteral("TIPODOCUMENTO")), dropColumn(t, QStringLiteral("TIPOINFORME"))};
}

Steps globales() {
    const QString t = QStringLiteral("Globales");
    Steps steps{addColumn(t, QStringLiteral("Secuencia"), QStringLiteral("TEXT(2)"))};
    append(steps, addColumns(t, kSectorColumns, QStringLiteral("TEXT(5)")));
    append(steps, retypeNumero(t));
    return steps;
}

Steps dimporta() {
    const QString t = QStringLiteral("Dimporta");
    Steps steps = dropColumns(t, {"CODIGODOCUM", "NRODOCUM", "ACCIONES", "PORCENTAJE", "DENOMCARGO", "TIPOCARACTER",
                                  "FECHAINIFUNCION", "TERMINOMANDA", "FECHACESEFUNCION", "PNACTIVEXENTA", "TOTALANUAL",
                                  "TAACTIVEXENTA"});
    append(steps, addColumns(t,
                             {"CodigoDocumento", "NumeroDocumento", "CantidadAcciones", "PorcentajeParticipacion",
                              "DenominacionCargo", "CaracterAutoridad", "FechaInicio", "TerminoMandato", "FechaCese",
                              "PNActividadExenta", "TotalesAnuales", "TAActividadExenta"},
                             QStringLiteral("DOUBLE")));
    append(steps, addColumns(t, kSectorColumns, QStringLiteral("TEXT(5)")));
    append(steps, retypeNumero(t));
    return steps;
}

Steps newTables() {
    return {createTable(db::tableDef(QStringLiteral("DisenioImportacion"))),
            createTable(db::tableDef(QStringLiteral("TblErrores"))),
            createTable(db::withTextSize(db::tableDef(QStringLiteral("Temporal")), kSectorColumns, 5)),
            createTable(db::tableDef(QStringLiteral("tmpImportacion"))),
            createTable(db::tableDef(QStringLiteral("verDB_EXE")))};
}

Step seed(const QString& referencePath, const QString& password) {
    return [referencePath, password](db::Database& database) {
        // Seeded already by a conversion cut short in an earlier version.
        if (database.scalar(QStringLiteral("SELECT count(*) FROM verDB_EXE")).toLongLong() > 0) return;
        db::Transaction transaction(database);
        seedLayouts(database, referencePath, password);
        transaction.commit();
    };
}

Steps conversion(const QString& referencePath, const QString& password, qint64& merged) {
    Steps steps = cabeceraColumns();
    append(steps, {setKind("1", "1-PartSoc"), setKind("2", "2-FondInv"), setKind("3", "3-Funda"),
                   dropColumn(QStringLiteral("Cabecera"), QStringLiteral("FECHAANTERIOR")),
                   [&merged](db::Database& database) { mergeFundDeclarations(database, merged); },
                   setKind("1", "2"), dropColumn(QStringLiteral("DatosGlobal"), QStringLiteral("TIPOINFORME"))});
    append(steps, holderTable(QStringLiteral("Directores")));
    append(steps, holderTable(QStringLiteral("Titulares")));
    steps.push_back(dropColumn(QStringLiteral("Fondo"), QStringLiteral("TIPOINFORME")));
    append(steps, holderTable(QStringLiteral("FonInvTitulares")));
    append(steps, fundaciones());
    append(steps, globales());
    append(steps, dimporta());
    steps.push_back(sql(QStringLiteral("DROP TABLE IF EXISTS Detalle")));
    append(steps, newTables());
    steps.push_back(seed(referencePath, password));
    append(steps, {sql(QStringLiteral("UPDATE Cabecera SET SECUENCIA = '00' WHERE Cabecera.TIPOPRESENTACION = 'O'")),
                   sql(QStringLiteral("UPDATE Cabecera SET SECUENCIA = '01' WHERE Cabecera.TIPOPRESENTACION = 'R'")),
                   dropColumn(QStringLiteral("Cabecera"), QStringLiteral("TIPOPRESENTACION"))});
    return steps;
}

// Each step is atomic on its own; the steps run on a copy, which is thrown away unless every
// one of them went through.
QString convierto(db::Database& database, const Steps& steps) {
    for (const Step& step : steps) {
        try {
            step(database);
        } catch (const db::DbError& e) {
            if (e.isColumnExists() || e.isNoSuchColumn()) continue;
            return e.description();
        }
    }
    return {};
}

// The copy's rows must be the old file's, table by table, but for the headers the merge removed
// on purpose; a table rebuilt by the conversion may come back under its name in another case.
QString comparoFilas(db::Database& convertida, const QHash<QString, qint64>& antes, qint64 fusionadas) {
    QHash<QString, qint64> despues;
    const QHash<QString, qint64> contadas = db::RowCounts(convertida);
    for (auto it = contadas.cbegin(); it != contadas.cend(); ++it) despues.insert(it.key().toLower(), it.value());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const QString tabla = it.key().toLower();
        if (!despues.contains(tabla)) continue;  // dropped by the conversion (Detalle)
        const qint64 esperadas = it.value() - (tabla == QLatin1String("cabecera") ? fusionadas : 0);
        if (despues.value(tabla) != esperadas)
            return QStringLiteral("la tabla %1 tiene %2 filas en lugar de %3")
                .arg(it.key())
                .arg(despues.value(tabla))
                .arg(esperadas);
    }
    return {};
}

// Why the converted copy may not replace the file; empty when it may.
QString revisoConvertida(db::Database& convertida, const QHash<QString, qint64>& antes, qint64 fusionadas,
                         const QString& listado) {
    const QString integridad = db::IntegrityFailure(convertida, listado);
    if (!integridad.isEmpty()) return QStringLiteral("la copia convertida está dañada (%1)").arg(integridad);
    const QString disenio = db::LayoutDifference(convertida);
    if (!disenio.isEmpty()) return disenio;
    if (examino(convertida) == Estado::Antigua)
        return QStringLiteral("la primera declaración quedó sin secuencia (su tipo de presentación no es O ni R)");
    return comparoFilas(convertida, antes, fusionadas);
}

}  // namespace

bool NecesitaMigracion(db::Database& database) {
    return examino(database) == Estado::Antigua && !db::LayoutDifference(database).isEmpty();
}

ResultadoMigracion VerificoMigracion(const QString& path, const QString& password, const QString& referencePath,
                                     QString* motivo) {
    const QString carpeta = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QHash<QString, qint64> antes;
    {
        db::Database original = db::Database::open(path, password);
        if (!NecesitaMigracion(original)) return ResultadoMigracion::Actual;
        antes = db::RowCounts(original);
    }
    QString falla;
    try {
        db::ScratchFile copia(carpeta, path, QStringLiteral("conv"));
        db::Database::open(path, password).backupTo(copia.path(), password);
        {
            qint64 fusionadas = 0;
            db::Database convertida = db::Database::open(copia.path(), password);
            falla = convierto(convertida, conversion(referencePath, password, fusionadas));
            if (falla.isEmpty())
                falla = revisoConvertida(convertida, antes, fusionadas, carpeta + QStringLiteral("integridad.txt"));
        }
        if (falla.isEmpty()) falla = db::ReplaceFile(copia.path(), path);
        if (falla.isEmpty()) {
            copia.taken();
            return ResultadoMigracion::Convertida;
        }
    } catch (const db::DbError& e) {
        falla = e.description();
    }
    if (motivo) *motivo = falla;
    return ResultadoMigracion::Rechazada;
}
