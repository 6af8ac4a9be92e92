/*
 * Creates and opens the launcher's two databases in the folder a `LugarHost` names. A missing
 * database is built under a hidden random name in the same folder, with its tables made in one
 * transaction, then renamed into place; an existing file is left as it is. `AgregoExcepcion`
 * inserts a number into one of the two exception tables.
 */
#include "host/BasesHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace host {

namespace {

void creoTablasVesk(db::Database& vesk) {
    vesk.execute(QStringLiteral("CREATE TABLE contribs (cuit TEXT(13), descrip TEXT(100), ncontrib INTEGER)"));
    vesk.execute(QStringLiteral(
        "CREATE TABLE domicilio (ncontrib INTEGER, calle TEXT(80), numero TEXT(6), localidad TEXT(42), "
        "codpost TEXT(10), provincia INTEGER)"));
}

void creoTablasSistema(db::Database& sistema) {
    sistema.execute(QStringLiteral("CREATE TABLE CUITS (nro DOUBLE)"));
    sistema.execute(QStringLiteral("CREATE TABLE CUITEXTR (cuitExt DOUBLE)"));
}

// For "/d/vesk.mdb" this gives a name like "/d/.vesk.mdb-1a2b3c4d.nuevo": the random 32-bit value
// in 8 hex digits, in the same folder so that the rename stays within it.
QString nombreProvisorio(const QString& destino) {
    const QFileInfo info(destino);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral("-%1.nuevo").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void creoBase(const QString& destino, const std::optional<QString>& clave, void (*creoTablas)(db::Database&)) {
    // An existing file is never rebuilt, whatever its contents.
    if (QFileInfo::exists(destino)) return;
    const QString provisorio = nombreProvisorio(destino);
    try {
        {
            // The inner block closes the database before the rename.
            db::Database base = db::Database::create(provisorio, clave);
            db::Transaction tx(base);
            creoTablas(base);
            tx.commit();
        }
        // Another launcher may have made it meanwhile: its file stays, ours goes.
        if (!QFile::rename(provisorio, destino) && !QFileInfo::exists(destino))
            throw db::DbError(0, QStringLiteral("No se puede crear el archivo %1.").arg(QDir::toNativeSeparators(destino)));
    } catch (...) {
        // The scratch file and its journal are removed before the error goes on, so no partial
        // file remains under either name.
        QFile::remove(provisorio);
        QFile::remove(provisorio + QStringLiteral("-journal"));
        throw;
    }
    // This removes the scratch file when the rename lost to an existing destination; after a
    // successful rename there is nothing left to remove.
    QFile::remove(provisorio);
}

}  // namespace

db::Database AbroVesk(const LugarHost& lugar) { return db::Database::open(lugar.vesk(), lugar.clave); }

db::Database AbroSistema(const LugarHost& lugar) { return db::Database::open(lugar.sistema(), lugar.clave); }

void CreoBasesHost(const LugarHost& lugar) {
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(lugar.carpeta))
        throw db::DbError(0, QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(lugar.carpeta)));
    // The two files are independent, so a failure on the second leaves the first in place.
    creoBase(lugar.vesk(), lugar.clave, &creoTablasVesk);
    creoBase(lugar.sistema(), lugar.clave, &creoTablasSistema);
}

void AgregoExcepcion(db::Database& sistema, ListaExcepciones lista, double cuit) {
    // The number is bound as parameter ?1 in whichever table the list selects.
    sistema.run(lista == ListaExcepciones::Cuits ? QStringLiteral("INSERT INTO CUITS (nro) VALUES (?1)")
                                                 : QStringLiteral("INSERT INTO CUITEXTR (cuitExt) VALUES (?1)"),
                {cuit});
}

}  // namespace host
