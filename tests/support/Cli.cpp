#include "support/Cli.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

#include "support/Fixtures.h"

CliResult RunCli(const ProgramFolder& folder, const QStringList& arguments, const QString& cuit) {
    const QString exe = folder.appFolder() + QStringLiteral("rg7316-cli");
    if (!QFile::exists(exe)) QFile::copy(QStringLiteral(RG_CLI_EXE), exe);
    QProcess process;
    // The per-user data (the system folder of presentations) stays inside the temporary installation.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), folder.root() + QStringLiteral("datos"));
    process.setProcessEnvironment(entorno);
    process.start(exe, QStringList{cuit} + arguments);
    if (!process.waitForFinished(120000)) throw std::runtime_error("rg7316-cli did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
