/*
 * These tests run each platform file helper in a fresh temporary folder on a name with letters
 * outside ASCII, then check the result with Qt's own file calls. Each helper reports failure in
 * its own way, and each test checks the errno value that comes back: CreateExclusive returns a
 * Creacion value and writes the number through its pointer, AppendToFile and HardLink return a
 * bool, and MoveIntoPlace and MakeFolder return the number itself, with 0 for success.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Archivos.h"
#include "platform/NumerosError.h"

namespace {

// An unreadable file yields a marker text rather than empty bytes, so a missing file never passes
// for one with empty content.
QByteArray leo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

// A failed ASSERT here returns only from this helper, so the calling test carries on after a
// failed write.
void escribo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Names with letters outside ASCII: Windows takes them only through its wide calls.
const QString kNombre = QStringLiteral("Peña Ñandú.mdb");

TEST(ArchivosSistema, AFileIsCreatedOnlyWhereNothingHasItsName) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(kNombre);
    int numero = 0;
    EXPECT_EQ(platform::CreateExclusive(ruta, &numero), platform::Creacion::Creado);
    EXPECT_TRUE(QFile::exists(ruta));
    // The second call finds the name already taken; the third fails because the folder "falta"
    // does not exist, and that failure leaves ENOENT in numero.
    EXPECT_EQ(platform::CreateExclusive(ruta, &numero), platform::Creacion::Existe);
    EXPECT_EQ(platform::CreateExclusive(dir.filePath(QStringLiteral("falta/x")), &numero), platform::Creacion::Fallo);
    EXPECT_EQ(numero, ENOENT);
}

TEST(ArchivosSistema, AppendedLinesFollowEachOther) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(kNombre);
    int numero = 0;
    // The first call has to create the file, because nothing has this name yet; the second call
    // adds to the end of it.
    ASSERT_TRUE(platform::AppendToFile(ruta, "uno\n", &numero));
    ASSERT_TRUE(platform::AppendToFile(ruta, "dos\n", &numero));
    EXPECT_EQ(leo(ruta), QByteArray("uno\ndos\n"));
    EXPECT_FALSE(platform::AppendToFile(dir.filePath(QStringLiteral("falta/x")), "x", &numero));
    EXPECT_EQ(numero, ENOENT);
}

TEST(ArchivosSistema, AReplacementTakesTheNameWhetherOrNotAFileHadIt) {
    QTemporaryDir dir;
    const QString destino = dir.filePath(kNombre);
    // The first pass moves onto a free name and the second onto an existing file; both must return
    // 0, leave the new bytes under the name and remove the source.
    for (const bool existia : {false, true}) {
        SCOPED_TRACE(existia);
        if (existia) escribo(destino, "viejo");
        const QString nuevo = dir.filePath(QStringLiteral(".nuevo.tmp"));
        escribo(nuevo, "nuevo");
        EXPECT_EQ(platform::MoveIntoPlace(nuevo, destino), 0);
        EXPECT_EQ(leo(destino), QByteArray("nuevo"));
        EXPECT_FALSE(QFile::exists(nuevo));
    }
    // A failure names its cause and leaves the target as it was.
    EXPECT_EQ(platform::MoveIntoPlace(dir.filePath(QStringLiteral("no-esta")), destino), ENOENT);
    // The failed move leaves the target holding the content from the last successful pass.
    EXPECT_EQ(leo(destino), QByteArray("nuevo"));
}

TEST(ArchivosSistema, AHardLinkIsASecondNameForTheSameBytes) {
    QTemporaryDir dir;
    const QString base = dir.filePath(kNombre);
    escribo(base, "datos");
    const QString segundo = dir.filePath(QStringLiteral("segundo.ant"));
    ASSERT_TRUE(platform::HardLink(base, segundo));
    EXPECT_EQ(leo(segundo), QByteArray("datos"));
    // Removing one name keeps the other.
    ASSERT_TRUE(QFile::remove(base));
    EXPECT_EQ(leo(segundo), QByteArray("datos"));
    // Once the first name is removed there is nothing to link from, so HardLink reports false.
    EXPECT_FALSE(platform::HardLink(base, dir.filePath(QStringLiteral("tercero"))));
}

TEST(ArchivosSistema, AFolderIsMadeOnceAndItsFailuresAreNamed) {
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("Presentación"));
    EXPECT_EQ(platform::MakeFolder(carpeta), 0);
    EXPECT_TRUE(QDir(carpeta).exists());
    EXPECT_EQ(platform::MakeFolder(carpeta), EEXIST);
    EXPECT_EQ(platform::MakeFolder(dir.filePath(QStringLiteral("falta/otra"))), ENOENT);
}

TEST(ArchivosSistema, WrittenBytesAreSyncedAndAClearedErrorNamesNothing) {
    QTemporaryDir dir;
    QFile f(dir.filePath(kNombre));
    // Unbuffered sends the three bytes straight to the descriptor, so no Qt-side buffer is left
    // for SyncToDisk to miss.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(f.write("abc"), 3);
    EXPECT_EQ(platform::SyncToDisk(f), 0);
    platform::ClearSystemError();
    EXPECT_EQ(platform::LastSystemError(), 0);
    QFile falta(dir.filePath(QStringLiteral("falta/x")));
    EXPECT_FALSE(falta.open(QIODevice::ReadOnly));
    // The number comes from the failed open above, which shows that LastSystemError reads the
    // error left by Qt's own calls.
    EXPECT_EQ(platform::LastSystemError(), ENOENT);
}

}  // namespace
