#include "cli/Argumentos.h"

#include "cli/Opciones.h"
#include "platform/Argumentos.h"
#include "shell/Arranque.h"

namespace cli {

QStringList ArgumentosDeLinea(int argc, char** argv) {
    QStringList argumentos;
    for (const platform::Argument& argumento : platform::ProgramArguments(argc, argv)) {
        if (!argumento.exact)
            throw ErrorUso{QStringLiteral("El argumento \"%1\" tiene bytes que no son UTF-8; un nombre de archivo así no "
                                          "puede usarse: renómbrelo.")
                               .arg(argumento.text)};
        argumentos << argumento.text;
    }
    return argumentos;
}

void VerificoFormaCuit(const QString& argumento) {
    // ObtengoCuit takes the dashes out of the launcher's form, ignoring what follows the last
    // digit, and answers a blank when not numeric: the length is checked here.
    const bool largo = argumento.size() == 11 || argumento.size() == 13;
    if (!largo || ObtengoCuit(argumento).size() != 11)
        throw ErrorUso{QStringLiteral("El CUIT %1 no es válido: escríbalo como NN-NNNNNNNN-N.").arg(argumento)};
}

}  // namespace cli
