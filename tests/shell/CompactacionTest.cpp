#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "db/Database.h"
#include "shell/Compactacion.h"

namespace {

const QString kClave = QStringLiteral("clave");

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
    EXPECT_FALSE(QFileInfo::exists(carpeta() + QStringLiteral("pp.cmp")));
}

TEST_F(CompactacionTest, LeftoverCopyLeavesTheOriginalAndTheLeftover) {
    QFile resto(carpeta() + QStringLiteral("pp.cmp"));
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("resto");
    resto.close();
    const QString falla = CompactoBaseDeclaraciones(carpeta(), kClave);
    EXPECT_TRUE(falla.contains(QStringLiteral("pp.cmp")));
    EXPECT_EQ(filas(), 300);
    EXPECT_EQ(QFileInfo(resto).size(), 5);
}

TEST_F(CompactacionTest, UnwritableFolderLeavesTheOriginal) {
    if (geteuid() == 0) {
        // root writes anywhere; a folder that cannot hold files is simulated with a missing one.
        const QString otra = carpeta() + QStringLiteral("sin/");
        EXPECT_FALSE(CompactoBaseDeclaraciones(otra, kClave).isEmpty());
        EXPECT_EQ(filas(), 300);
        return;
    }
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const QString falla = CompactoBaseDeclaraciones(carpeta(), kClave);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_FALSE(falla.isEmpty());
    EXPECT_EQ(filas(), 300);
}

TEST_F(CompactacionTest, WrongPasswordFailsWithoutTouchingTheOriginal) {
    EXPECT_FALSE(CompactoBaseDeclaraciones(carpeta(), QStringLiteral("otra")).isEmpty());
    EXPECT_EQ(filas(), 300);
    EXPECT_FALSE(QFileInfo::exists(carpeta() + QStringLiteral("pp.cmp")));
}

}  // namespace
