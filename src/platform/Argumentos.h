#pragma once

#include <QList>
#include <QString>

// The command line's arguments as text. A POSIX program is handed bytes, read here as UTF-8; a
// Windows program is handed text, read from its wide command line (the narrow argv has passed
// through the ANSI code page, which turns what it cannot write into '?').
namespace platform {

struct Argument {
    QString text;
    bool exact = true;  // false when the bytes were not UTF-8: the text would name another file
};

// The arguments after the program's name.
QList<Argument> ProgramArguments(int argc, char** argv);

}  // namespace platform
