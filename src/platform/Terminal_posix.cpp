/*
 * Standard streams need no preparing here, and a terminal means standard error passes isatty.
 * SIGINT first asks the registered function.
 */
#include "platform/Terminal.h"

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

bool (*manejador)() = nullptr;

// With no function set, or when it answers false, the default action is restored and the signal
// raised again.
extern "C" void alInterrumpir(int senial) {
    if (manejador && manejador()) return;
    std::signal(senial, SIG_DFL);
    std::raise(senial);
}

}  // namespace

void PrepareStandardStreams() {}

bool PrepareTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void OnInterrupt(bool (*alInterrumpirCon)()) {
    manejador = alInterrumpirCon;
    struct sigaction accion {};
    accion.sa_handler = alInterrumpir;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGINT, &accion, nullptr);
}

}  // namespace platform
