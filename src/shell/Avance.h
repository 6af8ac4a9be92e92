#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "db/DbError.h"

namespace db {
class Database;
}

// Progress of the long commands, and the person's way to stop them, without widgets: the window
// program shows a box with "Cancelar", the command line a line on a terminal and Ctrl-C, tests a
// fake that stops at a chosen step.
namespace shell {

// Thrown out of a long command once it is stopped; on the way out everything it began is undone
// (scratch files removed, transactions rolled back, a PDF never takes its name). `texto` tells
// the person what was left undone.
struct Detenido {
    QString texto;
};

// One report of a long command: what is being done and how far.
struct Informe {
    QString texto;
    qint64 hecho = 0;
    qint64 total = 0;     // 0: not known
    int porcentaje = -1;  // how far when the count has no total (a file read by its bytes); -1: not known
};

// The box of one long command.
class Avance {
public:
    // `bandera` is the stop request the box answers to (a signal handler's, for instance); by
    // default a flag of its own.
    explicit Avance(std::atomic<bool>* bandera = nullptr) : bandera_(bandera ? bandera : &propia_) { reloj_.start(); }
    virtual ~Avance() = default;
    Avance(const Avance&) = delete;
    Avance& operator=(const Avance&) = delete;

    // What is being done and how far (`total` 0: not known); shown at most every intervaloMs().
    void informo(const QString& texto, qint64 hecho, qint64 total) { informo(Informe{texto, hecho, total}); }
    void informo(const Informe& informe);
    // A new step (a commit, say): shown at once.
    void anuncio(const Informe& informe);
    // The person asked to stop (Cancelar, Ctrl-C). Safe inside a signal handler.
    void detengo() { bandera_->store(true); }
    bool pedido() const { return bandera_->load(); }
    // While a step that cannot be undone runs (a commit, a rename) a stop waits for its end.
    void permitoDetener(bool si);
    bool detenible() const { return detenible_; }

protected:
    virtual void muestro(const Informe& informe) = 0;
    virtual void alPermitir(bool) {}
    virtual qint64 intervaloMs() const { return 50; }

private:
    std::atomic<bool> propia_{false};
    std::atomic<bool>* bandera_;
    QElapsedTimer reloj_;
    qint64 proximo_ = -1;
    bool detenible_ = true;
};

// What a box shows of a report: "Página 5 de 70", "Líneas leídas: 12.345 (13 %)", "Copiando
// filas: 100", or the text alone.
QString TextoAvance(const Informe& informe);
// How far a bar stands, in thousandths; nullopt when it is not known (a bar without an end).
std::optional<int> MilesimasAvance(const Informe& informe);

// Makes the box of each long command: the window's, the terminal's or a test's.
class ServicioAvance {
public:
    virtual ~ServicioAvance() = default;
    virtual std::unique_ptr<Avance> empiezo(const QString& titulo) = 0;

    static ServicioAvance& actual();
    // Not owned; nullptr restores the silent default (nothing shown, never stopped).
    static void instalo(ServicioAvance* servicio);
};

// The long command at hand, for as long as it lives: its box comes from the service, and the
// work it runs reports to it wherever that work lives. A command started inside another shares
// the outer box and its stop: the outer command is what the person stops.
class Progreso {
public:
    Progreso(const QString& titulo, QString textoDetenido);
    ~Progreso();
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;

    // Reports to the command at hand (nothing without one) and throws Detenido once it is stopped.
    static void paso(const QString& texto, qint64 hecho, qint64 total = 0);
    // The same without throwing, for callbacks of C libraries: answers whether to go on.
    static bool sigue(const QString& texto, qint64 hecho, qint64 total = 0);
    static bool sigue(const Informe& informe);
    // Shows a new step of the command at hand at once (one that cannot be measured: a commit).
    static void etapa(const QString& texto);
    // Throws Detenido when the command at hand was stopped.
    static void reviso();
    // Whether a long command is at hand.
    static bool hay();

    // Runs `trabajo`; a failure of the database that a stop caused (an interrupted statement or
    // copy) is thrown as the stop.
    template <typename Trabajo>
    static auto detenible(Trabajo&& trabajo) {
        try {
            return trabajo();
        } catch (const db::DbError&) {
            reviso();
            throw;
        }
    }
    // Runs `trabajo` on `base` with the engine asked to report between its own steps, so that
    // one long statement (integrity_check, an export) can be stopped too.
    template <typename Trabajo>
    static auto enSentencias(db::Database& base, const QString& texto, Trabajo&& trabajo);
    // What a long copy of the database layer reports through (see db::Database::AlAvanzar).
    static std::function<bool(qint64, qint64)> avisoDeCopia(const QString& texto);

    // Cancelar is disabled for as long as it lives.
    class SinDetener {
    public:
        SinDetener();
        ~SinDetener();
        SinDetener(const SinDetener&) = delete;
        SinDetener& operator=(const SinDetener&) = delete;

    private:
        bool antes_ = true;
    };

private:
    static void escuchoBase(db::Database& base, const QString& texto);
    static void dejoBase(db::Database& base);
    static Progreso* raiz();

    std::unique_ptr<Avance> avance_;
    QString textoDetenido_;
    Progreso* exterior_ = nullptr;
};

template <typename Trabajo>
auto Progreso::enSentencias(db::Database& base, const QString& texto, Trabajo&& trabajo) {
    struct Escucha {
        Escucha(db::Database& b, const QString& t) : base(b) { escuchoBase(base, t); }
        ~Escucha() { dejoBase(base); }
        db::Database& base;
    } escucha(base, texto);
    return detenible(std::forward<Trabajo>(trabajo));
}

}  // namespace shell
