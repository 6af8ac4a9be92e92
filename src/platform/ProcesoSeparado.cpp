/*
 * Starts programs through platform::StartChild and polls them on a 100 ms timer. Each one stays in
 * vigilados_ for its watch period. An early end that is signalled or non-zero goes to its alFallar
 * together with what it wrote to standard error. A child still running after that period moves to
 * sinVigilar_ and is only collected. Once nothing is watched the timer slows to two seconds, and
 * it stops when nothing is left.
 */
#include "platform/ProcesoSeparado.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kIntervaloMs = 100;
constexpr int kIntervaloRecoleccionMs = 2000;  // only ends to collect: no one waits on them

}  // namespace

ProcesoSeparado::ProcesoSeparado(int vigilanciaMs, QObject* parent) : QObject(parent), vigilanciaMs_(vigilanciaMs) {
    reloj_.setInterval(kIntervaloMs);
    connect(&reloj_, &QTimer::timeout, this, &ProcesoSeparado::reviso);
}

ProcesoSeparado::~ProcesoSeparado() {
    // The programs go on; only our view of their standard error is closed.
    for (Vigilado& v : vigilados_) platform::ReleaseErrors(v.hijo);
}

bool ProcesoSeparado::inicio(const QString& programa, const QStringList& argumentos,
                             std::function<void(const shell::FinTemprano&)> alFallar, QString* error) {
    const QFileInfo info(programa);
    // The program is checked before starting, so a missing or non-executable file gets its own
    // message.
    if (!info.isFile() || !info.isExecutable()) {
        if (error) *error = QStringLiteral("No se encuentra el programa %1.").arg(QDir::toNativeSeparators(programa));
        return false;
    }
    Vigilado v{{}, {}, std::move(alFallar)};
    const QString falla = platform::StartChild(info.absoluteFilePath(), argumentos, &v.hijo);
    if (!falla.isEmpty()) {
        if (error) *error = QStringLiteral("No se puede iniciar %1: %2.").arg(QDir::toNativeSeparators(programa), falla);
        return false;
    }
    v.desde.start();
    vigilados_ << v;
    reloj_.start(kIntervaloMs);
    return true;
}

void ProcesoSeparado::reviso() {
    // The calls come last: a message box they open runs this again from its own event loop.
    QList<std::pair<std::function<void(const shell::FinTemprano&)>, shell::FinTemprano>> avisos;
    // Walking backwards keeps the indexes still to visit valid after removeAt.
    for (int i = vigilados_.size() - 1; i >= 0; --i) {
        Vigilado& v = vigilados_[i];
        shell::FinTemprano fin;
        const bool termino = platform::ChildEnded(v.hijo, &fin);
        if (!termino && v.desde.elapsed() < vigilanciaMs_) continue;
        if (!termino) {
            sinVigilar_ << v.hijo;
        } else if (v.desde.elapsed() <= vigilanciaMs_ + kIntervaloMs && (fin.porSenial || fin.estado != 0)) {
            fin.errores = platform::ChildErrors(v.hijo);
            avisos.append({v.alFallar, fin});
        }
        // Only an ended child is collected here; one moved to sinVigilar_ is collected on later
        // ticks.
        if (termino) platform::CollectChild(v.hijo);
        platform::ReleaseErrors(v.hijo);
        vigilados_.removeAt(i);
    }
    for (int i = sinVigilar_.size() - 1; i >= 0; --i)
        if (platform::CollectChild(sinVigilar_[i])) sinVigilar_.removeAt(i);
    if (vigilados_.isEmpty() && sinVigilar_.isEmpty()) reloj_.stop();
    else if (vigilados_.isEmpty()) reloj_.setInterval(kIntervaloRecoleccionMs);
    for (const auto& [alFallar, fin] : avisos)
        if (alFallar) alFallar(fin);
}
