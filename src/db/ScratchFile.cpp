/*
 * Creates empty files with unique names next to a given file and records each path in a list file
 * in the program folder. The path is recorded before the file is created, so a later run can
 * delete leftovers with RemoveLeftoverScratchFiles. A per-process count for each list lets the
 * last destructor remove the list. ReplaceFile moves one file over another and reports the system
 * cause on failure.
 */
#include "db/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "db/DbError.h"
#include "db/MensajeFalla.h"
#include "platform/Archivos.h"

namespace db {

namespace {

constexpr int kCannotCreate = 14;  // the engine's "unable to open" number
constexpr int kUniqueLength = 6;
// The number of random names tried before giving up.
constexpr int kAttempts = 100;

QString listPath(const QString& programFolder) { return QDir(programFolder).filePath(ScratchListName()); }

// Scratch files alive in this process, per list: the list is emptied when the last one is gone.
QHash<QString, int>& alive() {
    static QHash<QString, int> counts;
    return counts;
}

// Files that do not exist count as removed; false only when an existing file could not be deleted.
bool removeWithJournal(const QString& path) {
    bool removed = true;
    for (const QString& file : {path, path + QStringLiteral("-journal")})
        if (QFileInfo(file).isFile() && !QFile::remove(file)) removed = false;
    return removed;
}

void note(const QString& list, const QString& path) {
    int number = 0;
    if (!platform::AppendToFile(list, path.toUtf8() + '\n', &number))
        throw DbError(kCannotCreate,
                      QStringLiteral("No se puede escribir %1: %2").arg(QDir::toNativeSeparators(list), CausaSistema(number)));
}

QString uniquePart() {
    // Draws 6 of the 62 letters and digits, which matches the [A-Za-z0-9]{6} part of
    // LooksLikeScratchFile.
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (int i = 0; i < kUniqueLength; ++i)
        part += QLatin1Char(kChars[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kChars - 1))]);
    return part;
}

}  // namespace

QString ScratchListName() { return QStringLiteral("RG7316.tmp"); }

bool LooksLikeScratchFile(const QString& fileName) {
    // For example, beside "datos.mdb" with kind "db" gives ".datos.mdb-a1B2c3.db", or the same
    // name followed by "-journal".
    static const QRegularExpression kShape(QStringLiteral("^\\..+-[A-Za-z0-9]{6}\\.[a-z]+(-journal)?$"));
    return kShape.match(fileName).hasMatch();
}

ScratchFile::ScratchFile(const QString& programFolder, const QString& beside, const QString& kind) {
    const QFileInfo near(beside);
    const QString list = listPath(programFolder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = near.absoluteDir().filePath(
            QStringLiteral(".%1-%2.%3").arg(near.fileName(), uniquePart(), kind));
        // Every candidate is listed before creation, including ones that turn out to be taken, so
        // a crash right after creating the file still leaves it in the list.
        note(list, candidate);
        int number = 0;
        const platform::Creacion made = platform::CreateExclusive(candidate, &number);
        if (made == platform::Creacion::Creado) {
            path_ = candidate;
            ++alive()[list];
            list_ = list;
            return;
        }
        // Any other outcome than Creado or Fallo means the name was taken, and the loop tries
        // another one.
        if (made == platform::Creacion::Fallo)
            throw DbError(kCannotCreate, QStringLiteral("No se puede crear un archivo en %1: %2")
                                             .arg(QDir::toNativeSeparators(near.absolutePath()), CausaSistema(number)));
    }
    throw DbError(kCannotCreate, QStringLiteral("No se puede crear un archivo en %1.")
                                     .arg(QDir::toNativeSeparators(near.absolutePath())));
}

ScratchFile::~ScratchFile() {
    // The list file is deleted only when this was the last live file for that list and its own
    // files are gone; otherwise the list keeps the path for the next cleanup.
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
        const QString path = QString::fromUtf8(line);
        // Only names the program gives its scratch files: the list may not be trusted beyond that.
        if (LooksLikeScratchFile(QFileInfo(path).fileName()) && !removeWithJournal(path)) allGone = false;
    }
    file.close();
    if (allGone) QFile::remove(list);
}

QString ReplaceFile(const QString& replacement, const QString& target) {
    const int number = platform::MoveIntoPlace(replacement, target);
    return number == 0 ? QString() : CausaSistema(number);
}

}  // namespace db
