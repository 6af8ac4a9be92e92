// Creates the host launcher's databases in a folder, for a demo or a test:
//   rg7316-hostdb FOLDER [--informant CUIT NAME]... [--without-address CUIT NAME]...
//                        [--exception CUIT]... [--foreign CUIT]... [--password TEXT]
// CUIT is written into contribs exactly as given (dashed or not). Existing files are replaced.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "db/Database.h"

namespace {

struct Contributor {
    QString cuit;
    QString name;
    bool withAddress;
};

struct Request {
    QString folder;
    QString password = QStringLiteral("hoWelSutraMo");
    QList<Contributor> contributors;
    QStringList exceptions;
    QStringList foreign;
};

bool parse(const QStringList& args, Request& request) {
    if (args.size() < 2) return false;
    request.folder = args.at(1);
    for (int i = 2; i < args.size(); ++i) {
        const QString& flag = args.at(i);
        const bool twoValues = flag == QLatin1String("--informant") || flag == QLatin1String("--without-address");
        if (twoValues) {
            if (i + 2 >= args.size()) return false;
            request.contributors << Contributor{args.at(i + 1), args.at(i + 2), flag == QLatin1String("--informant")};
            i += 2;
        } else if (flag == QLatin1String("--exception") || flag == QLatin1String("--foreign") ||
                   flag == QLatin1String("--password")) {
            if (i + 1 >= args.size()) return false;
            const QString value = args.at(++i);
            if (flag == QLatin1String("--exception")) request.exceptions << value;
            else if (flag == QLatin1String("--foreign")) request.foreign << value;
            else request.password = value;
        } else {
            return false;
        }
    }
    return true;
}

void writeVesk(const Request& request) {
    const QString path = request.folder + QStringLiteral("/vesk.mdb");
    QFile::remove(path);
    db::Database vesk = db::Database::create(path, request.password);
    db::Transaction tx(vesk);
    vesk.execute(QStringLiteral("CREATE TABLE contribs (cuit TEXT(13), descrip TEXT(100), ncontrib INTEGER)"));
    vesk.execute(QStringLiteral(
        "CREATE TABLE domicilio (ncontrib INTEGER, calle TEXT(80), numero TEXT(6), localidad TEXT(42), "
        "codpost TEXT(10), provincia INTEGER)"));
    int number = 0;
    for (const Contributor& c : request.contributors) {
        ++number;
        vesk.run(QStringLiteral("INSERT INTO contribs (cuit, descrip, ncontrib) VALUES (?1, ?2, ?3)"),
                 {c.cuit, c.name, number});
        if (c.withAddress)
            vesk.run(QStringLiteral("INSERT INTO domicilio (ncontrib, calle, numero, localidad, codpost, provincia) "
                                    "VALUES (?1, 'AV. DE MAYO', '1200', 'CIUDAD AUTONOMA', '1085', 0)"),
                     {number});
    }
    tx.commit();
}

void writeSistema(const Request& request) {
    const QString path = request.folder + QStringLiteral("/sistema.mdb");
    QFile::remove(path);
    db::Database sistema = db::Database::create(path, request.password);
    db::Transaction tx(sistema);
    sistema.execute(QStringLiteral("CREATE TABLE CUITS (nro DOUBLE)"));
    sistema.execute(QStringLiteral("CREATE TABLE CUITEXTR (cuitExt DOUBLE)"));
    for (const QString& cuit : request.exceptions)
        sistema.run(QStringLiteral("INSERT INTO CUITS (nro) VALUES (?1)"), {cuit.toDouble()});
    for (const QString& cuit : request.foreign)
        sistema.run(QStringLiteral("INSERT INTO CUITEXTR (cuitExt) VALUES (?1)"), {cuit.toDouble()});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Request request;
    if (!parse(app.arguments(), request)) {
        std::fprintf(stderr,
                     "usage: rg7316-hostdb FOLDER [--informant CUIT NAME]... [--without-address CUIT NAME]...\n"
                     "                     [--exception CUIT]... [--foreign CUIT]... [--password TEXT]\n");
        return 2;
    }
    try {
        QDir().mkpath(request.folder);
        writeVesk(request);
        writeSistema(request);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "rg7316-hostdb: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
