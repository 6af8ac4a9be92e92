/*
 * Ignores SIGXFSZ, so a write past the file-size limit fails instead of ending the process.
 */
#include "platform/LimiteArchivos.h"

#include <csignal>

void IgnoroLimiteTamanioArchivo() { std::signal(SIGXFSZ, SIG_IGN); }
