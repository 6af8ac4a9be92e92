#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/Restos.h"

namespace {

// Ctrl-C while a long command works on a big declaration: the command stops, says so, and leaves
// nothing under the file's name nor a scratch file beside it or in the program folder.
struct Interrupcion : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override {
        ASSERT_TRUE(CreoDeclaracionCli(folder));
        db::Database base = db::Database::open(folder.declarations(), password());
        LlenoTitulares(base, 30500010912.0, 2024, 60000, 20000000);
        // Every row becomes a finding of the check, so that it has a listing to write.
        base.execute(QStringLiteral("UPDATE Titulares SET Localidad = ''"));
    }

    QStringList enCarpeta() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // A share-holder file long enough to be read for a few seconds, in a folder of its own
    // inside the one watched.
    QString archivoGrande() const {
        const QString ruta = dir.filePath(QStringLiteral("entrada/titulares.txt"));
        if (QFile::exists(ruta)) return ruta;
        QDir(dir.path()).mkdir(QStringLiteral("entrada"));
        QStringList lineas;
        for (int i = 1; i <= 100000; ++i) lineas << LineaTitularPrueba(30000000 + i).texto();
        EscriboArchivo(ruta, Codifico(lineas, Codigo::Windows1252));
        return ruta;
    }

    // What a stopped command must leave as it was: the share holders and the import's log.
    QString declaracion() const {
        db::Database base = db::Database::open(folder.declarations(), password());
        return base.scalar(QStringLiteral("SELECT count(*) || ' ' || total(NumeroDocumento) FROM Titulares")).toString() +
               QStringLiteral(" / ") +
               base.scalar(QStringLiteral("SELECT count(*) || ' ' || group_concat(Linea || Detalle) FROM TblErrores"))
                   .toString();
    }

    // Runs the command on a pseudo-terminal to its end; what the terminal showed.
    QString enTerminal(const QStringList& argumentos) const {
        std::vector<QByteArray> textos = {QFile::encodeName(InstalledCli(folder)), ProgramFolder::kCuit};
        for (const QString& a : argumentos) textos.push_back(a.toUtf8());
        std::vector<QByteArray> entorno;
        for (const QString& e : FolderEnvironment(folder).toStringList()) entorno.push_back(e.toUtf8());
        std::vector<char*> argv, envp;
        for (QByteArray& t : textos) argv.push_back(t.data());
        for (QByteArray& e : entorno) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int maestro = -1;
        const pid_t hijo = forkpty(&maestro, nullptr, nullptr, nullptr);
        if (hijo < 0) return QStringLiteral("forkpty failed");
        if (hijo == 0) {
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        QByteArray salida;
        char bloque[4096];
        ssize_t n = 0;
        while ((n = ::read(maestro, bloque, sizeof bloque)) > 0) salida.append(bloque, static_cast<int>(n));
        ::close(maestro);
        int estado = 0;
        const bool bien = ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        EXPECT_TRUE(bien) << salida.toStdString();
        return QString::fromUtf8(salida);
    }

    // Starts the command and sends SIGINT once it writes into the folder.
    CliResult interrumpo(const QStringList& argumentos) {
        bool detenido = false;
        const CliResult r = InterrumpoCli(folder, argumentos, dir.path(), detenido);
        EXPECT_TRUE(detenido) << "the command ended before it could be stopped";
        return r;
    }
};

TEST_F(Interrupcion, CtrlCLeavesNoPartialFile) {
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    const QString copia = dir.filePath(QStringLiteral("copia.r7316"));
    struct Caso {
        QStringList argumentos;
        int salida;
        QString error;  // the whole of standard error: the message, and no progress off a terminal
    };
    const QList<Caso> casos = {
        {{"consultar", "--periodo", "2024", "--datos", "titulares", "--pdf", pdf}, 1,
         QStringLiteral("ATENCION: 20570 - Se canceló el reporte: no se guardó el archivo listado.pdf.\n")},
        // A check stopped is a check that did not run.
        {{"verificar", "--periodo", "2024", "--tipo", "1", "--pdf", pdf}, 3,
         QStringLiteral("ATENCION: 20570 - Se canceló el reporte: no se guardó el archivo listado.pdf.\n")},
        {{"respaldar", copia}, 1,
         QStringLiteral("Se canceló la copia de seguridad: no se escribió el archivo %1.\n").arg(copia)},
        // Replacing every share holder, stopped while the file is read.
        {{"importar", "--tipo", "1", "--periodo", "2024", archivoGrande()}, 1,
         QStringLiteral("Importación cancelada: no se importó ningún registro.\n")},
    };
    const QString antes = declaracion();
    for (const Caso& c : casos) {
        const CliResult r = interrumpo(c.argumentos);
        EXPECT_EQ(r.exitCode, c.salida) << c.argumentos.first().toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(enCarpeta(), QStringList()) << c.argumentos.first().toStdString();
        EXPECT_EQ(ScratchFilesIn(folder.appFolder()), QStringList()) << c.argumentos.first().toStdString();
        EXPECT_EQ(declaracion(), antes) << c.argumentos.first().toStdString();
    }
}

// On a terminal the progress is one line that rewrites itself: carriage returns, no line feeds
// but those of what the command prints at its end, after the line is cleared.
TEST_F(Interrupcion, OnATerminalTheProgressRewritesOneLine) {
    const QString copia = dir.filePath(QStringLiteral("copia.r7316"));
    const struct {
        QStringList argumentos;
        QString inicio;
        QString fin;
    } casos[] = {
        {{"respaldar", copia}, QStringLiteral("\rCopia de seguridad - Copiando páginas "), copia + QStringLiteral("\r\n")},
        {{"importar", "--tipo", "1", "--periodo", "2024", archivoGrande()},
         QStringLiteral("\rImportar - Líneas leídas: "),
         QStringLiteral("Proceso de importación finalizado.\r\nRegistros importados: 100000\r\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.first().toStdString());
        const QString texto = enTerminal(c.argumentos);
        EXPECT_TRUE(texto.startsWith(c.inicio)) << texto.left(200).toStdString();
        // The line is cleared before the command's own lines: nothing of the progress stays in view.
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\033[K") + c.fin)) << texto.right(200).toStdString();
        EXPECT_EQ(texto.count(u'\n'), c.fin.count(u'\n'));
    }
}

}  // namespace
