#include "cli/AvanceTerminal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "shell/Avance.h"

namespace cli {

namespace {

std::atomic<bool> interrupcion{false};
std::atomic<bool> hayComando{false};

extern "C" void alInterrumpir(int senial) {
    if (hayComando.load()) {
        interrupcion.store(true);
        return;
    }
    std::signal(senial, SIG_DFL);
    std::raise(senial);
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
        return std::make_unique<AvanceTerminal>(titulo, ::isatty(STDERR_FILENO) == 1);
    }
};

}  // namespace

void InstaloAvanceTerminal() {
    static ServicioTerminal servicio;
    shell::ServicioAvance::instalo(&servicio);
    struct sigaction accion {};
    accion.sa_handler = alInterrumpir;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGINT, &accion, nullptr);
}

}  // namespace cli
