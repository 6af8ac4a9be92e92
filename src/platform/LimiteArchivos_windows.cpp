#include "platform/LimiteArchivos.h"

// Windows has no file-size limit that ends a process: a write past what the disk takes fails.
void IgnoroLimiteTamanioArchivo() {}
