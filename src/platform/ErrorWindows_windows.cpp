/*
 * Maps Windows error codes onto errno values by grouping related codes. Missing files and paths
 * become ENOENT, disk and media faults EIO, sharing and lock conflicts EBUSY, and full disks
 * ENOSPC. Network path failures become ENOTCONN, and bad names EINVAL.
 */
#include "platform/ErrorWindows.h"

#include <windows.h>

#include "platform/NumerosError.h"

namespace platform {

namespace {
constexpr unsigned long kCuotaAgotada = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, missing from mingw-w64's headers
}

int NumeroDeErrorWindows(unsigned long codigo) {
    switch (codigo) {
    // Success maps to 0, so a cleared error reads as no error at all.
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_DRIVE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED: return ENODEV;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE: return ENOMEDIUM;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return ENOSPC;
    // The quota code is a named constant and not a header macro, but it is matched like the
    // others.
    case kCuotaAgotada: return EDQUOT;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_NAME: return ENOTCONN;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    // Any unlisted code is negated: an unlisted 1234 comes back as -1234, which cannot be mistaken
    // for a positive errno.
    default: return -static_cast<int>(codigo);
    }
}

}  // namespace platform
