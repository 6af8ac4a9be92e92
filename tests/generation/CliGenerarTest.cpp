#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "support/Cli.h"

namespace {

QStringList generar(const QString& tipo, const QString& dependencia = QStringLiteral("101")) {
    return {QStringLiteral("generar"),  QStringLiteral("--periodo"),   QStringLiteral("2024"),
            QStringLiteral("--tipo"),   tipo,                          QStringLiteral("--lugar"),
            QStringLiteral("Buenos Aires, 31 de marzo de 2025"),       QStringLiteral("--firmante"),
            QStringLiteral("Pérez, Juan"), QStringLiteral("--caracter"), QStringLiteral("Presidente"),
            QStringLiteral("--dependencia"), dependencia};
}

QString fixture(const QString& nombre) {
    QFile f(QStringLiteral(RG_TESTS_DIR "/generation/esperado/") + nombre);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(CliGenerarTest, WritesThePresentationAndPrintsItsPathAndNumber) {
    DeclaracionPrueba d(QStringLiteral("1"), -1234);
    d.cargoPartSoc();
    d.ctx.BaseDeclaraciones.close();
    const CliResult r = RunCli(d.folder(), generar(QStringLiteral("1")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lineas = r.out.split('\n');
    ASSERT_EQ(lineas.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lineas[2].isEmpty());
    EXPECT_EQ(QFileInfo(lineas[0]).canonicalFilePath(),
              QFileInfo(d.folder().root() + QStringLiteral("datos/rg7316/PartSoc.TXT")).canonicalFilePath());
    EXPECT_EQ(lineas[1].size(), 6);
    // Every record but the header (time and number) is the fixture's.
    const QString escrito = d.contenido(lineas[0]);
    const QString esperado = fixture(QStringLiteral("PartSoc.TXT"));
    EXPECT_EQ(escrito.mid(escrito.indexOf('\n')), esperado.mid(esperado.indexOf('\n')));
    EXPECT_EQ(escrito.mid(261, 6), lineas[1]);
}

TEST(CliGenerarTest, RefusalsExitOneWithTheirMessage) {
    DeclaracionPrueba d(QStringLiteral("3"));
    d.ctx.BaseDeclaraciones.close();
    const CliResult vacia = RunCli(d.folder(), generar(QStringLiteral("3")));
    EXPECT_EQ(vacia.exitCode, 1);
    EXPECT_TRUE(vacia.err.contains(
        QStringLiteral("ERROR: No puede GENERAR la presentación, porque aún no ha cargado datos.")))
        << vacia.err.toStdString();
    EXPECT_TRUE(vacia.out.isEmpty());

    d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());
    d.cargoFundaciones();
    d.ctx.BaseDeclaraciones.close();
    const CliResult oficina = RunCli(d.folder(), generar(QStringLiteral("3"), QStringLiteral("999")));
    EXPECT_EQ(oficina.exitCode, 1);
    EXPECT_TRUE(oficina.err.contains(QStringLiteral("FALTA DEPENDENCIA"))) << oficina.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d.folder().root() + QStringLiteral("datos/rg7316/Funda.TXT")));

    const CliResult otroTipo = RunCli(d.folder(), generar(QStringLiteral("1")));  // the header is of kind 3
    EXPECT_EQ(otroTipo.exitCode, 1);
}

TEST(CliGenerarTest, WrongUsageExitsTwo) {
    ProgramFolder folder;
    const QList<QStringList> casos = {
        {QStringLiteral("generar"), QStringLiteral("--periodo"), QStringLiteral("2024")},
        generar(QStringLiteral("2")),
        generar(QStringLiteral("1"), QStringLiteral("AB")),
        generar(QStringLiteral("1")) << QStringLiteral("--secuencia") << QStringLiteral("1"),
        generar(QStringLiteral("1")) << QStringLiteral("--lugar") << QString(51, QLatin1Char('L')),
    };
    for (const QStringList& argumentos : casos) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        const CliResult r = RunCli(folder, argumentos);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("rg7316-cli CUIT generar --periodo AAAA")));
    }
}

}  // namespace
