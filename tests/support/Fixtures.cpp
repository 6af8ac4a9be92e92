/*
 * Builds the temporary installation for tests: the constructor copies the built program folder's
 * files into <root>/program/, leaving out the declarations database and the program's executables,
 * then runs the host tool to write the host databases at the root.
 */
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

#include "shell/Settings.h"

namespace {

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    // One level only: files of the folder, not its subfolders; QFile::copy never overwrites an
    // existing file.
    for (const QString& name : source.entryList(QDir::Files)) QFile::copy(source.filePath(name), to + QLatin1Char('/') + name);
}

}  // namespace

QStringList ProgramFolder::defaultHost() {
    return {QStringLiteral("--informant"), QString::fromLatin1(kCuit), QString::fromLatin1(kNombre)};
}

ProgramFolder::ProgramFolder(const QStringList& hostArgs) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    QDir().mkpath(appFolder());
    const QDir program(QStringLiteral(RG_PROGRAM_DIR));
    for (const QString& name : program.entryList(QDir::Files)) {
        // Names starting with "rg7316" are left out; InstalledCli copies rg7316-cli on demand.
        if (name == QLatin1String("RG7316.mdb") || name.startsWith(QLatin1String("rg7316"))) continue;
        QFile::copy(program.filePath(name), appFolder() + name);
    }
    // On Windows the Qt plugins (platforms/, styles/) live in folders beside the program.
    for (const QString& name : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) copyFolder(program.filePath(name), appFolder() + name);
    writeHost(hostArgs);
}

void ProgramFolder::writeHost(const QStringList& hostArgs) const {
    QProcess tool;
    tool.start(QStringLiteral(RG_HOSTDB_TOOL), QStringList{root()} + hostArgs);
    // A run over 30 seconds or a nonzero exit throws with the tool's error output.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        throw std::runtime_error(("host tool failed: " + tool.readAllStandardError()).toStdString());
}

QString password() { return Settings(QString()).databasePassword(); }
