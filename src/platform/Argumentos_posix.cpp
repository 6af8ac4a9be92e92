/*
 * Decodes each argument with Qt's file-name codec and marks it exact only when re-encoding gives
 * back the very same bytes.
 */
#include "platform/Argumentos.h"

#include <QFile>

namespace platform {

QList<Argument> ProgramArguments(int argc, char** argv) {
    QList<Argument> argumentos;
    for (int i = 1; i < argc; ++i) {
        const QByteArray crudo(argv[i]);
        const QString texto = QFile::decodeName(crudo);
        argumentos.append({texto, QFile::encodeName(texto) == crudo});
    }
    return argumentos;
}

}  // namespace platform
