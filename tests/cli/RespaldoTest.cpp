#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/Database.h"
#include "db/Schema.h"
#include "support/ArchivoTitulares.h"
#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/OldGenerationFixture.h"
#include "support/Restos.h"
#include "support/VolcadoTablas.h"

namespace {

using L = LineaTitularPrueba;

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Respaldo : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override { ASSERT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).exitCode, 0); }

    QString ruta(const char* nombre) const { return dir.filePath(QLatin1String(nombre)); }

    // `silencioso`: a command that reports nothing on standard error when it succeeds.
    CliResult corro(const QStringList& argumentos, bool silencioso = true) {
        const CliResult r = RunCli(folder, argumentos);
        EXPECT_EQ(r.exitCode, 0) << argumentos.join(' ').toStdString() << ": " << r.err.toStdString();
        if (silencioso) {
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        }
        return r;
    }
    void declaro(const char* periodo) {
        corro({"declarar", "--periodo", periodo, "--secuencia", "00", "--tipo", "1", "--sca", "N", "--patrimonio", "900"});
    }

    // The refusal of a restore: its message, and nothing changed or left behind.
    void rechazaRestaurar(const QString& copia, const QString& mensaje) {
        const QMap<QString, QString> antes = VolcadoTablas(folder.declarations());
        const CliResult r = RunCli(folder, {QStringLiteral("restaurar"), copia, QStringLiteral("--si")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, QStringLiteral("ERROR: ") + mensaje + '\n');
        EXPECT_EQ(VolcadoTablas(folder.declarations()), antes);
        EXPECT_EQ(ScratchFilesIn(folder.appFolder()), QStringList());
    }
};

// Declare, import, generate onto a medium, back up, delete, restore: every table is back as it was.
TEST_F(Respaldo, AWholeFilingFromAScriptComesBackFromItsBackup) {
    declaro("2024");
    const QString titulares = ruta("titulares.txt");
    EscriboArchivo(titulares, Codifico({L(11).texto(), L(12).texto(), L(13).texto()}, Codigo::Windows1252));
    EXPECT_EQ(corro({"importar", "--tipo", "1", "--periodo", "2024", titulares}).out,
              QStringLiteral("Proceso de importación finalizado.\nRegistros importados: 3\n"));
    ASSERT_TRUE(QDir().mkpath(ruta("medio")));
    const CliResult generada = corro({"generar", "--periodo", "2024", "--tipo", "1", "--lugar", "Buenos Aires",
                                      "--firmante", "PEREZ JUAN", "--caracter", "PRESIDENTE", "--dependencia", "101",
                                      "--destino", ruta("medio")},
                                     false);  // the output step's own success box
    EXPECT_EQ(generada.out.split('\n').size(), 5) << generada.out.toStdString();
    EXPECT_EQ(QDir(ruta("medio")).entryList(QDir::Files).size(), 2);

    const QMap<QString, QString> presentada = VolcadoTablas(folder.declarations());
    ASSERT_FALSE(presentada.value(QStringLiteral("Titulares")).isEmpty());
    EXPECT_TRUE(presentada.value(QStringLiteral("Cabecera")).contains(QStringLiteral("PEREZ JUAN")));
    const QString copia = ruta("RG7316-30500010912-20250315-1800.r7316");
    EXPECT_EQ(corro({"respaldar", copia}).out, copia + '\n');
    EXPECT_EQ(VolcadoTablas(copia), presentada);
    // Nothing is left under the temporary name.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.r7316*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("RG7316-30500010912-20250315-1800.r7316")});
    // As unreadable as the database: no page in the clear, no opening without the password.
    EXPECT_FALSE(contenido(copia).contains("SQLite format 3"));
    EXPECT_FALSE(contenido(copia).contains("PEREZ JUAN"));
    EXPECT_THROW(db::Database::open(copia, std::nullopt), db::DbError);

    corro({"eliminar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--si"});
    EXPECT_NE(VolcadoTablas(folder.declarations()), presentada);
    // Without --si nothing is restored.
    const CliResult sinSi = RunCli(folder, {QStringLiteral("restaurar"), copia});
    EXPECT_EQ(sinSi.exitCode, 2);
    EXPECT_TRUE(sinSi.err.startsWith(QStringLiteral("restaurar reemplaza todas las declaraciones por las de la copia: "
                                                    "confírmelo con --si.")))
        << sinSi.err.toStdString();
    EXPECT_NE(VolcadoTablas(folder.declarations()), presentada);
    EXPECT_EQ(corro({"restaurar", copia, "--si"}).out,
              QStringLiteral("La base de datos fue restaurada desde la copia %1.\n").arg(copia));
    EXPECT_EQ(VolcadoTablas(folder.declarations()), presentada);
    EXPECT_EQ(corro({"declaraciones"}).out, QStringLiteral("2024\t00\t1\n"));
    EXPECT_EQ(ScratchFilesIn(folder.appFolder()), QStringList());
    // The backup is left as it was.
    EXPECT_EQ(VolcadoTablas(copia), presentada);
}

TEST_F(Respaldo, BackupRefusals) {
    const QString copia = ruta("copia.r7316");
    EscriboArchivo(copia, "lo que ya estaba");
    const CliResult existe = RunCli(folder, {QStringLiteral("respaldar"), copia});
    EXPECT_EQ(existe.exitCode, 1);
    EXPECT_EQ(existe.err, QStringLiteral("ERROR: El archivo %1 ya existe.\n").arg(copia));
    EXPECT_EQ(contenido(copia), QByteArray("lo que ya estaba"));

    const CliResult sobreLaBase = RunCli(folder, {QStringLiteral("respaldar"), folder.declarations()});
    EXPECT_EQ(sobreLaBase.exitCode, 1);
    EXPECT_EQ(sobreLaBase.err, QStringLiteral("ERROR: La copia de seguridad no puede escribirse sobre la base de datos.\n"));

    const CliResult sinCarpeta = RunCli(folder, {QStringLiteral("respaldar"), ruta("no/hay/copia.r7316")});
    EXPECT_EQ(sinCarpeta.exitCode, 1);
    EXPECT_EQ(sinCarpeta.err, QStringLiteral("ERROR: No existe la carpeta %1.\n").arg(ruta("no/hay")));

    // A dangling link would be replaced by a plain file and its target never written.
    const QString enlace = ruta("enlace.r7316");
    ASSERT_TRUE(QFile::link(ruta("no-esta.r7316"), enlace));
    const CliResult roto = RunCli(folder, {QStringLiteral("respaldar"), enlace});
    EXPECT_EQ(roto.exitCode, 1);
    EXPECT_EQ(roto.err,
              QStringLiteral("ERROR: %1 es un enlace simbólico a un archivo que no existe: indique otro nombre.\n").arg(enlace));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(ruta("no-esta.r7316")));

    EXPECT_EQ(RunCli(folder, {QStringLiteral("respaldar")}).exitCode, 2);
    EXPECT_EQ(RunCli(folder, {QStringLiteral("restaurar"), copia, copia}).exitCode, 2);
}

// A backup never takes the name of one of the program's own files, which a later run would
// remove or overwrite, nor a name shaped like a scratch file's.
TEST_F(Respaldo, BackupTargetsNamedLikeTheProgramsFilesAreRefused) {
    const QStringList nombres = {folder.appFolder() + QStringLiteral("RG7316.mdb-journal"),
                                 folder.appFolder() + QStringLiteral("RG7316.rst"),
                                 folder.appFolder() + QStringLiteral("rg7316.ant"),
                                 folder.appFolder() + QStringLiteral("RG7316.tmp"),
                                 folder.appFolder() + QStringLiteral("RG7316.lck"),
                                 folder.appFolder() + QStringLiteral("pp.cmp"),
                                 ruta(".copia.r7316-Ab12Cd.tmp")};
    for (const QString& destino : nombres) {
        SCOPED_TRACE(destino.toStdString());
        const QFileInfo antes(destino);
        const CliResult r = RunCli(folder, {QStringLiteral("respaldar"), destino});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, QStringLiteral("ERROR: %1 es el nombre de un archivo de trabajo del programa: elija otro "
                                        "nombre para la copia.\n")
                             .arg(antes.fileName()));
        if (!antes.exists()) {
            EXPECT_FALSE(QFileInfo::exists(destino));
        }
    }
}

// Files of the user's named as an older version named its scratch files are never removed:
// the program removes only the scratch files it made.
TEST_F(Respaldo, FilesNamedLikeOlderScratchFilesSurviveBackupAndRestore) {
    declaro("2023");
    const QStringList ajenos = {folder.appFolder() + QStringLiteral("RG7316.rst"),
                                folder.appFolder() + QStringLiteral("RG7316.ant"), ruta(".copia.r7316.tmp"),
                                ruta(".copia.r7316.tmp-journal")};
    for (const QString& ajeno : ajenos) EscriboArchivo(ajeno, "del usuario");
    corro({"respaldar", ruta("copia.r7316")});
    corro({"restaurar", ruta("copia.r7316"), "--si"});
    corro({"declaraciones"});
    for (const QString& ajeno : ajenos) EXPECT_EQ(contenido(ajeno), QByteArray("del usuario")) << qPrintable(ajeno);
    EXPECT_EQ(ScratchFilesIn(folder.appFolder()), QStringList());
    EXPECT_EQ(ScratchFilesIn(dir.path()), QStringList());
}

// The database a restore or a conversion puts in place keeps the mode, owner and group of the
// file it replaces: the other members of a group sharing it can still write it.
TEST_F(Respaldo, ReplacedDatabaseKeepsItsModeOwnerAndGroup) {
    declaro("2023");
    const QString actual = ruta("actual.r7316");
    corro({"respaldar", actual});
    const QString antigua = ruta("antigua.r7316");
    writeOldGenerationFile(antigua, password());
    struct Caso {
        const char* nombre;
        std::function<void()> reemplazo;
        std::function<void()> preparo = {};  // the file the replacement starts from
    };
    const std::vector<Caso> casos = {
        {"restore", [&] { corro({"restaurar", actual, "--si"}); }},
        {"restore of an older layout", [&] { corro({"restaurar", antigua, "--si"}); }},
        // The older file is written before the inode is taken: the one it replaces is freed,
        // and the conversion's new file may be given that number again.
        {"start-up conversion",
         [&] { EXPECT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).exitCode, 1); },  // converted, run ended
         [&] {
             QFile::remove(folder.declarations());
             writeOldGenerationFile(folder.declarations(), password());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.preparo) c.preparo();
        const QByteArray base = QFile::encodeName(folder.declarations());
        ASSERT_EQ(::chmod(base.constData(), 0660), 0);
        // Another group only when the system lets the tests give one.
        const bool grupo = ::getuid() == 0 && ::chown(base.constData(), 0, 4242) == 0;
        struct stat antes {};
        ASSERT_EQ(::stat(base.constData(), &antes), 0);
        c.reemplazo();
        struct stat despues {};
        ASSERT_EQ(::stat(base.constData(), &despues), 0);
        EXPECT_NE(despues.st_ino, antes.st_ino);  // a new file took the name
        EXPECT_EQ(despues.st_mode & 07777, 0660u);
        EXPECT_EQ(despues.st_uid, antes.st_uid);
        if (grupo) {
            EXPECT_EQ(despues.st_gid, 4242u);
        }
        EXPECT_EQ(corro({"declaraciones"}).exitCode, 0);
    }
}

// An empty file in place of the database: commands are refused saying so, and a backup can
// still be restored over it.
TEST_F(Respaldo, EmptyDatabaseIsReportedAndCanBeRestoredOver) {
    declaro("2023");
    const QString copia = ruta("copia.r7316");
    corro({"respaldar", copia});
    QFile::resize(folder.declarations(), 0);
    const CliResult r = RunCli(folder, {QStringLiteral("declaraciones")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("La base de datos %1 está vacía o dañada").arg(folder.declarations())))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("no such table"))) << r.err.toStdString();
    corro({"restaurar", copia, "--si"}, false);
    EXPECT_EQ(corro({"declaraciones"}).out, QStringLiteral("2023\t00\t1\n"));
}

// Garbage, a plain SQLite file, a backup keyed with another password, another database of ours:
// each refused with its message and nothing changed.
TEST_F(Respaldo, RestoreRefusesWhatIsNotABackupAndChangesNothing) {
    declaro("2023");
    const QString basura = ruta("basura.r7316");
    EscriboArchivo(basura, QByteArray(8192, 'x'));
    const QString plano = ruta("plano.r7316");
    const QString otraClave = ruta("otra-clave.r7316");
    {
        db::Database p = db::Database::create(plano, std::nullopt);
        db::Database o = db::Database::create(otraClave, QStringLiteral("otra clave"));
        for (const db::TableDef& tabla : db::declarationSchema()) {
            db::creoTabla(p, tabla);
            db::creoTabla(o, tabla);
        }
    }
    const QString noEs = QStringLiteral("El archivo %1 no es una copia de seguridad de la base de datos de declaraciones "
                                        "hecha con la clave de este programa. La base de datos no fue modificada.");
    rechazaRestaurar(basura, noEs.arg(QStringLiteral("basura.r7316")));
    rechazaRestaurar(plano, noEs.arg(QStringLiteral("plano.r7316")));
    rechazaRestaurar(otraClave, noEs.arg(QStringLiteral("otra-clave.r7316")));
    rechazaRestaurar(folder.appFolder() + QStringLiteral("QT820547.mdb"),
                     QStringLiteral("El archivo QT820547.mdb no es una copia de seguridad de la base de datos de "
                                    "declaraciones. La base de datos no fue modificada."));
    rechazaRestaurar(ruta("no-esta.r7316"),
                     QStringLiteral("No se encuentra el archivo %1. La base de datos no fue modificada.")
                         .arg(ruta("no-esta.r7316")));
    EXPECT_EQ(RunCli(folder, {QStringLiteral("declaraciones")}).out, QStringLiteral("2023\t00\t1\n"));
}

// A copy of the previous generation's layout goes through the start-up conversion.
TEST_F(Respaldo, RestoringAnOlderLayoutConvertsIt) {
    declaro("2023");
    const QString antigua = ruta("antigua.r7316");
    writeOldGenerationFile(antigua, password());
    corro({"restaurar", antigua, "--si"});
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        EXPECT_FALSE(base.hasColumn(QStringLiteral("Cabecera"), QStringLiteral("TIPOPRESENTACION")));
        EXPECT_TRUE(base.hasTable(QStringLiteral("DisenioImportacion")));
        EXPECT_GT(base.scalar(QStringLiteral("SELECT count(*) FROM Cabecera")).toInt(), 0);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Cabecera WHERE Secuencia IS NULL OR Secuencia = ''"))
                      .toInt(),
                  0);
    }
    // The next start finds nothing left to convert: it lists the converted declarations.
    EXPECT_FALSE(corro({"declaraciones"}).out.isEmpty());
}

// The window program holds the database: the restore is refused as a second start is.
TEST_F(Respaldo, RestoreWhileTheWindowProgramIsOpenIsRefused) {
    declaro("2023");
    const QString copia = ruta("copia.r7316");
    corro({"respaldar", copia});
    QFile::copy(QStringLiteral(RG_APP_EXE), folder.appFolder() + QStringLiteral("rg7316"));
    QProcessEnvironment env = FolderEnvironment(folder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("RG7316_MESSAGES"), QStringLiteral("console"));
    env.insert(QStringLiteral("RG7316_TICK_MS"), QStringLiteral("1"));
    QProcess ventana;
    ventana.setProcessEnvironment(env);
    ventana.start(folder.appFolder() + QStringLiteral("rg7316"), {QString::fromLatin1(ProgramFolder::kCuit)});
    ASSERT_TRUE(ventana.waitForStarted());
    bool arriba = false;
    for (int i = 0; i < 300 && !arriba; ++i) {
        ventana.waitForFinished(100);
        ASSERT_EQ(ventana.state(), QProcess::Running);
        arriba = QFileInfo::exists(folder.appFolder() + QStringLiteral("RG7316.lck"));
    }
    ASSERT_TRUE(arriba);
    const QByteArray antes = contenido(folder.declarations());
    const CliResult r = RunCli(folder, {QStringLiteral("restaurar"), copia, QStringLiteral("--si")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("Error crítico.: Se ha producido un error al cargarse el sistema. El archivo "
                                    "RG7316.mdb está siendo usado por otro proceso.\n"));
    EXPECT_EQ(contenido(folder.declarations()), antes);
    ventana.kill();
    ventana.waitForFinished();
}

// Scripts read standard error: Qt's notes on the environment never reach it.
TEST_F(Respaldo, StandardErrorHoldsOnlyTheProgramsMessages) {
    QProcessEnvironment env = FolderEnvironment(folder);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const auto corre = [&](const QStringList& argumentos) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(InstalledCli(folder), QStringList{QString::fromLatin1(ProgramFolder::kCuit)} + argumentos);
        EXPECT_TRUE(p.waitForFinished(120000));
        return QString::fromUtf8(p.readAllStandardError());
    };
    EXPECT_EQ(corre({QStringLiteral("declaraciones")}), QString());
    EXPECT_EQ(corre({QStringLiteral("consultar"), QStringLiteral("--periodo"), QStringLiteral("2019"),
                     QStringLiteral("--datos"), QStringLiteral("titulares"), QStringLiteral("--pdf"), ruta("x.pdf")}),
              QStringLiteral("ERROR: No existe la declaración del período 2019.\n"));
}

TEST(CliAyuda, HelpEndsWithAWholeFiling) {
    ProgramFolder folder;
    const CliResult r = RunCli(folder, {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lineas = r.out.trimmed().split('\n');
    ASSERT_GE(lineas.size(), 4);
    for (const char* comando : {"declarar", "copiar", "eliminar", "respaldar", "restaurar"})
        EXPECT_TRUE(r.out.contains(QStringLiteral("rg7316-cli CUIT ") + QLatin1String(comando))) << comando;
    const QString ejemplo = lineas.mid(lineas.indexOf(QRegularExpression(QStringLiteral("^Ejemplo.*")))).join('\n');
    const qsizetype declara = ejemplo.indexOf(QStringLiteral(" declarar --periodo 2024"));
    const qsizetype importa = ejemplo.indexOf(QStringLiteral(" importar --tipo 1 --periodo 2024"));
    const qsizetype genera = ejemplo.indexOf(QStringLiteral(" generar --periodo 2024"));
    EXPECT_TRUE(declara > 0 && importa > declara && genera > importa) << ejemplo.toStdString();
    EXPECT_TRUE(ejemplo.contains(QStringLiteral("--destino"))) << ejemplo.toStdString();
}

}  // namespace
