#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Starting another program as a process of its own, as the host launcher starts this one: the
// launcher goes on, and the program outlives it. A test installs a recorder instead.
namespace shell {

// How a started program ended while it was still being watched.
struct FinTemprano {
    bool porSenial = false;
    int estado = 0;   // the exit status, or the signal's number
    QString errores;  // what it wrote on standard error
};

class InicioProceso {
public:
    virtual ~InicioProceso() = default;

    // Starts `programa` with `argumentos`. `alFallar` is called later, on this thread, when the
    // program ends with a failure within its first moments (a refusal at its start that would
    // otherwise be lost on a terminal). Answers false, with the reason in `error`, when it could
    // not be started at all.
    virtual bool inicio(const QString& programa, const QStringList& argumentos,
                        std::function<void(const FinTemprano&)> alFallar, QString* error) = 0;

    static InicioProceso& actual();
    // Not owned; nullptr restores the default, which starts nothing and says so.
    static void instalo(InicioProceso* servicio);
};

}  // namespace shell

namespace shell {

// What the person is told of a program's early end: what it wrote on standard error, or the
// signal that ended it. Nothing for a silent failure: the program said why in a box of its own.
std::optional<QString> TextoFinTemprano(const QString& programa, const FinTemprano& fin);

}  // namespace shell
