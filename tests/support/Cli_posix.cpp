/*
 * Starts rg7316-cli and interrupts it mid-write: escribeEn looks through the process's open
 * descriptors under /proc for a path inside a folder, and InterrumpoCli polls that check until it
 * holds or the process ends, then sends SIGINT and gathers the result.
 */
#include "support/Cli.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <stdexcept>
#include <unistd.h>

#include "support/Fixtures.h"

// The interrupt trials read which files the process holds open in /proc and send it SIGINT.

namespace {

// Whether the process holds a file of the folder open.
bool escribeEn(qint64 pid, const QString& carpeta) {
    // The canonical path matches the resolved link targets; the trailing "/" keeps a sibling such
    // as "<folder>2" from matching.
    const QByteArray prefijo = QFile::encodeName(QDir(carpeta).canonicalPath() + '/');
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char destino[4096];
        // readlink adds no NUL, so only n bytes are taken.
        const ssize_t n = ::readlink(QFile::encodeName(fds + '/' + fd).constData(), destino, sizeof destino);
        if (n > 0 && QByteArray(destino, static_cast<int>(n)).startsWith(prefijo)) return true;
    }
    return false;
}

}  // namespace

CliResult InterrumpoCli(const ProgramFolder& folder, const QStringList& arguments, const QString& carpeta,
                        bool& detenido) {
    QProcess proceso;
    proceso.setProcessEnvironment(FolderEnvironment(folder));
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.start(InstalledCli(folder), QStringList{QString::fromLatin1(ProgramFolder::kCuit)} + arguments);
    if (!proceso.waitForStarted()) throw std::runtime_error("rg7316-cli did not start");
    QElapsedTimer reloj;
    reloj.start();
    bool termino = false;
    // Each pass checks the descriptors, then waits 1 ms for the end; termino is set only in passes
    // where nothing of the folder was open yet.
    while (!escribeEn(proceso.processId(), carpeta) && !(termino = proceso.waitForFinished(1)) && reloj.elapsed() < 120000) {
    }
    // After two minutes with neither, the process is still signalled.
    detenido = !termino && proceso.processId() > 0;
    if (detenido) ::kill(static_cast<pid_t>(proceso.processId()), SIGINT);
    if (!proceso.waitForFinished(120000)) throw std::runtime_error("rg7316-cli did not finish");
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1, QString(),
            QString::fromUtf8(proceso.readAllStandardError())};
}
