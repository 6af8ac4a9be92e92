/*
 * Checks CompactoBaseDeclaraciones on a scratch database that keeps 300 rows after 1700 of 2000
 * were deleted, so the file has free space to give back. The function returns an empty string on
 * success and a message otherwise. Besides the rows, each test lists the folder to show no scratch
 * or journal file is left behind and, on failure, that the original file is unchanged.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "db/Database.h"
#include "shell/Compactacion.h"
#include "support/ReadOnlyFolder.h"

namespace {

const QString kClave = QStringLiteral("clave");

// Each test gets its own temporary folder and database; SetUp writes 2000 rows with 150-character
// names in one transaction, then deletes every row past rowid 300.
struct CompactacionTest : ::testing::Test {
    QTemporaryDir dir;
    QString carpeta() const { return dir.path() + '/'; }
    QString base() const { return carpeta() + QStringLiteral("RG7316.mdb"); }

    void SetUp() override {
        db::Database d = db::Database::create(base(), kClave);
        d.execute(QStringLiteral("CREATE TABLE Titulares (CUIT DOUBLE, ApellidoyNombre TEXT(200))"));
        db::Transaction tx(d);
        for (int i = 0; i < 2000; ++i)
            d.run(QStringLiteral("INSERT INTO Titulares VALUES (?1, ?2)"), {30500010912.0, QString(150, 'A')});
        tx.commit();
        d.execute(QStringLiteral("DELETE FROM Titulares WHERE rowid > 300"));
    }

    // Reopens the file with the password, so the count also shows the compacted file still opens
    // with it.
    qint64 filas() const {
        db::Database d = db::Database::open(base(), kClave);
        return d.scalar(QStringLiteral("SELECT count(*) FROM Titulares")).toLongLong();
    }
};

TEST_F(CompactacionTest, KeepsTheRowsInASmallerFileWithThePassword) {
    const qint64 antes = QFileInfo(base()).size();
    EXPECT_EQ(CompactoBaseDeclaraciones(carpeta(), kClave), QString());
    EXPECT_LE(QFileInfo(base()).size(), antes);
    EXPECT_EQ(filas(), 300);
    // Only the database is left in the folder, hidden files included.
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RG7316.mdb")});
}

// The compaction writes a scratch file of its own: files that an older version's fixed names
// would have taken for its leftovers are someone else's and stay as they are.
TEST_F(CompactacionTest, FilesNamedLikeAnOlderVersionsLeftoversAreLeftAlone) {
    // Two 5000-byte files under fixed scratch-like names, plus a folder below, must come through
    // the compaction untouched.
    for (const char* nombre : {"pp.cmp", "pp.cmp-journal"}) {
        QFile ajeno(carpeta() + QLatin1String(nombre));
        ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
        ajeno.write(QByteArray(5000, 'r'));
    }
    ASSERT_TRUE(QDir().mkpath(carpeta() + QStringLiteral("pp.cmp-dir/dentro")));
    EXPECT_EQ(CompactoBaseDeclaraciones(carpeta(), kClave), QString());
    EXPECT_EQ(filas(), 300);
    for (const char* nombre : {"pp.cmp", "pp.cmp-journal"}) EXPECT_EQ(QFileInfo(carpeta() + QLatin1String(nombre)).size(), 5000);
    EXPECT_TRUE(QFileInfo(carpeta() + QStringLiteral("pp.cmp-dir/dentro")).isDir());
    // Sorted by name, the listing must hold exactly the database and the two foreign files.
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("RG7316.mdb"), QStringLiteral("pp.cmp"), QStringLiteral("pp.cmp-journal")}));
}

// The compacted file keeps the database's permissions: a group-shared file stays shared.
TEST_F(CompactacionTest, CompactedFileKeepsTheModeOfTheDatabase) {
    // Mode 0660 is set before compacting and must be found again afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(base()).constData(), 0660), 0);
    EXPECT_EQ(CompactoBaseDeclaraciones(carpeta(), kClave), QString());
    struct stat despues {};
    ASSERT_EQ(::stat(QFile::encodeName(base()).constData(), &despues), 0);
    // Masking with 07777 drops the file-type bits, leaving the permission bits alone.
    EXPECT_EQ(despues.st_mode & 07777, 0660u);
}

TEST_F(CompactacionTest, UnwritableFolderSaysSoAndLeavesTheOriginal) {
    QFile archivo(base());
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray antes = archivo.readAll();
    archivo.close();
    QString falla;
    {
        // The read-only guard lives in this block, so the folder is writable again before the
        // checks below; where it cannot take effect the test is skipped.
        ReadOnlyFolder soloLectura(dir.path());
        if (!soloLectura.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
        falla = CompactoBaseDeclaraciones(carpeta(), kClave);
    }
    EXPECT_EQ(falla, QStringLiteral("No se puede escribir en la carpeta de datos (%1); la base de datos no fue "
                                    "modificada.")
                         .arg(dir.path()));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), antes);
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RG7316.mdb")});
}

TEST_F(CompactacionTest, WrongPasswordFailsWithoutTouchingTheOriginal) {
    // Any non-empty message counts as the failure; the rows and the folder listing show the
    // original file was not touched.
    EXPECT_FALSE(CompactoBaseDeclaraciones(carpeta(), QStringLiteral("otra")).isEmpty());
    EXPECT_EQ(filas(), 300);
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RG7316.mdb")});
}

}  // namespace
