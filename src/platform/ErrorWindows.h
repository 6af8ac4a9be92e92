#pragma once

// The errno-style number nearest to a Windows error code (GetLastError()); a code with no such
// number comes back negated, so that it never reads as an errno and still names the code.
namespace platform {
int NumeroDeErrorWindows(unsigned long codigo);
}
