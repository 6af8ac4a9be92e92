/*
 * Writes each fuzz input into a file owned by one InputFile, named by the folder, the process id
 * and the extension. Each write replaces the whole content, and the file is removed on
 * destruction. Any failure to open, write or close aborts the harness.
 */
#include "InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::string folder() {
    // The folder is chosen in this order: RG_FUZZ_TMP if set and not empty, then /dev/shm if
    // writable, then TMPDIR, then /tmp.
    if (const char* f = std::getenv("RG_FUZZ_TMP"); f && *f) return f;
    if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

[[noreturn]] void fail(const std::string& path) {
    // Not a finding of the reader: the harness cannot work, and says so.
    std::perror(path.c_str());
    std::abort();
}

}  // namespace

InputFile::InputFile(const char* extension)
    : path_(folder() + "/rg7316-fuzz-" + std::to_string(getpid()) + extension), ruta_(QString::fromStdString(path_)) {}

InputFile::~InputFile() { unlink(path_.c_str()); }

const QString& InputFile::write(const uint8_t* data, size_t size) {
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail(path_);
    // A single write may take fewer bytes than asked for, so the loop goes on until every byte is
    // written.
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        // An interrupted write is retried; an error, or a write of zero bytes, aborts.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(path_);
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) fail(path_);
    return ruta_;
}
