#include "platform/Terminal.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {

bool (*manejador)() = nullptr;

// Runs on a thread the console starts; FALSE hands the event on, and the last handler ends the process.
BOOL WINAPI alEvento(DWORD evento) {
    if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT) return FALSE;
    return manejador && manejador() ? TRUE : FALSE;
}

}  // namespace

void PrepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool PrepareTerminal() {
    if (_isatty(_fileno(stderr)) == 0) return false;
    const HANDLE consola = GetStdHandle(STD_ERROR_HANDLE);
    DWORD modo = 0;
    // The line is rewritten with the same escape sequences as on a POSIX terminal.
    if (GetConsoleMode(consola, &modo)) SetConsoleMode(consola, modo | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleOutputCP(CP_UTF8);
    return true;
}

void OnInterrupt(bool (*alInterrumpir)()) {
    manejador = alInterrumpir;
    SetConsoleCtrlHandler(alEvento, TRUE);
}

}  // namespace platform
