// Creates the host launcher's databases in a folder, for a demo or a test:
//   rg7316-hostdb FOLDER [--informant CUIT NAME]... [--without-address CUIT NAME]...
//                        [--exception CUIT]... [--foreign CUIT]... [--password TEXT]
// CUIT is written into contribs exactly as given (dashed or not). Existing files are replaced.
// A FOLDER starting with "-" is refused: give "./-name" for such a folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "db/Database.h"
#include "host/BasesHost.h"
#include "host/Contribuyentes.h"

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
    // A folder named like an option ("--help") is a mistyped command line, not a folder to fill.
    if (args.size() < 2 || args.at(1).startsWith(QLatin1Char('-'))) return false;
    request.folder = QDir(args.at(1)).absolutePath() + QLatin1Char('/');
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

// The tool replaces what it finds: a fixture starts from nothing.
host::LugarHost freshPlace(const Request& request) {
    const host::LugarHost lugar{request.folder, request.password};
    QFile::remove(lugar.vesk());
    QFile::remove(lugar.sistema());
    host::CreoBasesHost(lugar);
    return lugar;
}

void writeVesk(const host::LugarHost& lugar, const Request& request) {
    db::Database vesk = host::AbroVesk(lugar);
    db::Transaction tx(vesk);
    const host::Domicilio address{QStringLiteral("AV. DE MAYO"), QStringLiteral("1200"), QStringLiteral("CIUDAD AUTONOMA"),
                                  QStringLiteral("1085"), 0};
    int number = 0;
    for (const Contributor& c : request.contributors) {
        ++number;
        host::EscriboContribuyente(vesk, c.cuit, c.name, number);
        if (c.withAddress) host::EscriboDomicilio(vesk, number, address);
    }
    tx.commit();
}

void writeSistema(const host::LugarHost& lugar, const Request& request) {
    db::Database sistema = host::AbroSistema(lugar);
    db::Transaction tx(sistema);
    for (const QString& cuit : request.exceptions)
        host::AgregoExcepcion(sistema, host::ListaExcepciones::Cuits, cuit.toDouble());
    for (const QString& cuit : request.foreign)
        host::AgregoExcepcion(sistema, host::ListaExcepciones::Extranjeras, cuit.toDouble());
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
        const host::LugarHost lugar = freshPlace(request);
        writeVesk(lugar, request);
        writeSistema(lugar, request);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "rg7316-hostdb: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
