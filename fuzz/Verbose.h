#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// With RG_FUZZ_VERBOSE set, a target says what the reader made of each input (run it on a seed
// to see that the seed reaches what it was made for); otherwise it prints nothing.
inline bool verbose() {
    static const bool on = std::getenv("RG_FUZZ_VERBOSE") != nullptr;
    return on;
}

inline void say(const QString& text) {
    if (verbose() && !text.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(text));
}
