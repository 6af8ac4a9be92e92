#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/FilasMasivas.h"
#include "support/Restos.h"

namespace {

constexpr int kTitulares = 4000;

// rg7316-cli under a file-size limit (ulimit -f, in KB): a write past it must fail and be
// reported, not end the process by SIGXFSZ.
CliResult limitado(const ProgramFolder& f, qint64 kb, const QStringList& argumentos) {
    QProcess p;
    p.setProcessEnvironment(FolderEnvironment(f));
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f %1 && exec \"$@\"").arg(kb),
                                                QStringLiteral("bash"), InstalledCli(f),
                                                QString::fromLatin1(ProgramFolder::kCuit)} +
                                        argumentos);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

qint64 filas(const ProgramFolder& f, const char* tabla) {
    return db::Database::open(f.declarations(), password())
        .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla)))
        .toLongLong();
}

// The limit lies just beyond the pages the start-up writes (those of the file as first made)
// and well within those of the declaration's thousands of share holders, so that each command
// starts and then meets the limit with the file it writes or grows.
TEST(LimiteArchivosTest, CommandsPastTheFileSizeLimitFailWithAMessageAndLeaveNothing) {
    DeclaracionPrueba d(QStringLiteral("1"));
    d.cargoPartSocSinProblemas();
    const qint64 kb = QFileInfo(d.ctx.rutaDeclaraciones()).size() / 1024 + 16;
    LlenoTitulares(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024, kTitulares, 40000000);
    d.ctx.BaseDeclaraciones.close();
    const ProgramFolder& f = d.folder();
    QStringList lineas;
    for (int i = 0; i < kTitulares; ++i) lineas << LineaTitularPrueba(50000000 + i).texto();
    const QString archivo = f.root() + QStringLiteral("titulares.txt");
    EscriboArchivo(archivo, Codifico(lineas, Codigo::Windows1252));
    const qint64 titulares = filas(f, "Titulares");
    const QString fuente = f.root() + QStringLiteral("fuente.r7316");
    ASSERT_EQ(RunCli(f, {QStringLiteral("respaldar"), fuente}).exitCode, 0);
    ASSERT_GT(QFileInfo(f.declarations()).size() / 1024, 4 * kb);

    struct Caso {
        const char* nombre;
        QStringList argumentos;
        QString mensaje;  // part of what standard error must say
    };
    // The system's own words for the cause, as the program gives them.
    const QString causa = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QList<Caso> casos = {
        {"backup", {QStringLiteral("respaldar"), f.root() + QStringLiteral("copia.r7316")},
         QStringLiteral("No se pudo hacer la copia de seguridad: ")},
        {"restore", {QStringLiteral("restaurar"), fuente, QStringLiteral("--si")},
         QStringLiteral("No se pudo escribir en la carpeta del programa: ") + causa},
        {"import", {QStringLiteral("importar"), QStringLiteral("--tipo"), QStringLiteral("1"), QStringLiteral("--periodo"),
                    QStringLiteral("2024"), archivo},
         causa},
        {"generation",
         {QStringLiteral("generar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
          QStringLiteral("1"), QStringLiteral("--lugar"), QStringLiteral("Buenos Aires"), QStringLiteral("--firmante"),
          QStringLiteral("PEREZ JUAN"), QStringLiteral("--caracter"), QStringLiteral("PRESIDENTE"),
          QStringLiteral("--dependencia"), QStringLiteral("101")},
         QStringLiteral("No hay espacio suficiente en la carpeta de trabajo del sistema (") + causa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const CliResult r = limitado(f, kb, c.argumentos);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(causa)) << r.err.toStdString();
        ASSERT_EQ(RunCli(f, {QStringLiteral("declaraciones")}).exitCode, 0);
        EXPECT_EQ(filas(f, "Titulares"), titulares);
        EXPECT_FALSE(QFileInfo::exists(f.root() + QStringLiteral("copia.r7316")));
        EXPECT_EQ(ScratchFilesIn(f.root()), QStringList());
        EXPECT_EQ(ScratchFilesIn(f.appFolder()), QStringList());
        EXPECT_FALSE(QFileInfo::exists(f.root() + QStringLiteral("datos/rg7316/PartSoc.TXT")));
    }
}

}  // namespace
