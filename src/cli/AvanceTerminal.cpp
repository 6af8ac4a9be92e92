/*
 * Installs a progress service that gives each long command an AvanceTerminal, which rewrites one
 * line on standard error. It also installs an interrupt handler that turns Ctrl-C into a stop
 * request while such a command exists. The handler and the progress objects share two atomics:
 * hayComando, set from construction to destruction, and interrupcion, the stop flag passed to
 * shell::Avance.
 */
#include "cli/AvanceTerminal.h"

#include <atomic>
#include <cstdio>

#include "platform/Terminal.h"
#include "shell/Avance.h"

namespace cli {

namespace {

std::atomic<bool> interrupcion{false};
std::atomic<bool> hayComando{false};

// With no long command at hand, Ctrl-C ends the process as it always did.
bool alInterrumpir() {
    // Answering false leaves the interrupt to its default handling.
    if (!hayComando.load()) return false;
    interrupcion.store(true);
    return true;
}

class AvanceTerminal : public shell::Avance {
public:
    AvanceTerminal(QString titulo, bool terminal)
        : shell::Avance(&interrupcion), titulo_(std::move(titulo)), terminal_(terminal) {
        hayComando.store(true);
    }
    ~AvanceTerminal() override {
        hayComando.store(false);
        // The next line (a message, the prompt) starts on a clean one.
        if (escrito_) std::fputs("\r\033[K", stderr);
    }

protected:
    void muestro(const shell::Informe& informe) override {
        // When standard error is no terminal nothing is written, so escrito_ stays false and the
        // destructor writes nothing.
        if (!terminal_) return;
        const QString linea = titulo_ + QStringLiteral(" - ") + shell::TextoAvance(informe);
        std::fprintf(stderr, "\r%s\033[K", linea.toUtf8().constData());
        std::fflush(stderr);
        escrito_ = true;
    }

private:
    QString titulo_;
    bool terminal_;
    bool escrito_ = false;
};

class ServicioTerminal : public shell::ServicioAvance {
public:
    std::unique_ptr<shell::Avance> empiezo(const QString& titulo) override {
        return std::make_unique<AvanceTerminal>(titulo, platform::PrepareTerminal());
    }
};

}  // namespace

void InstaloAvanceTerminal() {
    // The service is static, so the pointer handed to instalo stays valid for the whole process.
    static ServicioTerminal servicio;
    shell::ServicioAvance::instalo(&servicio);
    platform::OnInterrupt(alInterrumpir);
}

}  // namespace cli
