/*
 * Checks that the platform maps Windows error codes to the POSIX numbers the Spanish cause texts
 * are keyed on. A code with no POSIX counterpart must come back negated, so it can never equal a
 * real POSIX number and is worded as a bare number.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "db/MensajeFalla.h"
#include "platform/ErrorWindows.h"
#include "platform/NumerosError.h"

namespace {

// What the system says of a failed write or open is worded as the POSIX number would be.
TEST(ErrorWindows, EachFailureOfAWriteReadsAsItsPosixNumber) {
    const struct {
        unsigned long codigo;
        int numero;
    } casos[] = {
        {ERROR_SUCCESS, 0},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {1295, EDQUOT},  // quota exceeded
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_NOT_READY, ENOMEDIUM},
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_INVALID_NAME, EINVAL},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_NOT_SAME_DEVICE, EXDEV},
        {ERROR_NETNAME_DELETED, ENOTCONN},
        {ERROR_CRC, EIO},
    };
    for (const auto& c : casos) {
        // Streaming the Windows code names the failing row, since the loop otherwise reports only
        // the two mismatched numbers.
        EXPECT_EQ(platform::NumeroDeErrorWindows(c.codigo), c.numero) << c.codigo;
    }
}

TEST(ErrorWindows, ACodeWithNoPosixNumberKeepsItsOwnAndNeverReadsAsOne) {
    // ERROR_INVALID_PARAMETER has no entry in the table, so its code comes back negated. The cause
    // text then falls back to printing that negative number, giving -87.
    EXPECT_EQ(platform::NumeroDeErrorWindows(ERROR_INVALID_PARAMETER), -ERROR_INVALID_PARAMETER);
    EXPECT_EQ(db::CausaSistema(platform::NumeroDeErrorWindows(ERROR_INVALID_PARAMETER)),
              QStringLiteral("error número -87 del sistema"));
}

}  // namespace
