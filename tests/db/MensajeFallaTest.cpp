/*
 * Tests the Spanish cause texts built from system error numbers, QFileDevice errors and SQLite
 * result codes, and checks that none of them carries the English wording of strerror or the
 * engine. The last test pushes a real database past its page limit, so the engine's full-disk
 * failure reaches DbError with a Spanish description.
 */
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/Database.h"
#include "db/MensajeFalla.h"
#include "platform/NumerosError.h"

using namespace db;

namespace {

// Words of the system's and the engine's own English descriptions.
const QStringList kIngles = {QStringLiteral("disk"),     QStringLiteral("database"), QStringLiteral("too large"),
                             QStringLiteral("space"),    QStringLiteral("I/O"),      QStringLiteral("unable"),
                             QStringLiteral("denied"),   QStringLiteral("Unknown"),  QStringLiteral("file"),
                             QStringLiteral("read-only")};

// Returns the first leaked English word, ignoring case, or an empty string. A failed expectation
// then shows which word leaked instead of a bare false.
QString ingles(const QString& texto) {
    for (const QString& palabra : kIngles)
        if (texto.contains(palabra, Qt::CaseInsensitive)) return palabra;
    return {};
}

TEST(MensajeFallaTest, EverySystemCauseIsSpanish) {
    const struct {
        int numero;
        const char* causa;
    } casos[] = {
        {ENOSPC, "no queda espacio en el disco"},
        {EFBIG, "el archivo pasa del tamaño máximo que el sistema permite escribir"},
        {EDQUOT, "se agotó el espacio en disco asignado a este usuario"},
        {EACCES, "no tiene permiso para hacerlo en esa carpeta o archivo"},
        {EROFS, "el disco es de sólo lectura"},
        {EIO, "falló la lectura o escritura del disco"},
        {ENOENT, "no existe el archivo o la carpeta"},
        {ENAMETOOLONG, "el nombre del archivo es demasiado largo"},
        {12345, "error número 12345 del sistema"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CausaSistema(c.numero), QString::fromUtf8(c.causa)) << c.numero;
        // The Spanish text must contain none of the kIngles words, which catches a cause pieced
        // together from the system's own message.
        EXPECT_EQ(ingles(CausaSistema(c.numero)), QString()) << c.numero;
    }
    // None of the numbers a write can fail with falls to the bare number.
    for (const int numero : {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, EIO, ENOENT, ENOTDIR, EISDIR, EEXIST,
                             ENAMETOOLONG, EINVAL, EMFILE, ENFILE, ENOMEM, EBUSY, EXDEV, ENODEV, ENXIO, ENOMEDIUM,
                             ENOTCONN, ESTALE, ELOOP}) {
        EXPECT_FALSE(CausaSistema(numero).startsWith(QStringLiteral("error número"))) << numero;
        // Also rejects any cause that embeds the locale-encoded strerror text for the same number.
        EXPECT_FALSE(CausaSistema(numero).contains(QString::fromLocal8Bit(std::strerror(numero)))) << numero;
    }
}

TEST(MensajeFallaTest, AFileFailureTakesTheSystemsNumberFirst) {
    // A nonzero system number takes precedence over the file error kind, so EFBIG reads exactly as
    // CausaSistema does. With zero, the text comes from the file error kind alone.
    EXPECT_EQ(CausaArchivo(QFileDevice::WriteError, EFBIG), CausaSistema(EFBIG));
    EXPECT_EQ(CausaArchivo(QFileDevice::WriteError, 0), QStringLiteral("no se pudo escribir el archivo"));
    EXPECT_EQ(CausaArchivo(QFileDevice::ResourceError, 0), QStringLiteral("no queda espacio en el disco o memoria libre"));
    // With no system number and no specific wording, the text names the file error by its enum
    // value; UnspecifiedError is 8 in QFileDevice::FileError.
    EXPECT_EQ(CausaArchivo(QFileDevice::UnspecifiedError, 0),
              QStringLiteral("el sistema no informó la causa (error 8 del archivo)"));
}

TEST(MensajeFallaTest, TheEnginesStorageFailuresAreSpanishAndItsOwnMistakesKeepTheirWords) {
    const struct {
        int codigo;
        int numero;
        const char* causa;  // empty: none of ours
    } casos[] = {
        {SQLITE_FULL, 0, "no queda espacio en el disco"},
        {SQLITE_IOERR_WRITE, EFBIG, "el archivo pasa del tamaño máximo que el sistema permite escribir"},
        {SQLITE_IOERR_FSYNC, 0, "falló la lectura o escritura del disco"},
        {SQLITE_READONLY, 0, "la base de datos no admite escritura (el archivo, su carpeta o el disco son de sólo lectura)"},
        {SQLITE_CANTOPEN, EACCES,
         "no se puede abrir el archivo de la base de datos (no tiene permiso para hacerlo en esa carpeta o archivo)"},
        {SQLITE_NOTADB, 0, "el archivo no es una base de datos del sistema o su clave no corresponde"},
        {SQLITE_BUSY, 0, "el archivo de la base de datos está siendo usado por otro proceso"},
        {SQLITE_CONSTRAINT, 0, ""},
        {SQLITE_ERROR, 0, ""},
    };
    // The engine code chooses the wording, and a nonzero system number can refine it.
    // SQLITE_CANTOPEN with EACCES appends the system cause in parentheses, and SQLITE_IOERR_WRITE
    // with EFBIG takes the system's text. Constraint and generic errors give an empty string,
    // meaning no Spanish cause replaces the engine's own words.
    for (const auto& c : casos) EXPECT_EQ(CausaBase(c.codigo, c.numero), QString::fromUtf8(c.causa)) << c.codigo;
}

// The engine's own full disk: a database that may not grow (its page limit stands for the disk).
TEST(MensajeFallaTest, ADatabaseThatCannotGrowSaysSoInSpanish) {
    QTemporaryDir dir;
    Database base = Database::create(dir.filePath(QStringLiteral("lleno.db")), std::nullopt);
    base.execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
    // A three-page limit cannot hold 1000 rows of 200 characters each, so one of the inserts or
    // the commit must throw.
    base.execute(QStringLiteral("PRAGMA max_page_count = 3"));
    try {
        Transaction tx(base);
        for (int i = 0; i < 1000; ++i) base.run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QString(200, QLatin1Char('x'))});
        tx.commit();
        // Reached only if every insert and the commit succeeded despite the limit.
        FAIL() << "the database grew past its limit";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), SQLITE_FULL);
        // The description is the SQLITE_FULL cause from CausaBase with its first letter
        // capitalized.
        EXPECT_EQ(e.description(), QStringLiteral("No queda espacio en el disco"));
    }
}

}  // namespace
