#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// The readers of outside files open a path, so a target writes each input into a file of its
// own process first: in memory (/dev/shm) unless RG_FUZZ_TMP names another folder. The name
// ends in the extension a reader goes by (".xlsx", ".ods").
class InputFile {
public:
    explicit InputFile(const char* extension);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Replaces the file's content with the input; answers its path.
    const QString& write(const uint8_t* data, size_t size);

private:
    std::string path_;
    QString ruta_;
};
