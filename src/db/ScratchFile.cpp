#include "db/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/DbError.h"
#include "db/MensajeFalla.h"

namespace db {

namespace {

constexpr int kCannotCreate = 14;  // the engine's "unable to open" number
constexpr int kUniqueLength = 6;
constexpr int kAttempts = 100;

QString systemReason() { return CausaSistema(errno); }

QString listPath(const QString& programFolder) { return QDir(programFolder).filePath(ScratchListName()); }

// Scratch files alive in this process, per list: the list is emptied when the last one is gone.
QHash<QString, int>& alive() {
    static QHash<QString, int> counts;
    return counts;
}

bool removeWithJournal(const QString& path) {
    bool removed = true;
    for (const QString& file : {path, path + QStringLiteral("-journal")})
        if (QFileInfo(file).isFile() && !QFile::remove(file)) removed = false;
    return removed;
}

void note(const QString& list, const QString& path) {
    const QByteArray line = QFile::encodeName(path) + '\n';
    const int fd = ::open(QFile::encodeName(list).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, line.constData(), static_cast<size_t>(line.size())) == line.size();
    const QString reason = systemReason();
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written)
        throw DbError(kCannotCreate, QStringLiteral("No se puede escribir %1: %2").arg(QDir::toNativeSeparators(list), reason));
}

QString uniquePart() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (int i = 0; i < kUniqueLength; ++i)
        part += QLatin1Char(kChars[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kChars - 1))]);
    return part;
}

// The folder holding `path` is written in place; the rename only lasts once the folder does.
void syncFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString ScratchListName() { return QStringLiteral("RG7316.tmp"); }

bool LooksLikeScratchFile(const QString& fileName) {
    static const QRegularExpression kShape(QStringLiteral("^\\..+-[A-Za-z0-9]{6}\\.[a-z]+(-journal)?$"));
    return kShape.match(fileName).hasMatch();
}

ScratchFile::ScratchFile(const QString& programFolder, const QString& beside, const QString& kind) {
    const QFileInfo near(beside);
    const QString list = listPath(programFolder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = near.absoluteDir().filePath(
            QStringLiteral(".%1-%2.%3").arg(near.fileName(), uniquePart(), kind));
        note(list, candidate);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            path_ = candidate;
            ++alive()[list];
            list_ = list;
            return;
        }
        if (errno != EEXIST)
            throw DbError(kCannotCreate, QStringLiteral("No se puede crear un archivo en %1: %2")
                                             .arg(QDir::toNativeSeparators(near.absolutePath()), systemReason()));
    }
    throw DbError(kCannotCreate, QStringLiteral("No se puede crear un archivo en %1.")
                                     .arg(QDir::toNativeSeparators(near.absolutePath())));
}

ScratchFile::~ScratchFile() {
    const bool gone = path_.isEmpty() || removeWithJournal(path_);
    int& count = alive()[list_];
    if (--count == 0 && gone) QFile::remove(list_);
}

void RemoveLeftoverScratchFiles(const QString& programFolder) {
    const QString list = listPath(programFolder);
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly)) return;
    bool allGone = true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty()) continue;
        const QString path = QFile::decodeName(line);
        // Only names the program gives its scratch files: the list may not be trusted beyond that.
        if (LooksLikeScratchFile(QFileInfo(path).fileName()) && !removeWithJournal(path)) allGone = false;
    }
    file.close();
    if (allGone) QFile::remove(list);
}

QString ReplaceFile(const QString& replacement, const QString& target) {
    const QByteArray from = QFile::encodeName(replacement);
    const QByteArray to = QFile::encodeName(target);
    struct stat current {};
    if (::stat(to.constData(), &current) == 0) {
        // A group-shared database stays shared: other members must still be able to write it.
        ::chmod(from.constData(), current.st_mode & 07777);
        if (::chown(from.constData(), current.st_uid, current.st_gid) != 0 &&
            ::chown(from.constData(), static_cast<uid_t>(-1), current.st_gid) != 0) {
            // Not permitted: the file stays this user's, in this user's group.
        }
        // chown may clear set-id bits; the mode is set once more.
        ::chmod(from.constData(), current.st_mode & 07777);
    }
    if (std::rename(from.constData(), to.constData()) != 0) return systemReason();
    syncFolder(target);
    return {};
}

}  // namespace db
