/*
 * Builds a new declaration database in one transaction. It creates the tables marked to come with
 * it, copies the reference database's import layouts into DisenioImportacion, and writes the
 * version marker '0' into verDB_EXE.
 */
#include "db/Creacion.h"

#include <QFile>

#include "db/Database.h"
#include "db/Schema.h"

namespace {

// One list serves both the SELECT and the INSERT, so column i of a row read binds to placeholder i
// + 1.
const QString kLayoutColumns =
    QStringLiteral("Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato");

void createTables(db::Database& database) {
    for (const db::TableDef& table : db::declarationSchema())
        if (table.createdWithDatabase) db::creoTabla(database, table);
}

}  // namespace

void seedLayouts(db::Database& target, const QString& referencePath, const QString& password) {
    db::Database reference = db::Database::open(referencePath, password);
    db::Statement read = reference.prepare(
        QStringLiteral("SELECT %1 FROM DisenioImportacion ORDER BY rowid").arg(kLayoutColumns));
    db::Statement insert = target.prepare(QStringLiteral("INSERT INTO DisenioImportacion (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                                              .arg(kLayoutColumns));
    while (read.next()) {
        insert.reset(true);
        for (int column = 0; column < read.columnCount(); ++column) insert.bind(column + 1, read.value(column));
        insert.run();
    }
    target.run(QStringLiteral("INSERT INTO verDB_EXE (version) VALUES (?1)"), {QStringLiteral("0")});
}

void CreoBaseDeclaraciones(const QString& path, const QString& password, const QString& referencePath) {
    db::Database database = db::Database::create(path, password);
    try {
        db::Transaction transaction(database);
        createTables(database);
        seedLayouts(database, referencePath, password);
        transaction.commit();
    } catch (...) {
        // Leaving the try block has already rolled the transaction back. The connection is closed
        // before the half-built file is removed, and then the error goes on to the caller.
        database.close();
        QFile::remove(path);
        throw;
    }
}
