/*
 * Tests the check that turns an older-generation declarations file into the current layout. The
 * tests cover a single conversion followed by Actual, fund headers folded into shareholding ones,
 * tables holding the described columns, detail values kept through retyping, and layouts seeded
 * from the reference file. A conversion that cannot complete is refused with its cause and leaves
 * the file byte for byte as it was. A half-converted file is completed, and current files are left
 * alone. MessageRecorder lets tests assert that no message box appeared.
 */
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include "support/OldGenerationFixture.h"
#include "db/Creacion.h"
#include "db/Database.h"
#include "db/Migracion.h"
#include "db/ReconstruyoIndices.h"
#include "db/Schema.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

// Each test gets a fresh ProgramFolder. The helpers all target its declarations file and the
// reference file in its app folder, so verify() converts the same file that open() then inspects.
struct MigracionTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;

    QString reference() const { return folder.appFolder() + QStringLiteral("QT820547.mdb"); }
    ResultadoMigracion verify() { return VerificoMigracion(folder.declarations(), password(), reference()); }
    db::Database open() { return db::Database::open(folder.declarations(), password()); }
    void writeOld() { writeOldGenerationFile(folder.declarations(), password()); }
    void createCurrent() { CreoBaseDeclaraciones(folder.declarations(), password(), reference()); }

    // The layout row count delivered in the reference file, which a converted or current file must
    // match after seeding.
    qint64 referenceLayouts() {
        return db::Database::open(reference(), password())
            .scalar(QStringLiteral("SELECT count(*) FROM DisenioImportacion"))
            .toLongLong();
    }
};

// One Cabecera row reduced to the fields that identify it. CUIT and period are read as doubles,
// and operator== compares them exactly.
struct Header {
    double cuit;
    double periodo;
    QString tipoInforme;
    QString secuencia;
    bool operator==(const Header& o) const {
        return cuit == o.cuit && periodo == o.periodo && tipoInforme == o.tipoInforme && secuencia == o.secuencia;
    }
};

// gtest calls PrintTo to show a Header in failure messages. std::fixed keeps large CUIT values
// from printing in exponent form.
void PrintTo(const Header& h, std::ostream* os) {
    *os << std::fixed << h.cuit << '/' << h.periodo << '/' << h.tipoInforme.toStdString() << '/'
        << h.secuencia.toStdString();
}

// Ordered by CUIT and then period, so the result can be compared with an expected vector
// regardless of insertion order.
std::vector<Header> headers(db::Database& database) {
    std::vector<Header> result;
    db::Statement st = database.prepare(QStringLiteral(
        "SELECT CUIT, PeriodoInformado, TipoInforme, Secuencia FROM Cabecera ORDER BY CUIT, PeriodoInformado"));
    while (st.next())
        result.push_back({st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toString(), st.value(3).toString()});
    return result;
}

// Names are lowercased so the comparison with the schema description ignores differences of case.
QSet<QString> columnNames(const db::Database& database, const QString& table) {
    QSet<QString> names;
    for (const db::ColumnInfo& column : database.columns(table)) names << column.name.toLower();
    return names;
}

// The expected column set, taken from the description tableDef holds for the table.
QSet<QString> describedNames(const QString& table) {
    QSet<QString> names;
    for (const db::ColumnDef& column : db::tableDef(table).columns) names << column.name.toLower();
    return names;
}

QString text(db::Database& database, const QString& sql) { return database.scalar(sql).toString(); }

TEST_F(MigracionTest, OldFileIsConvertedOnceWithoutAMessage) {
    writeOld();
    // The second call must find nothing left to do. That shows the conversion leaves the file in a
    // state recognized as current instead of repeating the work.
    EXPECT_EQ(verify(), ResultadoMigracion::Convertida);
    EXPECT_EQ(verify(), ResultadoMigracion::Actual);
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(MigracionTest, FundHeadersMergeIntoShareholdingOnesAndPresentationKindBecomesSequence) {
    using namespace old_generation;
    writeOld();
    verify();
    db::Database database = open();
    // Old headers of both kinds collapse to one per CUIT and period, and the old presentation kind
    // turns into a Secuencia value.
    const std::vector<Header> expected = {
        {kCuit, 2003, "1", "00"}, {kCuit, 2004, "1", "01"}, {kCuit, 2005, "3", "00"},
        {kCuit, 2006, "1", "01"}, {kOtherCuit, 2003, "1", "00"},
    };
    EXPECT_EQ(headers(database), expected);
    // Where both kinds shared a period, the shareholding header is the one kept.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT group_concat(Denominacion) FROM Cabecera WHERE CUIT = ?1 AND "
                                             "PeriodoInformado = 2003"),
                              {kCuit})
                  .toString(),
              QStringLiteral("ACCIONES 2003"));
    // A period that had only a fund header keeps that header as its single one.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT Denominacion FROM Cabecera WHERE PeriodoInformado = 2004")).toString(),
              QStringLiteral("FONDOS 2004"));
}

TEST_F(MigracionTest, ConvertedTablesHoldTheCurrentColumns) {
    writeOld();
    verify();
    db::Database database = open();
    for (const char* table : {"Cabecera", "DatosGlobal", "Titulares", "Directores", "Fondo", "FonInvTitulares",
                              "Fundaciones", "Globales", "Dimporta", "DisenioImportacion", "TblErrores", "Temporal",
                              "tmpImportacion", "verDB_EXE"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(columnNames(database, QString::fromLatin1(table)), describedNames(QString::fromLatin1(table)));
    }
    // The old Detalle table has no place in the current layout and must be gone after conversion.
    EXPECT_FALSE(database.hasTable(QStringLiteral("Detalle")));
    // The checks apply only to the Sector, Torre and Manzana columns found in Temporal; each must
    // be declared TEXT(5).
    for (const db::ColumnInfo& column : database.columns(QStringLiteral("Temporal")))
        if (QStringList{"Sector", "Torre", "Manzana"}.contains(column.name)) {
            EXPECT_EQ(column.type, QStringLiteral("TEXT(5)"));
        }
    // The converted TblErrores must carry its primary-key index, not only its columns.
    EXPECT_TRUE(database.hasIndex(QStringLiteral("TblErrores"), QStringLiteral("TblErrores_PrimaryKey")));
}

TEST_F(MigracionTest, DetailValuesSurviveTheRetyping) {
    writeOld();
    verify();
    struct Case {
        const char* table;
        const char* sectorAfter;  // null: the column is added without a value
    };
    // Holder and director tables get blank Sector, Torre and Manzana values, while Globales and
    // Dimporta get the columns with no value.
    const std::vector<Case> cases = {
        {"Titulares", " "}, {"Directores", " "}, {"FonInvTitulares", " "}, {"Globales", nullptr}, {"Dimporta", nullptr},
    };
    db::Database database = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db::Statement st = database.prepare(
            QStringLiteral("SELECT Numero, typeof(Numero), Sector, Torre, Manzana FROM %1 WHERE Periodoinformado = 2003")
                .arg(QLatin1String(c.table)));
        ASSERT_TRUE(st.next());
        // Numero keeps the value 1234 after retyping. typeof confirms SQLite now stores it as
        // text, not merely that it displays as text.
        EXPECT_EQ(st.value(0).toString(), QStringLiteral("1234"));
        EXPECT_EQ(st.value(1).toString(), QStringLiteral("text"));
        for (int column = 2; column <= 4; ++column) {
            if (c.sectorAfter) {
                EXPECT_EQ(st.value(column).toString(), QString::fromLatin1(c.sectorAfter));
            } else {
                EXPECT_TRUE(st.isNull(column));
            }
        }
    }
    // Fundaciones rows receive the foundation document type constant and a blank Pais.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT CodigoDocumento FROM Fundaciones")).toDouble(),
              old_generation::kTipoDocumentoFundacion);
    EXPECT_EQ(text(database, QStringLiteral("SELECT Pais FROM Fundaciones")), QStringLiteral(" "));
}

TEST_F(MigracionTest, LayoutsAreSeededAndTheRebuildPurgesRowsWithoutPeriod) {
    writeOld();
    verify();
    // The index rebuild must succeed on a freshly converted file. The checks below then expect one
    // surviving row per holder table, which is how rows without a period show as purged.
    ASSERT_NO_THROW(ReconstruyoIndices(folder.declarations(), password()));
    db::Database database = open();
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM DisenioImportacion")).toLongLong(),
              referenceLayouts());
    // Exactly one verDB_EXE row holding 0; two rows would concatenate as 0,0.
    EXPECT_EQ(text(database, QStringLiteral("SELECT group_concat(version) FROM verDB_EXE")), QStringLiteral("0"));
    for (const char* table : {"Titulares", "Directores", "FonInvTitulares"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 1);
    }
    EXPECT_TRUE(database.hasIndex(QStringLiteral("Fundaciones"), QStringLiteral("Fundaciones_Periodo")));
    EXPECT_TRUE(database.hasIndex(QStringLiteral("Fondo"), QStringLiteral("Fondo_Buscar")));
}

// Returns the whole file, or an empty array when it cannot be opened, for byte-for-byte
// comparison.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a conversion cannot complete is refused with the cause, the file
// left byte for byte as it was, and refused again at the next try; no scratch file is left.
TEST_F(MigracionTest, ConversionThatCannotCompleteLeavesTheFileUntouched) {
    struct Case {
        const char* name;
        const char* sql;  // applied to the old file
        const char* cause;
    };
    // The first case breaks a precondition the conversion checks, an unknown presentation kind on
    // the first header. The second passes that check but makes an update inside the conversion
    // abort, so the trigger's message becomes the cause.
    const Case cases[] = {
        {"first header of an unknown presentation kind", "UPDATE Cabecera SET TIPOPRESENTACION = 'X' WHERE rowid = 1",
         "tipo de presentación"},
        {"headers the conversion cannot update",
         "CREATE TRIGGER sinCambio BEFORE UPDATE ON Cabecera BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END",
         "fila rechazada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder fresh;
        writeOldGenerationFile(fresh.declarations(), password());
        // The damage is written through a normal open before the snapshot is taken, so the
        // snapshot already includes it.
        db::Database::open(fresh.declarations(), password()).execute(QString::fromLatin1(c.sql));
        const QByteArray before = bytesOf(fresh.declarations());
        // A second attempt shows the first left no partial state that would change the outcome.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString motivo;
            EXPECT_EQ(VerificoMigracion(fresh.declarations(), password(), reference(), &motivo),
                      ResultadoMigracion::Rechazada);
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.cause))) << motivo.toStdString();
            EXPECT_EQ(bytesOf(fresh.declarations()), before);
        }
        // Only the declarations file itself may match RG7316 in the app folder, hidden files
        // included. This shows no working copy from the refused conversion remains.
        EXPECT_EQ(QDir(fresh.appFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("RG7316")),
                  QStringList{QStringLiteral("RG7316.mdb")});
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// A file an earlier version left half converted: its Numero emptied after being saved in Nro,
// its Detalle table dropped, its import layouts seeded, only its original headers given their
// sequence. The conversion completes it.
TEST_F(MigracionTest, FileHalfConvertedByAnEarlierVersionIsCompleted) {
    writeOld();
    {
        // Recreates the half-converted state by hand. In each detail table Numero is saved into
        // Nro and then recreated as an empty text column.
        db::Database database = open();
        for (const char* table : {"Titulares", "Directores", "FonInvTitulares", "Globales", "Dimporta"}) {
            const QString t = QLatin1String(table);
            database.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Nro TEXT(6)").arg(t));
            // The double cast stores Nro as whole-number digits with no decimal part.
            database.execute(QStringLiteral("UPDATE %1 SET Nro = CAST(CAST(Numero AS INTEGER) AS TEXT)").arg(t));
            // Dropping and re-adding Numero empties it, which is the state the conversion must
            // repair from Nro.
            database.dropColumn(t, QStringLiteral("Numero"));
            database.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Numero TEXT(6)").arg(t));
        }
        database.execute(QStringLiteral("DROP TABLE Detalle"));
        // Killed between the two sequence updates: the first header has its sequence.
        database.execute(QStringLiteral("ALTER TABLE Cabecera ADD COLUMN Secuencia TEXT(2)"));
        database.execute(QStringLiteral("UPDATE Cabecera SET Secuencia = '00' WHERE TIPOPRESENTACION = 'O'"));
        db::creoTabla(database, db::tableDef(QStringLiteral("DisenioImportacion")));
        db::creoTabla(database, db::tableDef(QStringLiteral("verDB_EXE")));
        // Layouts are already seeded, so completion must not add them a second time; the count
        // check below catches duplicates.
        seedLayouts(database, reference(), password());
    }
    // The conversion must recognize this partial state and finish it, instead of refusing it or
    // reporting Actual.
    EXPECT_EQ(verify(), ResultadoMigracion::Convertida);
    db::Database database = open();
    for (const char* table : {"Titulares", "Directores", "FonInvTitulares", "Globales", "Dimporta"}) {
        SCOPED_TRACE(table);
        // Numero is restored from Nro, matching what a full conversion from the old file produces.
        EXPECT_EQ(text(database, QStringLiteral("SELECT group_concat(Numero) FROM %1 WHERE Periodoinformado = 2003")
                                     .arg(QLatin1String(table))),
                  QStringLiteral("1234"));
    }
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM DisenioImportacion")).toLongLong(), referenceLayouts());
    EXPECT_EQ(text(database, QStringLiteral("SELECT group_concat(version) FROM verDB_EXE")), QStringLiteral("0"));
    // The 2004 header, left without a sequence when the partial run stopped, now has 01.
    EXPECT_EQ(text(database, QStringLiteral("SELECT Secuencia FROM Cabecera WHERE PeriodoInformado = 2004")),
              QStringLiteral("01"));
}

// A current file whose first header lost its sequence is no older layout: nothing is converted,
// nothing changes, and no message is shown.
TEST_F(MigracionTest, CurrentFileWithoutSequenceIsLeftAsItIs) {
    // An empty text and SQL NULL in Secuencia must both be treated alike, as a current file rather
    // than an older one.
    for (const QVariant& secuencia : {QVariant(QString()), QVariant()}) {
        SCOPED_TRACE(secuencia.isNull() ? "null" : "empty");
        ProgramFolder fresh;
        const QString path = fresh.declarations();
        CreoBaseDeclaraciones(path, password(), fresh.appFolder() + QStringLiteral("QT820547.mdb"));
        {
            db::Database database = db::Database::open(path, password());
            database.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme) "
                                        "VALUES (30500010912, 2004, ?1, '1')"),
                         {secuencia});
            // Adds detail data a mistaken conversion would rewrite; the byte comparison below
            // would catch any such change.
            database.run(QStringLiteral("INSERT INTO Directores (CUIT, Periodoinformado, Numero, Sector, Edit) "
                                        "VALUES (30500010912, 2004, '0012', 'A1', 1)"));
        }
        const QByteArray before = bytesOf(path);
        // Preset to Convertida, so a result that is never assigned cannot pass as Actual.
        ResultadoMigracion result = ResultadoMigracion::Convertida;
        ASSERT_NO_THROW(result = VerificoMigracion(path, password(), fresh.appFolder() + QStringLiteral("QT820547.mdb")));
        EXPECT_EQ(result, ResultadoMigracion::Actual);
        EXPECT_EQ(bytesOf(path), before);
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(MigracionTest, CurrentFileIsLeftAloneWithOrWithoutHeaders) {
    // A freshly created current file reads as Actual, both empty and with a header row. It keeps
    // exactly the reference layouts and one verDB_EXE row, so verify() must not reseed it.
    createCurrent();
    EXPECT_EQ(verify(), ResultadoMigracion::Actual);
    open().run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia) VALUES (1, 2004, '00')"));
    EXPECT_EQ(verify(), ResultadoMigracion::Actual);
    db::Database database = open();
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM DisenioImportacion")).toLongLong(),
              referenceLayouts());
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM verDB_EXE")).toInt(), 1);
}

}  // namespace
