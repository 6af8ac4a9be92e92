/*
 * Checks the start-up sequence of the program: a command-line text goes through Arranque::run in a
 * throwaway program folder, and each test reads back what the run left in the AppContext, in the
 * boxes a MessageRecorder caught and in the declarations file on disk. Refusals must end the run
 * with one box and no database, while a first start creates the database, which
 * CargoBasesPrincipales then loads and stamps with a version. Old-layout, unconvertible, empty and
 * leftover files are each converted, refused, reported or cleaned. The last tests start the built
 * program as a separate process, with its messages on standard error, to check the command-line
 * hint and that a second copy stops while a first holds the database. Shared settings such as the
 * regional seam or environment variables are set and put back inside the test that changes them.
 */
#include <algorithm>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "shell/Seams.h"
#include "support/Fixtures.h"
#include "support/ReadOnlyFolder.h"
#include "support/MessageRecorder.h"
#include "support/OldGenerationFixture.h"

namespace {

// Returns the hex SHA-256 of the whole file, or an empty string when it cannot be opened; tests
// compare a hash taken before and after a run to show the file stayed byte for byte the same.
QString hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// Builds a fresh context whose only set field is the password the fixture folder expects; a case
// that needs another password overwrites ctx.Password after this call.
AppContext contextFor(const ProgramFolder&) {
    AppContext ctx;
    ctx.Password = password();
    return ctx;
}

// In the tested cases ObtengoCuit accepts only two shapes, the dashed form with groups of 2, 8 and
// 1 digits and the eleven plain digits, and both yield the eleven digits; a dash in any other
// place or a non-digit yields a single space, so "30-500010912" gives " ".
TEST(ObtengoCuitTest, AcceptsDashedOrPlainDigitsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The refusal result is a one-space string, not an empty one, so the expected value must carry
    // the space.
    const Case cases[] = {
        {"30-50001091-2", "30500010912"}, {"30500010912", "30500010912"}, {"30-500010912", " "},
        {"3050001091-2", " "},            {"ABC", " "},                   {"30-5000109A-2", " "},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the input to any failure message, so a failing loop iteration names
        // its case.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ObtengoCuit(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

// Every refusal must make run() return false, show exactly one box with the given title and text,
// and leave no declarations file, which shows each check happens before the database is created.
TEST(ArranqueTest, RefusalsEndTheRunWithTheirMessageAndLeaveNoDatabase) {
    struct Case {
        const char* name;
        QStringList host;
        QString linea;
        QString titulo;
        QString texto;
        // Defaults to the password of the fixture folder; only the wrong-password case sets
        // another, which makes the open of the database fail.
        QString clave = password();  // of rg7316.ini
    };
    // Dashed form of the fixture's informant, used both in host lists and as the command line.
    const QString cuit = QString::fromLatin1(ProgramFolder::kCuit);
    const QList<Case> cases = {
        {"empty command line", ProgramFolder::defaultHost(), QString(), QStringLiteral("ERROR !!!"),
         QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo P.L.Ur.")},
        {"unknown informant", ProgramFolder::defaultHost(), QStringLiteral("30-54668997-9"),
         QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"),
         QStringLiteral("Imposible localizar los datos del contribuyente 30-54668997-9")},
        {"lookup uses the text as received", ProgramFolder::defaultHost(), QString::fromLatin1(ProgramFolder::kCuitDigits),
         QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"),
         QStringLiteral("Imposible localizar los datos del contribuyente 30500010912")},
        {"no address", {QStringLiteral("--without-address"), cuit, QStringLiteral("X SA")}, cuit,
         QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"),
         QStringLiteral("Imposible localizar los datos del contribuyente 30-50001091-2")},
        {"natural person", {QStringLiteral("--informant"), QStringLiteral("20-12345678-6"), QStringLiteral("PEREZ JUAN")},
         QStringLiteral("20-12345678-6"), QStringLiteral("ERROR"),
         QStringLiteral("Este Aplicativo permite solamente el ingreso de Personas Jurídicas.")},
        {"not numeric", ProgramFolder::defaultHost(), QStringLiteral("30-5000X091-2"), QStringLiteral("ERROR"),
         QStringLiteral("El CUIT recibido del módulo P.L.Ur. (30-5000X091-2) no es válido.")},
        {"wrong check digit", ProgramFolder::defaultHost(), QStringLiteral("30-50001091-3"),
         QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"),
         QStringLiteral("Imposible localizar los datos del contribuyente 30-50001091-3: el dígito verificador del CUIT "
                        "no es correcto.")},
        {"wrong password", ProgramFolder::defaultHost(), cuit, QStringLiteral("VESK KOL R.G.7316 - versión 3.0 release 1"),
         QStringLiteral("Imposible localizar los datos del contribuyente 30-50001091-2: no se puede abrir vesk.mdb con "
                        "la clave de rg7316.ini (database/password), o el archivo está dañado."),
         QStringLiteral("otra clave")},
    };
    // Each case gets its own folder built from its host list, with its own recorder and context.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(c.host);
        MessageRecorder messages;
        AppContext ctx = contextFor(folder);
        ctx.Password = c.clave;
        // The case's password replaces the one contextFor put in, so only the last case runs with
        // a different one.
        EXPECT_FALSE(Arranque(ctx).run(folder.appFolder(), c.linea));
        // ASSERT rather than EXPECT: with no box, lastTitle and lastText below would have nothing
        // to read.
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.lastTitle(), c.titulo);
        EXPECT_EQ(messages.lastText(), c.texto);
        EXPECT_FALSE(QFileInfo::exists(folder.declarations()));
    }
}

// A successful first run fills the informant fields and creates the file; the version row and the
// informant row are only written by the later CargoBasesPrincipales.
TEST(ArranqueTest, FirstStartCreatesTheDatabaseAndTheLoadStampsTheVersion) {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    // The informant's number is kept as a double with the dashes dropped: "30-50001091-2" becomes
    // 30500010912.0.
    EXPECT_DOUBLE_EQ(ctx.InformanteCuit, 30500010912.0);
    EXPECT_EQ(ctx.InformanteNombre, QString::fromLatin1(ProgramFolder::kNombre));
    // A first start leaves the active sequence at "00".
    EXPECT_EQ(ctx.SecuenciaActiva, QStringLiteral("00"));
    // The working folder ends with a slash, so a file name can be appended to it as is.
    EXPECT_TRUE(ctx.CarpetaWindows.endsWith('/'));
    ASSERT_TRUE(QFileInfo::exists(folder.declarations()));

    // Loading the main databases must raise no box; the streamed text shows the last box if one
    // appeared.
    ASSERT_TRUE(CargoBasesPrincipales(ctx));
    EXPECT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // The stored version "0300001" and VersionSistema "03.00.001" are the same digits, the second
    // split into groups of 2, 2 and 3 with dots.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT version FROM verDB_EXE")).toString(),
              QStringLiteral("0300001"));
    EXPECT_EQ(ctx.VersionSistema, QStringLiteral("03.00.001"));
    // ?1 is bound to the numeric value, matching how the number is stored in ctx.InformanteCuit.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT APYN_INF FROM Informantes WHERE CUIT = ?1"),
                                           {30500010912.0})
                  .toString(),
              QStringLiteral("EMPRESA DE PRUEBA S.A."));
    // A second load registers the informant only once.
    RegistroInformante(ctx);
    // Running RegistroInformante a second time must not add another row for the same informant.
    EXPECT_EQ(ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT count(*) FROM Informantes")).toInt(), 1);
}

// An old-layout file is converted by the first start, which then stops with an information box;
// the next start must go on with no box and find the new layout: no TIPOPRESENTACION column in
// Cabecera and a verDB_EXE table.
TEST(ArranqueTest, OldGenerationFileIsConvertedAndTheRunEndsThenTheNextStartGoesOn) {
    ProgramFolder folder;
    writeOldGenerationFile(folder.declarations(), password());
    {
        MessageRecorder messages;
        AppContext ctx = contextFor(folder);
        // The converting start returns false even though the conversion succeeded, since the
        // person is asked to enter again.
        EXPECT_FALSE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.lastText(), QStringLiteral("El proceso de migración ha finalizado correctamente por favor "
                                                      "ingrese nuevamente al sistema"));
        // The box is informational, not an error box.
        EXPECT_EQ(messages.boxes.last().icono, shell::Icono::Informacion);
    }
    // A new recorder and context stand for the next start of the program.
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    EXPECT_TRUE(messages.boxes.isEmpty());
    // Opening with the same password shows the converted file still opens with it.
    db::Database d = db::Database::open(folder.declarations(), password());
    EXPECT_FALSE(d.hasColumn(QStringLiteral("Cabecera"), QStringLiteral("TIPOPRESENTACION")));
    EXPECT_TRUE(d.hasTable(QStringLiteral("verDB_EXE")));
}

// An older layout the conversion cannot complete ends every start with a message naming the
// file; the file stays as it was.
TEST(ArranqueTest, OldFileThatCannotBeConvertedIsRefusedAtEveryStart) {
    ProgramFolder folder;
    writeOldGenerationFile(folder.declarations(), password());
    // Nulling TIPOPRESENTACION in the first Cabecera row gives an old file whose conversion cannot
    // finish.
    db::Database::open(folder.declarations(), password())
        .execute(QStringLiteral("UPDATE Cabecera SET TIPOPRESENTACION = NULL WHERE rowid = 1"));
    // The hash is taken after the edit, so both starts are measured against the same bytes.
    const QString before = hashOf(folder.declarations());
    // Two starts in a row show that a failed attempt leaves nothing that changes the next one.
    for (int start = 0; start < 2; ++start) {
        MessageRecorder messages;
        AppContext ctx = contextFor(folder);
        EXPECT_FALSE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
        // Only the opening of the text is fixed; whatever follows the file name is free.
        EXPECT_TRUE(messages.lastText().startsWith(
            QStringLiteral("La base de datos %1 tiene el formato de una versión anterior y no pudo convertirse")
                .arg(folder.declarations())))
            << qPrintable(messages.lastText());
        // The file must be byte-identical after each failed conversion.
        EXPECT_EQ(hashOf(folder.declarations()), before);
    }
}

// What a killed run noted as its scratch files is removed by the next start, and nothing else:
// not a file of the user's the list names, not a file shaped like an older scratch name.
TEST(ArranqueTest, StartRemovesOnlyTheScratchFilesAKilledRunLeft) {
    ProgramFolder folder;
    // A hidden file in scratch-file shape, named in the list below, together with its -journal
    // twin made in the loop.
    const QString restos = folder.appFolder() + QStringLiteral(".RG7316.mdb-a1B2c3.conv");
    // Files that must survive: the first is also named in the list, the other two only have names
    // that look like scratch files.
    const QStringList ajenos = {folder.appFolder() + QStringLiteral("importante.txt"),
                                folder.appFolder() + QStringLiteral("RG7316.rst"),
                                folder.appFolder() + QStringLiteral("pp.cmp")};
    // Each file gets one byte so that it really exists on disk before the run.
    for (const QString& archivo : QStringList{restos, restos + QStringLiteral("-journal")} + ajenos) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // RG7316.tmp is the list of scratch files, one encoded path per line; it names the scratch
    // file and importante.txt but not the journal.
    QFile lista(folder.appFolder() + QStringLiteral("RG7316.tmp"));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write(QFile::encodeName(restos) + '\n' + QFile::encodeName(ajenos.first()) + '\n');
    lista.close();
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    // The cleanup must not stop the start: run() still returns true.
    ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    EXPECT_FALSE(QFileInfo::exists(restos));
    // The journal is gone although the list does not name it, so a listed scratch file takes its
    // -journal sibling with it.
    EXPECT_FALSE(QFileInfo::exists(restos + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(lista.fileName()));
    // importante.txt survives although the list names it, so being listed alone is not enough for
    // a file to be removed.
    for (const QString& archivo : ajenos) EXPECT_TRUE(QFileInfo::exists(archivo)) << qPrintable(archivo);
}

// An empty or foreign file in place of the database: the load says so and how to recover, and
// the run goes on so that a backup can be restored over it.
TEST(ArranqueTest, EmptyDatabaseIsReportedAsEmptyOrDamaged) {
    ProgramFolder folder;
    // Opening for writing and closing without a write leaves a zero-byte file at the database
    // path.
    QFile vacio(folder.declarations());
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    // run() succeeds with no box: the empty file is only found when the databases are loaded.
    ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    EXPECT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    // The load still returns true, with exactly one box, so the run goes on and a restore stays
    // possible.
    EXPECT_TRUE(CargoBasesPrincipales(ctx));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La base de datos %1 está vacía o dañada: no tiene las tablas de las "
                                                  "declaraciones. Puede restaurar una copia de seguridad (Archivo, "
                                                  "\"Restaurar copia...\").")
                                       .arg(folder.declarations()));
    // The damaged state stays readable after the load through BaseDeclaracionesDaniada.
    EXPECT_TRUE(BaseDeclaracionesDaniada(ctx));
}

// A folder that cannot be written must give the write error for the data folder, not the message a
// held database gives.
TEST(ArranqueTest, ReadOnlyProgramFolderIsNotTakenForAnotherProcess) {
    ProgramFolder folder;
    MessageRecorder messages;
    ReadOnlyFolder soloLectura(folder.appFolder());
    // Where ReadOnlyFolder cannot take effect the test is skipped instead of failing.
    if (!soloLectura.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    AppContext ctx = contextFor(folder);
    EXPECT_FALSE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    ASSERT_EQ(messages.boxes.size(), 1);
    // The folder in the message is the absolute path.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Se ha producido un error al cargarse el sistema. No se puede escribir "
                                                  "en la carpeta de datos (%1).")
                                       .arg(QDir(folder.appFolder()).absolutePath()));
}

// Separators follow the regional setting given through the Seams hook: es_AR gives ',' for
// decimals and '.' for thousands, en_US the reverse.
TEST(ArranqueTest, SeparatorsFollowTheRegionalSettings) {
    struct Caso {
        QLocale regional;
        QChar decimal;
        QChar miles;
    };
    const std::vector<Caso> casos{
        {QLocale(QLocale::Spanish, QLocale::Argentina), ',', '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', ','},
    };
    ProgramFolder folder;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.regional.name().toStdString());
        shell::Seams::setRegional(caso.regional);
        AppContext ctx = contextFor(folder);
        // The result is kept so the regional override is cleared before any ASSERT can leave the
        // loop and leave it set for later tests.
        const bool arranco = Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit));
        shell::Seams::setRegional(std::nullopt);
        ASSERT_TRUE(arranco);
        EXPECT_EQ(ctx.SeparadorDecimal, caso.decimal);
        EXPECT_EQ(ctx.SeparadorMiles, caso.miles);
    }
}

// Started by hand from a terminal with anything but a CUIT, the window program keeps its box and
// says on standard error where a person goes instead.
TEST(ArranqueTest, ACommandLineWithoutCuitNamesTheCliAndTheLauncherOnStandardError) {
    struct Caso {
        QStringList argumentos;
        const char* caja;
    };
    // Help flags are taken as a malformed number and get the invalid-number box; an empty command
    // line gets the box that says where to enter from.
    const Caso casos[] = {
        {{QStringLiteral("--help")}, "El CUIT recibido del módulo P.L.Ur. (--help) no es válido."},
        {{QStringLiteral("-h")}, "El CUIT recibido del módulo P.L.Ur. (-h) no es válido."},
        {{}, "El ingreso al sistema se debe realizar por medio del módulo P.L.Ur."},
    };
    ProgramFolder folder;
    // The built program is copied into the fixture's folder and started from there.
    QFile::copy(QStringLiteral(RG_APP_EXE), folder.appFolder() + QStringLiteral("rg7316"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window program start with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With this variable set to console the program writes its boxes to standard error, which the
    // test reads.
    env.insert(QStringLiteral("RG7316_MESSAGES"), QStringLiteral("console"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        QProcess programa;
        programa.setProcessEnvironment(env);
        programa.start(folder.appFolder() + QStringLiteral("rg7316"), caso.argumentos);
        // Waits at most 30 s, so a program that never ends fails the test instead of blocking it.
        ASSERT_TRUE(programa.waitForFinished(30000));
        // Every refusal must end with a nonzero exit code.
        EXPECT_NE(programa.exitCode(), 0);
        const QString salida = QString::fromUtf8(programa.readAllStandardError());
        EXPECT_TRUE(salida.contains(QString::fromUtf8(caso.caja))) << salida.toStdString();
        const QStringList lineas = salida.split('\n');
        // Both names must be on one line of the output, not spread over several.
        const bool aviso = std::any_of(lineas.begin(), lineas.end(), [](const QString& linea) {
            return linea.contains(QLatin1String("rg7316-cli --help")) && linea.contains(QLatin1String("rg7316-inicio"));
        });
        EXPECT_TRUE(aviso) << salida.toStdString();
        // None of these refusals creates a database.
        EXPECT_FALSE(QFileInfo::exists(folder.declarations()));
    }
}

TEST(ArranqueTest, SecondProgramEndsBeforeTouchingTheDatabaseTheFirstHolds) {
    ProgramFolder folder;
    QFile::copy(QStringLiteral(RG_APP_EXE), folder.appFolder() + QStringLiteral("rg7316"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("RG7316_MESSAGES"), QStringLiteral("console"));
    env.insert(QStringLiteral("RG7316_TICK_MS"), QStringLiteral("1"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(folder.appFolder() + QStringLiteral("rg7316"), {QString::fromLatin1(ProgramFolder::kCuit)});
    ASSERT_TRUE(first.waitForStarted());
    // The first program is up once it has stamped its version.
    bool up = false;
    // Polls up to 300 times, 100 ms each, about 30 s in all, failing at once if the first program
    // exits; open errors while the file is still being made are ignored and polling goes on.
    for (int i = 0; i < 300 && !up; ++i) {
        first.waitForFinished(100);
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().constData();
        try {
            db::Database d = db::Database::open(folder.declarations(), password());
            // The first program counts as up only once the version row reads "0300001".
            up = d.scalar(QStringLiteral("SELECT version FROM verDB_EXE")).toString() == QLatin1String("0300001");
        } catch (const db::DbError&) {
        }
    }
    ASSERT_TRUE(up);
    // The hash is fixed while the first program holds the file; the second must not change it.
    const QString before = hashOf(folder.declarations());

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(folder.appFolder() + QStringLiteral("rg7316"), {QString::fromLatin1(ProgramFolder::kCuit)});
    ASSERT_TRUE(second.waitForFinished(30000));
    // The second program must fail with a nonzero exit and the general load error on standard
    // error.
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Se ha producido un error al cargarse el sistema."));
    EXPECT_EQ(hashOf(folder.declarations()), before);

    // The first program keeps running until killed here.
    first.kill();
    first.waitForFinished();
}

}  // namespace

namespace {

// Points the per-user data location somewhere else for the life of the object.
class DatosDeUsuario {
public:
    // Saves XDG_DATA_HOME, null when unset, then points it at carpeta for the life of the object.
    explicit DatosDeUsuario(const QString& carpeta) : anterior_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", carpeta.toUtf8());
    }
    // Puts the variable back, or unsets it when it was unset before, so no later test sees the
    // change.
    ~DatosDeUsuario() {
        if (anterior_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", anterior_);
    }

private:
    // A null array means the variable was unset, which isEmpty alone could not tell from a set but
    // empty value.
    QByteArray anterior_;
};

// XDG_DATA_HOME points at a plain file, so no working folder can be made under it; run() must
// refuse with ERROR, leave CarpetaWindows empty and create no database.
TEST(ArranqueTest, WorkingFolderThatCannotBeCreatedRefusesTheStart) {
    ProgramFolder folder;
    QFile archivo(folder.root() + QStringLiteral("ocupado"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const DatosDeUsuario datos(archivo.fileName());  // a folder cannot be made under a file
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    EXPECT_FALSE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("No se puede crear la carpeta de trabajo del sistema")))
        << qPrintable(messages.lastText());
    EXPECT_TRUE(ctx.CarpetaWindows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.declarations()));
}

// With XDG_DATA_HOME set under the fixture root, the working folder must be made beneath
// <root>/datos/ and exist as a folder.
TEST(ArranqueTest, WorkingFolderIsCreatedUnderTheUserDataLocation) {
    ProgramFolder folder;
    const DatosDeUsuario datos(folder.root() + QStringLiteral("datos"));
    MessageRecorder messages;
    AppContext ctx = contextFor(folder);
    ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
    // canonicalFilePath resolves links in the temporary path, so the prefix is compared in the
    // same form as CarpetaWindows.
    EXPECT_TRUE(ctx.CarpetaWindows.startsWith(QFileInfo(folder.root()).canonicalFilePath() + QStringLiteral("/datos/")))
        << qPrintable(ctx.CarpetaWindows);
    EXPECT_TRUE(QFileInfo(ctx.CarpetaWindows).isDir());
}

}  // namespace
