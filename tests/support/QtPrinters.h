#pragma once

#include <QString>
#include <ostream>

// Readable failure output for Qt texts in GoogleTest.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
