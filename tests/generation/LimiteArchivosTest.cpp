#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/FilasMasivas.h"
#include "support/Restos.h"

namespace {

constexpr int kTitulares = 4000;

QString temporales(const ProgramFolder& f) { return f.root() + QStringLiteral("tmp/"); }

// Words of the system's, the engine's and Qt's own descriptions of a failure.
const QStringList kIngles = {QStringLiteral("too large"), QStringLiteral("disk"),      QStringLiteral("database"),
                             QStringLiteral("space left"), QStringLiteral("I/O"),      QStringLiteral("Unknown"),
                             QStringLiteral("unable"),     QStringLiteral("desconocido")};

QString ingles(const QString& texto) {
    for (const QString& palabra : kIngles)
        if (texto.contains(palabra, Qt::CaseInsensitive)) return palabra;
    return {};
}

// rg7316-cli under a file-size limit (ulimit -f, in KB): a write past it must fail and be
// reported, not end the process by SIGXFSZ. Its temporary folder is one of the installation's, so
// that what a command leaves there is seen.
CliResult limitado(const ProgramFolder& f, qint64 kb, const QStringList& argumentos) {
    return RunCliLimitado(f, QStringLiteral("ulimit -f %1").arg(kb), argumentos, temporales(f));
}

qint64 filas(const ProgramFolder& f, const char* tabla) {
    return db::Database::open(f.declarations(), password())
        .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla)))
        .toLongLong();
}

// The limit lies just beyond the pages the start-up writes (those of the file as first made)
// and well within those of the declaration's thousands of share holders, so that each command
// starts and then meets the limit with the file it writes or grows. Every message names the
// cause in Spanish, never in the system's or the database engine's English words.
TEST(LimiteArchivosTest, CommandsPastTheFileSizeLimitFailWithAMessageAndLeaveNothing) {
    DeclaracionPrueba d(QStringLiteral("1"));
    d.cargoPartSocSinProblemas();
    // The presentation the comparison reads, of the declaration before its many share holders.
    VerificadorPrueba verificador;
    const QString presentada = d.genero(verificador).ruta;
    ASSERT_FALSE(presentada.isEmpty());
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
    const QStringList generar{QStringLiteral("generar"),     QStringLiteral("--periodo"),  QStringLiteral("2024"),
                                 QStringLiteral("--tipo"),      QStringLiteral("1"),          QStringLiteral("--lugar"),
                                 QStringLiteral("Buenos Aires"), QStringLiteral("--firmante"), QStringLiteral("PEREZ JUAN"),
                                 QStringLiteral("--caracter"),  QStringLiteral("PRESIDENTE"), QStringLiteral("--dependencia"),
                                 QStringLiteral("101")};
    ASSERT_TRUE(QDir().mkpath(temporales(f)));
    const QString csv = f.root() + QStringLiteral("titulares.csv");
    const QString xlsx = f.root() + QStringLiteral("titulares.xlsx");
    const QStringList exportar = {QStringLiteral("exportar"), QStringLiteral("--periodo"), QStringLiteral("2024"),
                                  QStringLiteral("--tipo"), QStringLiteral("1")};

    struct Caso {
        const char* nombre;
        QStringList argumentos;
        QString mensaje;  // part of what standard error must say
    };
    const QString causa = QStringLiteral("el archivo pasa del tamaño máximo que el sistema permite escribir");
    // A database failure that ends the command, as its own line.
    const QString enSuLinea = QStringLiteral("ERROR: El archivo pasa del tamaño máximo que el sistema permite escribir - 10\n");
    const QList<Caso> casos = {
        {"backup", {QStringLiteral("respaldar"), f.root() + QStringLiteral("copia.r7316")},
         QStringLiteral("No se pudo hacer la copia de seguridad: ")},
        {"restore", {QStringLiteral("restaurar"), fuente, QStringLiteral("--si")},
         QStringLiteral("No se pudo escribir en la carpeta de datos: ") + causa},
        {"import", {QStringLiteral("importar"), QStringLiteral("--tipo"), QStringLiteral("1"), QStringLiteral("--periodo"),
                    QStringLiteral("2024"), archivo},
         enSuLinea},
        {"generation", generar, QStringLiteral("No hay espacio suficiente en la carpeta de trabajo del sistema (") + causa},
        {"CSV export", exportar + QStringList{csv},
         QStringLiteral("No se puede escribir el archivo %1: %2.").arg(csv, causa)},
        {"workbook export", exportar + QStringList{xlsx},
         QStringLiteral("No se puede escribir la planilla %1: %2").arg(xlsx, causa)},
        {"comparison",
         {QStringLiteral("comparar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
          QStringLiteral("1"), presentada},
         enSuLinea},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const CliResult r = limitado(f, kb, c.argumentos);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(causa, Qt::CaseInsensitive)) << r.err.toStdString();
        EXPECT_EQ(ingles(r.err), QString()) << r.err.toStdString();
        ASSERT_EQ(RunCli(f, {QStringLiteral("declaraciones")}).exitCode, 0);
        EXPECT_EQ(filas(f, "Titulares"), titulares);
        for (const QString& escrito : {f.root() + QStringLiteral("copia.r7316"), csv, xlsx,
                                       f.root() + QStringLiteral("datos/rg7316/PartSoc.TXT")})
            EXPECT_FALSE(QFileInfo::exists(escrito)) << escrito.toStdString();
        EXPECT_EQ(ScratchFilesIn(f.root()), QStringList());
        EXPECT_EQ(ScratchFilesIn(f.appFolder()), QStringList());
        EXPECT_EQ(QDir(temporales(f)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// The start-up's own writes (the declaration database made on a first start) meet the limit too:
// the command is refused with the cause, the process is not ended by an escaped exception.
TEST(LimiteArchivosTest, AStartUpPastTheFileSizeLimitIsRefusedWithItsCause) {
    const ProgramFolder f;
    const CliResult r = RunCliLimitado(f, QStringLiteral("ulimit -f 4"), {QStringLiteral("declaraciones")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("terminate"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("el sistema permite escribir"), Qt::CaseInsensitive)) << r.err.toStdString();
    EXPECT_EQ(ingles(r.err), QString()) << r.err.toStdString();
}

}  // namespace
