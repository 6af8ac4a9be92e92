#pragma once

#include <QString>

// Makes a folder unwritable for the life of the object, for root too: root ignores permission
// bits, so it gets a read-only bind mount; other users get mode 0555. ok() is false when
// neither could be done (a test then skips).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }

private:
    QString path_;
    bool mounted_ = false;
    bool ok_ = false;
};
