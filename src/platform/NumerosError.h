#pragma once

#include <cerrno>

// Error numbers that not every C library has (Windows' has no disk quota, medium, host or stale
// handle numbers): where one is missing it gets a value of its own, never produced there, so that
// the tables that word a failure stay one for both systems.
#ifndef EDQUOT
#define EDQUOT 30001
#endif
#ifndef ENOMEDIUM
#define ENOMEDIUM 30002
#endif
#ifndef EHOSTDOWN
#define EHOSTDOWN 30003
#endif
#ifndef ESTALE
#define ESTALE 30004
#endif
#ifndef ETXTBSY
#define ETXTBSY 30005
#endif
#ifndef ENOTCONN
#define ENOTCONN 30006
#endif
#ifndef ELOOP
#define ELOOP 30007
#endif
