/*
 * Ignores argv and splits the wide command line itself. Entry 0 is the program, and a failed split
 * gives an empty list.
 */
#include "platform/Argumentos.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

QList<Argument> ProgramArguments(int, char**) {
    QList<Argument> argumentos;
    int cuantos = 0;
    LPWSTR* lista = CommandLineToArgvW(GetCommandLineW(), &cuantos);
    if (!lista) return argumentos;
    for (int i = 1; i < cuantos; ++i) argumentos.append({QString::fromWCharArray(lista[i]), true});
    LocalFree(lista);
    return argumentos;
}

}  // namespace platform
