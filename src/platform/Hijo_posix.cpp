/*
 * Starts a child with fork and execv and passes an exec failure back through a close-on-exec pipe.
 * The parent reads until end of file, which comes when exec succeeds, or until it gets the errno
 * the child wrote. Standard error goes to an unlinked temporary file that is read back from offset
 * 0. The child is reaped by non-blocking waitpid, and once reaped its pid becomes -1 so it is
 * never waited on again.
 */
#include "platform/Hijo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr qint64 kErroresLeidos = 64 * 1024;

int archivoErrores() {
    // mkostemp fills in the six Xs. The name is unlinked at once, so only the open descriptor
    // keeps the file.
    QByteArray plantilla = QFile::encodeName(QDir::tempPath() + QStringLiteral("/rg7316-inicio-XXXXXX"));
    const int fd = mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd >= 0) unlink(plantilla.constData());
    return fd;
}

// What the child reports through the pipe when exec fails; nothing (end of file) when it ran.
int errorDeExec(int lectura) {
    int numero = 0;
    ssize_t leidos;
    do {
        leidos = read(lectura, &numero, sizeof numero);
    } while (leidos < 0 && errno == EINTR);
    // End of file or a short read counts as success; only a whole int read is taken as an errno.
    return leidos == sizeof numero ? numero : 0;
}

void cierro(int fd) {
    if (fd >= 0) close(fd);
}

}  // namespace

QString StartChild(const QString& programa, const QStringList& argumentos, Hijo* hijo) {
    // Everything the child needs is made before fork: after it, only calls safe in a child of a
    // threaded process.
    std::vector<QByteArray> textos{QFile::encodeName(programa)};
    // The program path goes through the file-name codec, while the arguments go through the local
    // 8-bit codec.
    for (const QString& a : argumentos) textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);

    const int errores = archivoErrores();
    const int nulo = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int aviso[2] = {-1, -1};
    // fork runs only when the error file, /dev/null and the pipe all opened. Otherwise pid is -1
    // and the message comes from errno as the failed steps left it.
    const pid_t pid = (errores >= 0 && nulo >= 0 && pipe2(aviso, O_CLOEXEC) == 0) ? fork() : -1;
    if (pid == 0) {
        // A new session detaches the child. The dup2 copies carry no close-on-exec flag, so stdin
        // and stderr survive exec while the other descriptors close.
        setsid();
        dup2(nulo, STDIN_FILENO);
        dup2(errores, STDERR_FILENO);
        execv(argv.front(), argv.data());
        const int numero = errno;
        (void)!write(aviso[1], &numero, sizeof numero);
        // _exit leaves without running the parent's atexit handlers or flushing its copied stdio
        // buffers.
        _exit(127);
    }
    const int fallaSistema = pid < 0 ? errno : 0;
    // The parent's write end must close before reading, or the read would never see end of file.
    cierro(aviso[1]);
    cierro(nulo);
    const int fallaExec = pid > 0 ? errorDeExec(aviso[0]) : 0;
    cierro(aviso[0]);
    if (pid < 0 || fallaExec != 0) {
        // A child whose exec failed has already written its errno and exited; this wait reaps it.
        if (pid > 0) waitpid(pid, nullptr, 0);
        cierro(errores);
        return QString::fromLocal8Bit(std::strerror(fallaExec != 0 ? fallaExec : fallaSistema));
    }
    hijo->proceso = pid;
    hijo->errores = errores;
    return {};
}

bool ChildEnded(Hijo& hijo, shell::FinTemprano* fin) {
    if (hijo.proceso < 0) return true;
    int estado = 0;
    const pid_t termino = waitpid(static_cast<pid_t>(hijo.proceso), &estado, WNOHANG);
    if (termino == 0) return false;
    // Collected by waitpid: its id may now be another process's.
    hijo.proceso = -1;
    *fin = {};
    if (termino < 0) return true;
    fin->porSenial = WIFSIGNALED(estado);
    fin->estado = fin->porSenial ? WTERMSIG(estado) : WEXITSTATUS(estado);
    return true;
}

QString ChildErrors(const Hijo& hijo) {
    QByteArray texto(kErroresLeidos, Qt::Uninitialized);
    const ssize_t leidos = pread(static_cast<int>(hijo.errores), texto.data(), texto.size(), 0);
    // A failed pread gives -1, which is clamped to 0 and read as empty text.
    return QString::fromLocal8Bit(texto.left(leidos > 0 ? leidos : 0));
}

void ReleaseErrors(Hijo& hijo) {
    cierro(static_cast<int>(hijo.errores));
    hijo.errores = -1;
}

bool CollectChild(Hijo& hijo) {
    if (hijo.proceso < 0) return true;
    // Zero means the child is still running; a pid or an error both count as nothing left to
    // collect.
    if (waitpid(static_cast<pid_t>(hijo.proceso), nullptr, WNOHANG) == 0) return false;
    hijo.proceso = -1;
    return true;
}

}  // namespace platform
