/*
 * Tests how the program decides where each of its files lives, and that starting it never writes
 * into an installed tree. UbicacionesDe takes a program folder and a per-user folder and reads the
 * marker in share/rg7316/rg7316.ini. From it, it reports whether the copy counts as installed and
 * which folders hold resources, data, the host's databases and working files.
 * AppContext.fijoUbicaciones then turns those folders into the path of each named file. The
 * Instalado tests run Arranque against an Instalacion fixture and compare a listing of the
 * installation taken before and after, so any file written there fails the test.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "reports/ListadoPorCodigo.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "shell/Compactacion.h"
#include "shell/Respaldo.h"
#include "shell/Ubicaciones.h"
#include "shell/ui/Vesk7316Menu.h"
#include "support/Fixtures.h"
#include "support/Instalacion.h"
#include "support/MessageRecorder.h"

namespace {

// The folders a layout may put a file in, for the tables below.
enum class Carpeta { Programa, Arriba, Recursos, Usuario };

// A throwaway tree under a QTemporaryDir, removed with the Arbol. Every folder path ends in a
// slash, so expectations compare by plain string equality with what UbicacionesDe returns.
struct Arbol {
    QTemporaryDir dir;
    QString raiz() const { return dir.path() + QLatin1Char('/'); }
    QString programa() const { return raiz() + QStringLiteral("bin/"); }
    QString recursos() const { return raiz() + QStringLiteral("share/rg7316/"); }
    QString usuario() const { return raiz() + QStringLiteral("home/.local/share/rg7316/"); }
    // Maps a table's Carpeta to that folder in this tree; the final empty return is reached only
    // for a value outside the enum.
    QString de(Carpeta c) const {
        switch (c) {
        case Carpeta::Programa: return programa();
        case Carpeta::Arriba: return raiz();
        case Carpeta::Recursos: return recursos();
        case Carpeta::Usuario: return usuario();
        }
        return {};
    }
};

TEST(UbicacionesTest, WhereEachFileGoesByTheInstallationsMarker) {
    using C = Carpeta;
    // One row per case: the ini text, whether the copy should count as installed, and the folder
    // expected for resources, data, host and working files. Only section [instalacion] with
    // datos=usuario gives the installed layout. A different value, another section or a missing
    // key all give the portable one, with the host's databases one level above bin.
    const struct {
        const char* caso;
        const char* ini;  // share/rg7316/rg7316.ini; nullptr: no such folder
        bool instalado;
        Carpeta recursos, datos, host, trabajo;
    } casos[] = {
        {"portable copy beside the host's databases", nullptr, false, C::Programa, C::Programa, C::Arriba, C::Usuario},
        {"installed", "[instalacion]\ndatos=usuario\n", true, C::Recursos, C::Usuario, C::Usuario, C::Usuario},
        {"installed, with settings", "[database]\npassword=x\n[instalacion]\ndatos=usuario\n", true, C::Recursos,
         C::Usuario, C::Usuario, C::Usuario},
        {"marker saying something else", "[instalacion]\ndatos=programa\n", false, C::Programa, C::Programa,
         C::Arriba, C::Usuario},
        {"settings without the marker", "[helpdesk]\ntelephone=1\n", false, C::Programa, C::Programa, C::Arriba,
         C::Usuario},
        {"the marker's key in another section", "[general]\ndatos=usuario\n", false, C::Programa, C::Programa,
         C::Arriba, C::Usuario},
        {"delivered folder without its settings file", "", false, C::Programa, C::Programa, C::Arriba, C::Usuario},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh tree for each row, so files written for one case cannot change the next.
        Arbol a;
        QDir().mkpath(a.programa());
        // nullptr leaves share/rg7316 absent, while an empty string makes the folder but no ini;
        // the two cases are told apart here.
        if (c.ini) {
            QDir().mkpath(a.recursos());
            if (*c.ini) {
                QFile ini(a.recursos() + QStringLiteral("rg7316.ini"));
                ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
                ini.write(c.ini);
            }
        }
        // The per-user path is passed but never created, so the result depends only on the program
        // folder and what the ini says.
        const Ubicaciones u = UbicacionesDe(a.programa(), a.usuario());
        EXPECT_EQ(u.instalado, c.instalado);
        EXPECT_EQ(u.recursos, a.de(c.recursos));
        EXPECT_EQ(u.datos, a.de(c.datos));
        EXPECT_EQ(u.host, a.de(c.host));
        EXPECT_EQ(u.trabajo, a.de(c.trabajo));
    }
}

// Each of the program's files is addressed from the folder where its layout keeps it.
TEST(UbicacionesTest, TheContextAddressesEachFileInItsFolder) {
    Instalacion inst;
    Arbol portable;
    QDir().mkpath(portable.programa());
    // The same file-by-file expectations run once over the installed fixture and once over a
    // portable tree, with the folders taken from each layout's own Ubicaciones.
    for (const Ubicaciones& u : {inst.ubicaciones(), UbicacionesDe(portable.programa(), portable.usuario())}) {
        SCOPED_TRACE(u.instalado ? "installed" : "portable");
        AppContext ctx;
        ctx.fijoUbicaciones(u);
        // Each pair is the path the context gives and the one expected. The last pair shows that
        // carpetaPrograma is the home folder, with a slash, when installed, and the data folder
        // when portable.
        const std::pair<QString, QString> rutas[] = {
            {ctx.rutaDeclaraciones(), u.datos + QStringLiteral("RG7316.mdb")},
            {Arranque::archivoBloqueo(ctx.AppFolder), u.datos + QStringLiteral("RG7316.lck")},
            {reports::RutaBaseReportes(ctx.AppFolder), u.datos + QStringLiteral("tmp7316.mdb")},
            {ctx.rutaReferencia(), u.recursos + QStringLiteral("QT820547.mdb")},
            {ctx.rutaAyuda(), u.recursos + QStringLiteral("rg7316version30.html")},
            {ctx.rutaRecurso(QStringLiteral("F583A.Rpt")), u.recursos + QStringLiteral("F583A.Rpt")},
            {ctx.rutaHost(), u.host + QStringLiteral("vesk.mdb")},
            {ctx.rutaSistemaHost(), u.host + QStringLiteral("sistema.mdb")},
            {ctx.carpetaPrograma(), u.instalado ? QDir::homePath() + QLatin1Char('/') : u.datos},
        };
        // Compared as std::string so a failing pair prints both paths as text.
        for (const auto& [ruta, esperada] : rutas) EXPECT_EQ(ruta.toStdString(), esperada.toStdString());
    }
}

// The installation's program folder holds no database and the per-user folder none either:
// the first start makes the folder, to put the host's databases in, and refuses as it always has.
TEST(InstaladoTest, AFirstStartWithoutTheHostsDatabasesMakesTheUserFolderAndIsRefusedAsBefore) {
    Instalacion inst;
    // Snapshot of the installed tree before the start, compared again at the end.
    const std::string antes = ListadoArbol(inst.instalacion());
    MessageRecorder messages;
    AppContext ctx;
    // With no host databases the start is refused with exactly one message naming the CUIT, yet
    // the user folder has been made and left empty.
    EXPECT_FALSE(Arranque(ctx).run(inst.ubicaciones(), QStringLiteral("30-50001091-2")));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Imposible localizar los datos del contribuyente 30-50001091-2")))
        << qPrintable(messages.lastText());
    EXPECT_TRUE(QFileInfo(inst.usuario()).isDir());
    EXPECT_EQ(QDir(inst.usuario()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(ListadoArbol(inst.instalacion()), antes);
}

// A plain file named .local under home makes the per-user folder impossible to create, so the
// start fails with one ERROR box that names that folder.
TEST(InstaladoTest, AUserFolderThatCannotBeMadeRefusesTheStart) {
    Instalacion inst;
    QFile archivo(inst.home() + QStringLiteral(".local"));  // a folder cannot be made under a file
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    MessageRecorder messages;
    AppContext ctx;
    EXPECT_FALSE(Arranque(ctx).run(inst.ubicaciones(), QStringLiteral("30-50001091-2")));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("No se puede crear la carpeta de datos del programa (%1).").arg(inst.usuario()));
}

// An installation whose ini carries a help desk telephone, started for a CUIT with its
// declarations loaded. Each test checks that the listing of the installation still equals the one
// taken in SetUp.
struct Instalado : ::testing::Test {
    Instalacion inst{"[helpdesk]\ntelephone=0800-555-0101\n"};
    MessageRecorder messages;
    AppContext ctx;
    Arranque arranque{ctx};  // holds the program's lock for the test
    std::string antes;

    void SetUp() override {
        // The host's databases are written before the snapshot, so the listing checks cover only
        // what the start and the test itself do.
        inst.escriboHost();
        antes = ListadoArbol(inst.instalacion());
        // The password must be set before run, because run and CargoBasesPrincipales both use this
        // context.
        ctx.Password = password();
        ASSERT_TRUE(arranque.run(inst.ubicaciones(), QStringLiteral("30-50001091-2")));
        ASSERT_TRUE(CargoBasesPrincipales(ctx));
        // Any message box during start-up fails the fixture and prints that box's text.
        ASSERT_TRUE(messages.boxes.isEmpty()) << qPrintable(messages.lastText());
    }
};

TEST_F(Instalado, TheDeclarationDatabaseItsLockAndTheWorkingFolderAreTheUsers) {
    EXPECT_EQ(ctx.rutaDeclaraciones(), inst.usuario() + QStringLiteral("RG7316.mdb"));
    EXPECT_TRUE(QFileInfo::exists(inst.usuario() + QStringLiteral("RG7316.mdb")));
    EXPECT_TRUE(QFileInfo::exists(inst.usuario() + QStringLiteral("RG7316.lck")));
    // CarpetaWindows is the canonical path of the user folder plus a slash, so symlinks in the
    // temporary path do not break the comparison.
    EXPECT_EQ(ctx.CarpetaWindows, QFileInfo(inst.usuario()).canonicalFilePath() + QLatin1Char('/'));
    EXPECT_GT(ctx.BaseReferencia.scalar(QStringLiteral("SELECT count(*) FROM TblTipoDoc")).toInt(), 0);
    // The reference database can be read (the count is above zero) but not changed: a DELETE
    // throws db::DbError.
    EXPECT_THROW(ctx.BaseReferencia.execute(QStringLiteral("DELETE FROM TblTipoDoc")), db::DbError);
    EXPECT_EQ(ListadoArbol(inst.instalacion()), antes);
}

// Settings are the installation's: the help desk's telephone comes from its rg7316.ini.
TEST_F(Instalado, SettingsAreReadFromTheInstallation) {
    Vesk7316Menu w(ctx);
    ASSERT_TRUE(w.cargo());
    w.accion(QStringLiteral("mMesaAyuda"))->trigger();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("0800-555-0101"))) << qPrintable(messages.lastText());
}

// Compaction and backups write beside the user's database; a backup may not take the name of a
// delivered file in the installation, whoever runs the program.
TEST_F(Instalado, CompactionAndBackupsLeaveTheInstallationAlone) {
    // The declarations database is closed before compacting and reloaded after it, so the backups
    // below run with it open again. An empty QString from CompactoBaseDeclaraciones means success.
    ctx.BaseDeclaraciones.close();
    EXPECT_EQ(CompactoBaseDeclaraciones(ctx.AppFolder, ctx.Password), QString());
    ASSERT_TRUE(CargoBasesPrincipales(ctx));
    // Both a delivered database and the settings file are refused as backup targets by name,
    // before anything is written.
    for (const char* nombre : {"QT820547.mdb", "rg7316.ini"}) {
        SCOPED_TRACE(nombre);
        const QString falla = RespaldoBaseDeclaraciones(ctx, inst.recursos() + QLatin1String(nombre), true);
        EXPECT_TRUE(falla.contains(QStringLiteral("es el nombre de un archivo de trabajo del programa")))
            << qPrintable(falla);
    }
    // A backup to a new file in home, without overwrite, succeeds and returns an empty QString.
    EXPECT_EQ(RespaldoBaseDeclaraciones(ctx, inst.home() + QStringLiteral("copia.r7316"), false), QString());
    EXPECT_EQ(ListadoArbol(inst.instalacion()), antes);
}

}  // namespace
