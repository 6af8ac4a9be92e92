/*
 * Runs rg7316-cli as a child process for the tests. InstalledCli puts the executable into the
 * temporary program folder, FolderEnvironment keeps its per-user data inside that folder, and run
 * starts a program with that environment, waits up to two minutes and gathers exit code and
 * output. The public runners differ only in how the command line is built; CreoDeclaracionCli lets
 * one run create the database, then writes to it directly.
 */
#include "support/Cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

#include "db/Database.h"
#include "support/Fixtures.h"

QString InstalledCli(const ProgramFolder& folder) {
    // The built program's own name: "rg7316-cli.exe" on Windows.
    const QString exe = folder.appFolder() + QFileInfo(QStringLiteral(RG_CLI_EXE)).fileName();
    // Copied only when missing, so later calls reuse the first copy.
    if (!QFile::exists(exe)) QFile::copy(QStringLiteral(RG_CLI_EXE), exe);
    return exe;
}

QProcessEnvironment FolderEnvironment(const ProgramFolder& folder) { return FolderEnvironment(folder.root()); }

QProcessEnvironment FolderEnvironment(const QString& root) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // root() already ends in "/", so no separator is added.
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("datos"));
    return entorno;
}

namespace {

CliResult run(const ProgramFolder& folder, const QString& program, const QStringList& arguments,
              const QString& temporales = {}) {
    QProcess process;
    QProcessEnvironment entorno = FolderEnvironment(folder);
    if (!temporales.isEmpty()) {
        entorno.insert(QStringLiteral("TMPDIR"), temporales);
        // Qt's runtime folder would go there too.
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.root() + QStringLiteral("runtime"));
    }
    process.setProcessEnvironment(entorno);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        throw std::runtime_error("rg7316-cli did not finish: " + process.errorString().toStdString());
    // -1 stands for a run that did not exit normally, such as one killed by a signal.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace


CliResult RunCli(const ProgramFolder& folder, const QStringList& arguments, const QString& cuit) {
    return run(folder, InstalledCli(folder), QStringList{cuit} + arguments);
}

// Bash runs the limit, then exec "$@"; "bash" fills $0 and the executable, CUIT and arguments fill
// $@. If the limit command fails, && stops and the exit code is bash's own.
CliResult RunCliLimitado(const ProgramFolder& folder, const QString& limite, const QStringList& arguments,
                         const QString& temporales) {
    // bash: its ulimit counts -f and -d in KB (dash counts -f in 512-byte blocks).
    return run(folder, QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), limite + QStringLiteral(" && exec \"$@\""), QStringLiteral("bash"),
                           InstalledCli(folder), QString::fromLatin1(ProgramFolder::kCuit)} +
                   arguments,
               temporales);
}

CliResult RunCliBytes(const ProgramFolder& folder, const QList<QByteArray>& arguments) {
    // QProcess encodes its arguments as UTF-8; the shell's printf writes every byte as given.
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& argument : arguments) {
        script += QStringLiteral(" \"$(printf '");
        // Each byte becomes a three-digit octal escape: byte 0xE9 gives "\351", which printf turns
        // back into that one byte inside the quoted substitution.
        for (const char byte : argument) script += QStringLiteral("\\%1").arg(static_cast<uchar>(byte), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    // The executable follows the script, so it is $0 and exec "$0" runs it with the rebuilt
    // arguments.
    return run(folder, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, InstalledCli(folder)});
}

bool CreoDeclaracionCli(const ProgramFolder& folder, const QString& tipo, double patrimonio) {
    // The header row is inserted only once the program's own run has created the database.
    if (RunCli(folder, {QStringLiteral("declaraciones")}).exitCode != 0) return false;
    db::Database base = db::Database::open(folder.declarations(), password());
    // The CUIT goes in as a number, the digits of kCuitDigits.
    base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                            "PatrimonioNeto) VALUES (?1, 2024, '00', ?2, 'N', ?3)"),
             {30500010912.0, tipo, patrimonio});
    return true;
}
