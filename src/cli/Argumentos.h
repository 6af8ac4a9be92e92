#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// The command line after the program's name, each argument decoded as a file name. Qt decodes
// file names as UTF-8 only, so bytes that are not UTF-8 would reach the file system as U+FFFD
// (another file, or none): such an argument is wrong usage (ErrorUso), never used changed.
QStringList ArgumentosDeLinea(int argc, char** argv);

// The CUIT argument checked for its form, "NN-NNNNNNNN-N" or eleven digits; any other text is
// wrong usage (ErrorUso). Whether the informant exists is for the start-up to say.
void VerificoFormaCuit(const QString& argumento);

}  // namespace cli
