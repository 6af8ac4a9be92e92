/*
 * Checks a database copy three ways: row counts for every table, SQLite's integrity_check, and a
 * comparison of the tables and columns against declarationSchema. IntegrityFailure and
 * LayoutDifference answer an empty string when all is well and a failure text otherwise.
 * LayoutDifference stops at the first difference it finds.
 */
#include "db/CopyCheck.h"

#include <QFile>
#include <QSet>

#include "db/Database.h"
#include "db/Schema.h"

namespace db {

namespace {

QStringList integrityLines(Database& database) {
    QStringList lines;
    Statement st = database.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (st.next()) lines << st.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

QSet<QString> lowerNames(const QStringList& names) {
    QSet<QString> set;
    for (const QString& name : names) set << name.toLower();
    return set;
}

}  // namespace

QHash<QString, qint64> RowCounts(Database& database) {
    QHash<QString, qint64> counts;
    for (const QString& table : database.tables())
        counts.insert(table, database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoted(table)))
                                 .toLongLong());
    return counts;
}

QString IntegrityFailure(Database& database, const QString& listing) {
    const QStringList lines = integrityLines(database);
    // A sound database answers exactly one line, "ok".
    if (lines == QStringList{QStringLiteral("ok")}) return {};
    if (lines.isEmpty()) return QStringLiteral("integrity_check sin respuesta");
    if (lines.size() == 1) return lines.first();
    // With several problems, only the first and a count go into the message; four lines give
    // "<first>; 3 problemas más". The whole list is written to listing, replacing any earlier
    // file.
    QFile file(listing);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') > 0 && file.flush();
    // The file's path is mentioned only if open, write and flush all succeeded.
    return written ? QStringLiteral("%1; %2 problemas más, la lista completa está en %3")
                         .arg(lines.first())
                         .arg(lines.size() - 1)
                         .arg(listing)
                   : QStringLiteral("%1; %2 problemas más").arg(lines.first()).arg(lines.size() - 1);
}

QString LayoutDifference(const Database& database) {
    for (const TableDef& table : declarationSchema()) {
        // Only tables flagged createdWithDatabase are compared.
        if (!table.createdWithDatabase) continue;
        if (!database.hasTable(table.name)) return QStringLiteral("falta la tabla %1").arg(table.name);
        QStringList described;
        for (const ColumnDef& column : table.columns) described << column.name;
        QStringList stored;
        for (const ColumnInfo& column : database.columns(table.name)) stored << column.name;
        // Names are compared as lower-case sets, so case and column order do not matter and a
        // repeated name counts once. A missing or extra column is still a difference.
        if (lowerNames(described) != lowerNames(stored))
            return QStringLiteral("la tabla %1 no tiene las columnas del formato actual").arg(table.name);
    }
    return {};
}

}  // namespace db
