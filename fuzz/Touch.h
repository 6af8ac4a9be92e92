#pragma once

#include <QStringView>
#include <string_view>

// Keeps a value the optimizer would otherwise drop with the reads that made it.
inline void keep(unsigned value) { __asm__ volatile("" : : "r"(value) : "memory"); }

// Reads every character a reader hands out, so that a view into memory it no longer owns is
// caught by the address sanitizer where it is handed out, not by chance later.
inline void touch(std::string_view bytes) {
    unsigned sum = 0;
    for (const char c : bytes) sum += static_cast<unsigned char>(c);
    keep(sum);
}

inline void touch(QStringView text) {
    unsigned sum = 0;
    for (const QChar c : text) sum += c.unicode();
    keep(sum);
}
