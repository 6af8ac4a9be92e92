#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// One line of fields separated by tabs; the fields' own line breaks and tabs become blanks.
void EscriboLineaTabulada(QTextStream& salida, const QStringList& campos);

}  // namespace cli
