/*
 * These tests cover the two checks applied to a copied database. IntegrityFailure returns an empty
 * text for a healthy file. For a damaged file it writes the full problem list to a given file and
 * returns a one-line summary. LayoutDifference compares a declarations database with the current
 * layout and names the first table that is missing or has other columns.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/CopyCheck.h"
#include "db/Creacion.h"
#include "db/Database.h"
#include "support/Fixtures.h"

namespace {

// An index whose recorded definition no longer matches its entries: integrity_check reports
// every row.
void breakIndex(db::Database& base, int rows) {
    // A table is filled inside one transaction and then given a rewritten index definition. The
    // entries stay keyed on a while the recorded definition now says b.
    base.execute(QStringLiteral("CREATE TABLE t (a INTEGER, b INTEGER)"));
    base.execute(QStringLiteral("CREATE INDEX t_a ON t (a)"));
    db::Transaction tx(base);
    for (int i = 0; i < rows; ++i) base.run(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"), {i, rows - i});
    tx.commit();
    base.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    // Only the stored SQL changes. For row i the entry holds a=i, but the definition expects
    // b=rows-i: with 60 rows, row 0 holds 0 where 60 is expected. Every row is then a mismatch.
    base.execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX t_a ON t (b)' WHERE name = 't_a'"));
    base.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

TEST(CopyCheckTest, AnIntegrityFailureSaysItsFirstLineAndWhereTheRestIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.mdb"));
    const QString listing = dir.filePath(QStringLiteral("integridad.txt"));
    {
        db::Database base = db::Database::create(path, password());
        // A new, undamaged file gives an empty text.
        EXPECT_EQ(db::IntegrityFailure(base, listing), QString());
        breakIndex(base, 60);
    }
    // The first handle was closed at the end of the block, so this open reads the rewritten
    // schema.
    db::Database base = db::Database::open(path, password());
    const QString failure = db::IntegrityFailure(base, listing);
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).trimmed().split('\n');
    // Sixty broken rows should produce well over thirty listed problems.
    ASSERT_GT(lines.size(), 30);
    // The summary is the first listed line plus the count of the remaining lines. A list of 40
    // lines would read "…; 39 problemas más, la lista completa está en …".
    EXPECT_EQ(failure, QStringLiteral("%1; %2 problemas más, la lista completa está en %3")
                           .arg(lines.first())
                           .arg(lines.size() - 1)
                           .arg(listing));
    EXPECT_FALSE(failure.contains('\n'));
}

TEST(CopyCheckTest, LayoutDifferenceNamesTheFirstTableMissingOrUnlikeTheCurrentLayout) {
    ProgramFolder folder;
    const QString reference = folder.appFolder() + QStringLiteral("QT820547.mdb");
    struct Case {
        const char* name;
        const char* sql;  // applied to a new current file
        const char* difference;
    };
    // "SELECT 1" changes nothing, so the result is empty. An extra column counts as unlike the
    // layout, as a missing one would.
    const Case cases[] = {
        {"current", "SELECT 1", ""},
        {"table missing", "DROP TABLE verDB_EXE", "falta la tabla verDB_EXE"},
        {"column more", "ALTER TABLE Titulares ADD COLUMN TIPOINFORME TEXT(10)",
         "la tabla Titulares no tiene las columnas del formato actual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, built from the reference database in the program folder.
        // One SQL change is applied to it, and the test checks the message for that change.
        const QString path = folder.root() + QLatin1String(c.name) + QStringLiteral(".mdb");
        CreoBaseDeclaraciones(path, password(), reference);
        db::Database base = db::Database::open(path, password());
        base.execute(QString::fromLatin1(c.sql));
        EXPECT_EQ(db::LayoutDifference(base), QString::fromLatin1(c.difference));
    }
}

}  // namespace
