#pragma once

// Under a file-size limit (ulimit -f) the system ends a process whose write passes it with
// SIGXFSZ, silently. Ignored, the write fails instead (EFBIG) and the program reports it as it
// reports a full disk. Called first thing in main().
void IgnoroLimiteTamanioArchivo();
