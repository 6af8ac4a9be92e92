// Builds the reference database from tab-separated data files.
// Each file <Table>.tsv starts with a line of column definitions "Name:TYPE" (TYPE is an SQL
// type such as DOUBLE, INTEGER or TEXT(50)); every other non-empty line is one row.
// An optional line starting with "#index " names an index: "#index Principal Codigo".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "db/Database.h"
#include "shell/Settings.h"

namespace {

// Creates one table from one .tsv file and fills it through a single prepared insert. The table is
// named after completeBaseName, so "A.b.tsv" gives table "A.b". It throws DbError when the file
// cannot be read or a row has the wrong number of values.
void loadTable(db::Database& database, const QFileInfo& file) {
    QFile in(file.filePath());
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::DbError(0, QStringLiteral("cannot read %1").arg(file.filePath()));
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::Utf8);
    const QString table = file.completeBaseName();

    QStringList names;
    QStringList definitions;
    // A header "Codigo:INTEGER\tNombre:TEXT(50)" gives the quoted names Codigo and Nombre.
    // Everything after the first colon is kept as the column's type.
    for (const QString& column : stream.readLine().split('\t')) {
        const QString name = column.section(':', 0, 0).trimmed();
        names << db::Database::quoted(name);
        definitions << db::Database::quoted(name) + ' ' + column.section(':', 1).trimmed();
    }
    database.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::Database::quoted(table), definitions.join(", ")));

    QStringList marks;
    // The placeholders ?1 to ?n follow the column order of the header.
    for (int i = 1; i <= names.size(); ++i) marks << QStringLiteral("?%1").arg(i);
    db::Statement insert = database.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(db::Database::quoted(table), names.join(", "), marks.join(", ")));
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.trimmed().isEmpty()) continue;
        // An index line can come anywhere after the header. "#index Principal Codigo" in
        // Provincias.tsv creates index Provincias_Principal on (Codigo).
        if (line.startsWith(QLatin1String("#index "))) {
            const QStringList parts = line.mid(7).split(' ', Qt::SkipEmptyParts);
            QStringList cols;
            for (const QString& c : parts.mid(1)) cols << db::Database::quoted(c);
            database.execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                 .arg(db::Database::quoted(table + '_' + parts.first()), db::Database::quoted(table),
                                      cols.join(", ")));
            continue;
        }
        // Lines are split on tabs without trimming, so trailing empty values count. Every value is
        // bound as text.
        const QStringList values = line.split('\t');
        if (values.size() != names.size())
            throw db::DbError(0, QStringLiteral("%1: %2 values where %3 columns: %4")
                                     .arg(file.fileName()).arg(values.size()).arg(names.size()).arg(line));
        insert.reset(true);
        for (int i = 0; i < values.size(); ++i) insert.bind(i + 1, values.at(i));
        insert.run();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: rg7316-refdb DATA_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    try {
        const QString output = args.at(2);
        // Any old output file is removed first, so create starts from nothing.
        QFile::remove(output);
        // The password comes from the settings in the output file's folder.
        const QString password = Settings(QFileInfo(output).absolutePath() + '/').databasePassword();
        db::Database database = db::Database::create(output, password);
        // All tables are loaded in one transaction. A DbError skips the commit, and the half-built
        // file is then removed.
        db::Transaction tx(database);
        // Sorting by name gives the files, and so the tables, a fixed order.
        const QFileInfoList files = QDir(args.at(1)).entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) loadTable(database, file);
        tx.commit();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "rg7316-refdb: %s\n", qPrintable(e.description()));
        QFile::remove(args.at(2));
        return 1;
    }
    return 0;
}
