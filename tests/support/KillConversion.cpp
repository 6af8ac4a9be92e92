/*
 * Checks that converting an old-generation declarations file holds up when the run dies at a
 * commit. Trials writes the old file with generated holders and keeps a starting database that
 * reset lays down before each run; runChild runs the kill-child program with RG7316_KILL_AT_COMMIT
 * naming the commit to die at; settled reopens the program and fingerprints the data.
 * RunConversionKills counts commits in an uncut run, then kills at chosen commits and requires
 * each run to end with the untouched or the finished data and no scratch files left.
 */
#include "support/KillConversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <random>
#include <stdexcept>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/KillTrials.h"
#include "support/OldGenerationFixture.h"
#include "support/Restos.h"

namespace {

// Holders of 2003 with house numbers 1..n (every other one stored as a fraction-free real).
void addHolders(db::Database& base, const QString& table, int n) {
    // Global holdings have no row number.
    const bool edit = base.hasColumn(table, QStringLiteral("Edit"));
    db::Transaction tx(base);
    const QString columns = edit ? QStringLiteral("CUIT, Periodoinformado, Numero, Edit")
                                 : QStringLiteral("CUIT, Periodoinformado, Numero");
    const QString marks = edit ? QStringLiteral("?1, 2003, ?2, ?3") : QStringLiteral("?1, 2003, ?2");
    db::Statement st = base.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks));
    for (int i = 1; i <= n; ++i) {
        st.reset(true);
        // Odd i binds Numero as a double and even i as an integer, so both storage kinds meet the
        // conversion; Edit, where present, is i + 1.
        QVariantList values{old_generation::kCuit, i % 2 ? QVariant(double(i)) : QVariant(qint64(i))};
        if (edit) values << double(i + 1);
        st.bindAll(values);
        st.run();
    }
    tx.commit();
}

void writeOld(const QString& path, int holders) {
    QFile::remove(path);
    writeOldGenerationFile(path, password());
    db::Database base = db::Database::open(path, password());
    addHolders(base, QStringLiteral("Titulares"), holders);
    // The other tables get a tenth as many rows, at least one: 25 holders give 2 each, 5 give 1.
    for (const char* table : {"Directores", "FonInvTitulares", "Globales", "Dimporta"})
        addHolders(base, QLatin1String(table), std::max(holders / 10, 1));
}

struct Child {
    bool killed = false;
    int commits = 0;
    QString error;
};

Child runChild(const ProgramFolder& f, const QStringList& arguments, int killAt) {
    QProcess process;
    QProcessEnvironment environment = FolderEnvironment(f);
    // Zero leaves the variable unset for an uncut run.
    if (killAt > 0) environment.insert(QStringLiteral("RG7316_KILL_AT_COMMIT"), QString::number(killAt));
    process.setProcessEnvironment(environment);
    process.start(KillChildProgram(), QStringList{f.appFolder()} + arguments);
    if (!process.waitForFinished(600000)) throw std::runtime_error("the child did not finish");
    Child child;
    // Only a crash exit counts as killed; a normal exit with any code does not.
    child.killed = process.exitStatus() == QProcess::CrashExit;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The number after "commits " on stdout, so "commits 12" gives 12; without that text it reads
    // 0.
    child.commits = out.section(QStringLiteral("commits "), 1).trimmed().toInt();
    child.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return child;
}

// The program started until it opens the database (a conversion ends its run); why not, or
// nothing.
QString startUntilOpen(const ProgramFolder& f) {
    CliResult r;
    // A start that converts ends its run without opening, so up to four starts are made; the first
    // exit code 0 ends the loop.
    for (int start = 0; start < 4; ++start) {
        r = RunCli(f, {QStringLiteral("declaraciones")});
        if (r.exitCode == 0) return {};
    }
    return QStringLiteral("four starts did not open it (%1): %2").arg(r.exitCode).arg(r.err.trimmed());
}

QString scratchLeft(const ProgramFolder& f) {
    const QStringList left = ScratchFilesIn(f.appFolder());
    return left.isEmpty() ? QString() : QStringLiteral("left in the program folder: ") + left.join(QStringLiteral(", "));
}

class Trials {
public:
    // StartUp: the old file itself is the starting database. Restore: it becomes the backup, and
    // the database a first run creates is kept as the start.
    Trials(ConversionRoute route, int holders) : route_(route) {
        if (route_ == ConversionRoute::StartUp) {
            writeOld(initial(), holders);
        } else {
            writeOld(backup(), holders);
            if (!CreoDeclaracionCli(f_)) throw std::runtime_error("cannot create the current database");
            QFile::remove(initial());
            if (!QFile::copy(f_.declarations(), initial())) throw std::runtime_error("cannot keep the database");
        }
    }

    QStringList arguments() const {
        return route_ == ConversionRoute::StartUp ? QStringList{QStringLiteral("start")}
                                                  : QStringList{QStringLiteral("restore"), backup()};
    }

    void reset() {
        // The journal goes too so one left by a killed run is not applied to the fresh copy; the
        // database is removed because QFile::copy never overwrites.
        for (const QString& name : {QStringLiteral("RG7316.mdb"), QStringLiteral("RG7316.mdb-journal")})
            QFile::remove(f_.appFolder() + name);
        if (!QFile::copy(initial(), f_.declarations())) throw std::runtime_error("cannot lay the database");
    }

    // The data a run leaves once the program opens again; throws when it does not open.
    QByteArray settled() {
        const QString failure = startUntilOpen(f_);
        if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
        // Taken only after the program has opened the file, so any recovery done on opening is
        // included.
        return DataFingerprint(f_.declarations());
    }

    const ProgramFolder& folder() const { return f_; }

private:
    QString initial() const { return f_.root() + QStringLiteral("inicial.mdb"); }
    QString backup() const { return f_.root() + QStringLiteral("anterior.r7316"); }

    ConversionRoute route_;
    ProgramFolder f_;
};

std::vector<int> killPoints(int commits, int kills, unsigned seed) {
    std::vector<int> points;
    for (int k = 1; k <= commits; ++k) points.push_back(k);
    if (kills <= 0 || kills >= commits) return points;
    if (seed == 0) {  // spread evenly, the first and the last among them
        std::vector<int> spread;
        // With 10 commits and 4 kills this gives 1, 4, 7 and 10; one kill gives commit 1 only.
        for (int i = 0; i < kills; ++i) spread.push_back(1 + (commits - 1) * i / std::max(kills - 1, 1));
        return spread;
    }
    // One seed picks the same commits each time under one standard library; they are sorted so
    // trials go in commit order.
    std::mt19937 random(seed);
    std::shuffle(points.begin(), points.end(), random);
    points.resize(static_cast<size_t>(kills));
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace

ConversionKillReport RunConversionKills(ConversionRoute route, int holders, int kills, unsigned seed) {
    Trials trials(route, holders);
    ConversionKillReport report;
    trials.reset();
    // On start-up before stays empty, so a killed run is held to the finished data.
    const QByteArray before = route == ConversionRoute::Restore ? trials.settled() : QByteArray();
    trials.reset();
    const Child uncut = runChild(trials.folder(), trials.arguments(), 0);
    if (uncut.killed || uncut.commits == 0) throw std::runtime_error(("the uncut run failed: " + uncut.error).toStdString());
    report.commits = uncut.commits;
    const QByteArray after = trials.settled();
    // Were the data unchanged, a killed run could not be told from an uncut one.
    if (after == before) throw std::runtime_error("the uncut run changed nothing");

    for (const int k : killPoints(uncut.commits, kills, seed)) {
        trials.reset();
        ++report.trials;
        QString failure;
        const Child child = runChild(trials.folder(), trials.arguments(), k);
        // Not killed means the child ended before commit k came.
        if (!child.killed) {
            failure = QStringLiteral("commit %1 never came (%2)").arg(k).arg(child.error);
        } else {
            try {
                const QByteArray data = trials.settled();
                // The conversion must be kept whole or not at all; anything between is a failure.
                if (data != after && data != before)
                    failure = QStringLiteral("the data are not those of an uncut run");
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
        }
        // Scratch files are checked only when the data passed, so each trial reports one reason.
        if (failure.isEmpty()) failure = scratchLeft(trials.folder());
        if (!failure.isEmpty()) {
            ++report.partial;
            report.failures << QStringLiteral("killed at commit %1: %2").arg(k).arg(failure);
        }
    }
    return report;
}
