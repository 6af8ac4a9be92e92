/*
 * Lists the folder's files, hidden and system ones included, whose names the program's
 * scratch-file test accepts or that equal its scratch-list name.
 */
#include "support/Restos.h"

#include <QDir>

#include "db/ScratchFile.h"

QStringList ScratchFilesIn(const QString& folder) {
    QStringList left;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (db::LooksLikeScratchFile(name) || name == db::ScratchListName()) left << name;
    return left;
}
