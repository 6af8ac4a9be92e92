/*
 * Tests the process launcher ProcesoSeparado by starting /bin/sh scripts and a copy of the
 * program, then checking what the launcher reports back. Lanzado wraps one launcher. Its callback
 * stores the early-end record in `fin`, and esperoFin keeps Qt's event loop turning until that
 * record arrives or the wait runs out. The cases cover four situations: a failing or signalled
 * script whose standard error comes back, clean and late ends that are never reported, the
 * separate session, and programs that cannot start. A last case has the program refusing a lock
 * that is already held.
 */
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include "platform/ProcesoSeparado.h"
#include "support/Fixtures.h"

namespace {

const QString kSh = QStringLiteral("/bin/sh");

// Starts a program through the real seam and waits for its early end, if any, within the watch.
struct Lanzado {
    // The argument is the watch in milliseconds. An early end is reported only inside it, so the
    // late-end test passes 1500 to have a two-second script outlive it.
    explicit Lanzado(int vigilanciaMs = 60000) : procesos(vigilanciaMs) {}

    ProcesoSeparado procesos;
    // Stays empty until the launcher calls back with an early end, so has_value() tells whether
    // anything was reported.
    std::optional<shell::FinTemprano> fin;
    QString error;

    // Returns whatever ProcesoSeparado::inicio returns, and leaves the reason in `error` when it
    // is false. The callback captures `this`, so the Lanzado must stay alive while the launcher
    // can still call it.
    bool inicio(const QString& programa, const QStringList& argumentos) {
        return procesos.inicio(programa, argumentos, [this](const shell::FinTemprano& f) { fin = f; }, &error);
    }
    // qWaitFor keeps processing events while it polls, which lets the callback run. It returns
    // false if `fin` is still empty after `ms` milliseconds.
    bool esperoFin(int ms = 60000) { return QTest::qWaitFor([this] { return fin.has_value(); }, ms); }
};

// Gives the trimmed text of the file, or an empty string if it cannot be opened. A missing file
// then fails the size check below instead of throwing.
QString leo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

TEST(ProcesoSeparadoTest, AFailureAtTheStartComesBackWithItsStandardError) {
    struct Caso {
        const char* guion;
        bool porSenial;
        int estado;
        const char* errores;
    };
    // The first script writes to standard error and exits 3, so porSenial is false, estado is 3
    // and the text keeps its newline. `kill -9 $$` kills the shell itself, so estado holds the
    // signal number 9 and nothing was written to standard error.
    const Caso casos[] = {
        {"echo 'no se pudo abrir' >&2; exit 3", false, 3, "no se pudo abrir\n"},
        {"kill -9 $$", true, 9, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guion);
        Lanzado a;
        // The launcher's error text is streamed so that a failed start says why it failed.
        ASSERT_TRUE(a.inicio(kSh, {QStringLiteral("-c"), QString::fromLatin1(c.guion)})) << a.error.toStdString();
        ASSERT_TRUE(a.esperoFin());
        EXPECT_EQ(a.fin->porSenial, c.porSenial);
        EXPECT_EQ(a.fin->estado, c.estado);
        EXPECT_EQ(a.fin->errores, QString::fromLatin1(c.errores));
    }
}

// A clean end, or one after the watch, is nobody's business; the program runs in its own session,
// so the launcher's terminal closing does not end it.
TEST(ProcesoSeparadoTest, ACleanEndOrALateOneIsNotReportedAndTheProgramHasItsOwnSession) {
    QTemporaryDir dir;
    const QString sesion = dir.filePath(QStringLiteral("sesion"));
    const QString tarde = dir.filePath(QStringLiteral("tarde"));
    Lanzado a(1500);
    ASSERT_TRUE(a.inicio(kSh, {QStringLiteral("-c"),
                               QStringLiteral("echo $$ $(cut -d' ' -f6 /proc/$$/stat) > '%1'; exit 0").arg(sesion)}));
    Lanzado b(1500);
    // Sleeps two seconds, past b's 1500 ms watch, then exits 4: a failing end that comes too late
    // to be reported.
    ASSERT_TRUE(b.inicio(kSh, {QStringLiteral("-c"), QStringLiteral("sleep 2; echo x > '%1'; exit 4").arg(tarde)}));
    // Waits for b's file, then 500 ms more, so b has exited before the test checks that neither
    // launcher called back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(tarde); }, 60000));
    QTest::qWait(500);
    EXPECT_FALSE(a.fin.has_value());
    EXPECT_FALSE(b.fin.has_value());
    const QStringList ids = leo(sesion).split(QLatin1Char(' '));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0], ids[1]);  // the leader of a session of its own
    // The child's session must also differ from the session of the test process.
    EXPECT_NE(ids[1].toLongLong(), static_cast<qint64>(getsid(0)));
}

TEST(ProcesoSeparadoTest, AProgramThatCannotStartIsSaidAtOnce) {
    QTemporaryDir dir;
    // Created empty and without execute permission, so it exists but cannot be run.
    const QString noEjecutable = dir.filePath(QStringLiteral("rg7316"));
    QFile f(noEjecutable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A path in a missing folder and a file that cannot be run both get the same "No se encuentra"
    // message.
    const std::pair<QString, QString> casos[] = {
        {dir.filePath(QStringLiteral("falta/rg7316")),
         QStringLiteral("No se encuentra el programa %1.").arg(dir.filePath(QStringLiteral("falta/rg7316")))},
        {noEjecutable, QStringLiteral("No se encuentra el programa %1.").arg(noEjecutable)},
    };
    for (const auto& [programa, error] : casos) {
        Lanzado a;
        // Refused at once: inicio returns false and nothing waits on the callback.
        EXPECT_FALSE(a.inicio(programa, {}));
        EXPECT_EQ(a.error, error);
    }
}

// The program's own refusal of an informant already open: with its messages on standard error
// (as when they cannot reach a box) the launcher gets them.
TEST(ProcesoSeparadoTest, TheProgramsRefusalOfAnInformantAlreadyOpenComesBack) {
    ProgramFolder folder;
    const QString programa = folder.appFolder() + QStringLiteral("rg7316");
    // RG_APP_EXE is copied into the fixture's program folder, so the launched program works on
    // that folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RG_APP_EXE), programa));
    // The test holds the program's lock file, standing in for another process that already has the
    // database open.
    QLockFile abierto(folder.appFolder() + QStringLiteral("RG7316.lck"));
    ASSERT_TRUE(abierto.tryLock(0));
    // Set before the start so the child inherits it, and unset right after so later tests run
    // without it.
    qputenv("RG7316_MESSAGES", "console");
    Lanzado a;
    const bool iniciado = a.inicio(programa, {QString::fromLatin1(ProgramFolder::kCuit)});
    qunsetenv("RG7316_MESSAGES");
    ASSERT_TRUE(iniciado) << a.error.toStdString();
    ASSERT_TRUE(a.esperoFin());
    // The program refuses the busy database by exiting with status 1.
    EXPECT_EQ(a.fin->estado, 1);
    EXPECT_TRUE(a.fin->errores.contains(QStringLiteral(
        "Error crítico.: Se ha producido un error al cargarse el sistema. El archivo RG7316.mdb está siendo usado por "
        "otro proceso.")))
        << a.fin->errores.toStdString();
}

}  // namespace
