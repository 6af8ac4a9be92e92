/*
 * Holds the process-start service that callers reach through InicioProceso::actual(). Until one is
 * installed, the service refuses every start. The file also turns a started program's early end
 * into the text the person is shown.
 */
#include "shell/InicioProceso.h"

namespace shell {

namespace {

class SinProcesos : public InicioProceso {
public:
    bool inicio(const QString& programa, const QStringList&, std::function<void(const FinTemprano&)>,
                QString* error) override {
        // The reason names the program. The callback is dropped, since nothing is started and so
        // nothing can end early.
        if (error) *error = QStringLiteral("No se pueden iniciar programas desde aquí (%1).").arg(programa);
        return false;
    }
};

SinProcesos sinProcesos;
InicioProceso* actualServicio = &sinProcesos;

}  // namespace

InicioProceso& InicioProceso::actual() { return *actualServicio; }

// A nullptr falls back to the refusing default, so actual() always has an object to return.
void InicioProceso::instalo(InicioProceso* servicio) { actualServicio = servicio ? servicio : &sinProcesos; }

}  // namespace shell

namespace shell {

std::optional<QString> TextoFinTemprano(const QString& programa, const FinTemprano& fin) {
    const QString errores = fin.errores.trimmed();
    // Standard error is checked first: a program that wrote why it stopped is quoted, even when a
    // signal ended it.
    if (!errores.isEmpty()) return QStringLiteral("%1 terminó al iniciarse:\n\n%2").arg(programa, errores);
    if (fin.porSenial)
        return QStringLiteral("%1 terminó de forma inesperada (señal %2). Vuelva a abrirlo; si se repite, avise a la "
                              "mesa de ayuda.")
            .arg(programa)
            .arg(fin.estado);
    // An end without a signal and without anything on standard error gives no text, whatever its
    // exit status.
    return std::nullopt;
}

}  // namespace shell
