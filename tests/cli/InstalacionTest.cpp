#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/ArchivoTitulares.h"
#include "support/Fixtures.h"
#include "support/Instalacion.h"

namespace {

struct Corrida {
    int salida = -1;
    QString out;
    QString err;
};

// One run of the installed rg7316-cli for the demo informant, from the fresh home.
Corrida corro(const Instalacion& inst, const QStringList& argumentos) {
    QProcess proceso;
    proceso.setProcessEnvironment(inst.entorno());
    proceso.setWorkingDirectory(inst.home());
    proceso.start(inst.instaloCli(), QStringList{QString::fromLatin1(ProgramFolder::kCuit)} + argumentos);
    if (!proceso.waitForFinished(120000)) return {};
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAllStandardOutput()), QString::fromUtf8(proceso.readAllStandardError())};
}

// A whole filing by script with the program installed read-only: every file it writes lands in
// the user's home, and the installation is left exactly as it was.
TEST(InstalacionTest, AFilingWritesOnlyUnderTheHomeAndNothingUnderTheInstallation) {
    Instalacion inst;
    inst.instaloCli();
    inst.soloLectura();
    const std::string antes = ListadoArbol(inst.root(), inst.home());

    // The first start makes the per-user folder, where the host's databases are still missing.
    const Corrida sinHost = corro(inst, {QStringLiteral("declaraciones")});
    EXPECT_EQ(sinHost.salida, 1);
    EXPECT_TRUE(sinHost.err.contains(QStringLiteral("Imposible localizar los datos del contribuyente 30-50001091-2")))
        << sinHost.err.toStdString();
    EXPECT_TRUE(QFileInfo(inst.usuario()).isDir());
    EXPECT_FALSE(QFileInfo::exists(inst.usuario() + QStringLiteral("RG7316.mdb")));

    inst.escriboHost();
    const QString titulares = inst.home() + QStringLiteral("titulares.txt");
    EscriboArchivo(titulares, Codifico({LineaTitularPrueba(11).texto(), LineaTitularPrueba(12).texto()},
                                       Codigo::Windows1252));
    const QString envio = inst.home() + QStringLiteral("envio/");
    QDir().mkpath(envio);
    const QList<QStringList> pasos = {
        {"declarar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--sca", "N", "--patrimonio", "1500000"},
        {"importar", "--tipo", "1", "--periodo", "2024", titulares},
        {"verificar", "--periodo", "2024", "--tipo", "1", "--pdf", inst.home() + QStringLiteral("verificacion.pdf")},
        {"consultar", "--periodo", "2024", "--datos", "titulares", "--pdf", inst.home() + QStringLiteral("titulares.pdf")},
        {"generar", "--periodo", "2024", "--tipo", "1", "--lugar", "Buenos Aires", "--firmante", "PEREZ JUAN",
         "--caracter", "PRESIDENTE", "--dependencia", "101", "--destino", envio},
        {"respaldar", inst.home() + QStringLiteral("copia.r7316")},
    };
    QString generada;
    for (const QStringList& paso : pasos) {
        SCOPED_TRACE(paso.join(' ').toStdString());
        const Corrida r = corro(inst, paso);
        ASSERT_EQ(r.salida, 0) << r.err.toStdString() << r.out.toStdString();
        if (paso.first() == QLatin1String("generar")) generada = r.out;
    }

    // The program's data and the staged presentation in the per-user folder, the filing where asked.
    for (const char* nombre : {"RG7316.mdb", "vesk.mdb", "sistema.mdb", "PartSoc.TXT"})
        EXPECT_TRUE(QFileInfo::exists(inst.usuario() + QLatin1String(nombre))) << nombre;
    const QStringList lineas = generada.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 4) << generada.toStdString();
    EXPECT_EQ(lineas[0], QFileInfo(inst.usuario()).canonicalFilePath() + QStringLiteral("/PartSoc.TXT"));
    EXPECT_EQ(QDir(envio).entryList(QDir::Files).size(), 2);
    for (const char* nombre : {"verificacion.pdf", "titulares.pdf", "copia.r7316"})
        EXPECT_TRUE(QFileInfo::exists(inst.home() + QLatin1String(nombre))) << nombre;
    EXPECT_EQ(ListadoArbol(inst.root(), inst.home()), antes);
}

}  // namespace
