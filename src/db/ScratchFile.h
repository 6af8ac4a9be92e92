#pragma once

#include <QString>

namespace db {

// A file the program writes before it takes its real name (a copy being converted, compacted,
// restored or backed up). Its name has a unique part and it is created exclusively, so it never
// meets a file of the user's; before it is created its path is noted in the program folder's
// list of scratch files, so that what a killed run leaves is removed by the next run that holds
// the program's lock, and nothing else is.
class ScratchFile {
public:
    // Creates an empty file named "." + name of `beside` + "-XXXXXX." + `kind` in the folder of
    // `beside`. Throws DbError when it cannot be created (folder not writable, disk full).
    ScratchFile(const QString& programFolder, const QString& beside, const QString& kind);
    // Removes the file and its journal unless it took another name.
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return path_; }
    // The file was renamed into place: nothing is left to remove.
    void taken() { path_.clear(); }

private:
    QString path_;
    QString list_;
};

// Removes the scratch files (and their journals) that runs cut short have left, as noted in the
// program folder's list, then empties the list. The caller holds the program's lock.
void RemoveLeftoverScratchFiles(const QString& programFolder);

// The name of the program folder's list of scratch files.
QString ScratchListName();

// True when `fileName` is shaped like a scratch file's name.
bool LooksLikeScratchFile(const QString& fileName);

// Puts `replacement` in place of `target` in one rename, after giving it the mode, owner and
// group of the file it replaces (owner and group as far as the system lets this user). Empty on
// success, else the system's reason; on failure `target` is untouched.
QString ReplaceFile(const QString& replacement, const QString& target);

}  // namespace db
