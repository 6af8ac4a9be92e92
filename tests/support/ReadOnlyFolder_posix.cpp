/*
 * Makes a folder read-only on POSIX: as root, by bind-mounting it onto itself and remounting that
 * bind read-only; otherwise, with mode 0555. The destructor undoes whichever was used.
 */
#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("mount"), args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path) {
    if (geteuid() == 0) {
        mounted_ = run({QStringLiteral("--bind"), path_, path_});
        if (mounted_) run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), path_, path_});
    } else {
        chmod(QFile::encodeName(path_).constData(), 0555);
    }
    // ok_ comes from an actual check that the folder cannot be written, not from the results of
    // the steps above.
    ok_ = !QFileInfo(path_).isWritable();
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {path_});
    else chmod(QFile::encodeName(path_).constData(), 0755);
}
