#include "platform/ProcesoSeparado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kIntervaloMs = 100;
constexpr int kIntervaloRecoleccionMs = 2000;  // only ends to collect: no one waits on them
constexpr qint64 kErroresLeidos = 64 * 1024;

int archivoErrores() {
    QByteArray plantilla = QFile::encodeName(QDir::tempPath() + QStringLiteral("/rg7316-inicio-XXXXXX"));
    const int fd = mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd >= 0) unlink(plantilla.constData());
    return fd;
}

QString leoErrores(int fd) {
    QByteArray texto(kErroresLeidos, Qt::Uninitialized);
    const ssize_t leidos = pread(fd, texto.data(), texto.size(), 0);
    return QString::fromLocal8Bit(texto.left(leidos > 0 ? leidos : 0));
}

// What the child reports through the pipe when exec fails; nothing (end of file) when it ran.
int errorDeExec(int lectura) {
    int numero = 0;
    ssize_t leidos;
    do {
        leidos = read(lectura, &numero, sizeof numero);
    } while (leidos < 0 && errno == EINTR);
    return leidos == sizeof numero ? numero : 0;
}

void cierro(int fd) {
    if (fd >= 0) close(fd);
}

}  // namespace

ProcesoSeparado::ProcesoSeparado(int vigilanciaMs, QObject* parent) : QObject(parent), vigilanciaMs_(vigilanciaMs) {
    reloj_.setInterval(kIntervaloMs);
    connect(&reloj_, &QTimer::timeout, this, &ProcesoSeparado::reviso);
}

ProcesoSeparado::~ProcesoSeparado() {
    // The programs go on; only our view of their standard error is closed.
    for (const Vigilado& v : vigilados_) cierro(v.errores);
}

bool ProcesoSeparado::inicio(const QString& programa, const QStringList& argumentos,
                             std::function<void(const shell::FinTemprano&)> alFallar, QString* error) {
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        if (error) *error = QStringLiteral("No se encuentra el programa %1.").arg(QDir::toNativeSeparators(programa));
        return false;
    }
    // Everything the child needs is made before fork: after it, only calls safe in a child of a
    // threaded process.
    std::vector<QByteArray> textos{QFile::encodeName(info.absoluteFilePath())};
    for (const QString& a : argumentos) textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);

    const int errores = archivoErrores();
    const int nulo = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int aviso[2] = {-1, -1};
    const pid_t pid = (errores >= 0 && nulo >= 0 && pipe2(aviso, O_CLOEXEC) == 0) ? fork() : -1;
    if (pid == 0) {
        setsid();
        dup2(nulo, STDIN_FILENO);
        dup2(errores, STDERR_FILENO);
        execv(argv.front(), argv.data());
        const int numero = errno;
        (void)!write(aviso[1], &numero, sizeof numero);
        _exit(127);
    }
    const int fallaSistema = pid < 0 ? errno : 0;
    cierro(aviso[1]);
    cierro(nulo);
    const int fallaExec = pid > 0 ? errorDeExec(aviso[0]) : 0;
    cierro(aviso[0]);
    if (pid < 0 || fallaExec != 0) {
        if (pid > 0) waitpid(pid, nullptr, 0);
        cierro(errores);
        if (error)
            *error = QStringLiteral("No se puede iniciar %1: %2.")
                         .arg(QDir::toNativeSeparators(programa),
                              QString::fromLocal8Bit(std::strerror(fallaExec != 0 ? fallaExec : fallaSistema)));
        return false;
    }
    Vigilado v{pid, errores, {}, std::move(alFallar)};
    v.desde.start();
    vigilados_ << v;
    reloj_.start(kIntervaloMs);
    return true;
}

void ProcesoSeparado::reviso() {
    // The calls come last: a message box they open runs this again from its own event loop.
    QList<std::pair<std::function<void(const shell::FinTemprano&)>, shell::FinTemprano>> avisos;
    for (int i = vigilados_.size() - 1; i >= 0; --i) {
        const Vigilado& v = vigilados_.at(i);
        int estado = 0;
        const pid_t fin = waitpid(v.pid, &estado, WNOHANG);
        if (fin == 0 && v.desde.elapsed() < vigilanciaMs_) continue;
        if (fin == 0) {
            sinVigilar_ << v.pid;
        } else if (fin == v.pid && v.desde.elapsed() <= vigilanciaMs_ + kIntervaloMs &&
                   (WIFSIGNALED(estado) || WEXITSTATUS(estado) != 0)) {
            const bool senial = WIFSIGNALED(estado);
            avisos.append({v.alFallar, {senial, senial ? WTERMSIG(estado) : WEXITSTATUS(estado), leoErrores(v.errores)}});
        }
        cierro(v.errores);
        vigilados_.removeAt(i);
    }
    for (int i = sinVigilar_.size() - 1; i >= 0; --i)
        if (waitpid(sinVigilar_.at(i), nullptr, WNOHANG) != 0) sinVigilar_.removeAt(i);
    if (vigilados_.isEmpty() && sinVigilar_.isEmpty()) reloj_.stop();
    else if (vigilados_.isEmpty()) reloj_.setInterval(kIntervaloRecoleccionMs);
    for (const auto& [alFallar, fin] : avisos)
        if (alFallar) alFallar(fin);
}
