/*
 * Tests the CLI "generar" command. A successful run prints the presentation path and its
 * six-character number, plus the .B64 and PDF paths when --destino is given. Refusals exit 1 with
 * a message on stderr, and wrong usage exits 2 and prints the usage line. Ctrl-C during a second
 * run leaves the first presentation untouched. Each test builds a declaration with
 * DeclaracionPrueba and closes its database before running the CLI on the same folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "support/Cli.h"
#include "support/FilasMasivas.h"
#include "support/Pdf.h"

namespace {

// The office defaults to 101. Tests pass "999" for an office refused as missing and "AB" for a
// usage error.
QStringList generar(const QString& tipo, const QString& dependencia = QStringLiteral("101")) {
    return {QStringLiteral("generar"),  QStringLiteral("--periodo"),   QStringLiteral("2024"),
            QStringLiteral("--tipo"),   tipo,                          QStringLiteral("--lugar"),
            QStringLiteral("Buenos Aires, 31 de marzo de 2025"),       QStringLiteral("--firmante"),
            QStringLiteral("Pérez, Juan"), QStringLiteral("--caracter"), QStringLiteral("Presidente"),
            QStringLiteral("--dependencia"), dependencia};
}

// Generation files only what the entry screens accept: the declaration is one they accept.
TEST(CliGenerarTest, WritesThePresentationAndPrintsItsPathAndNumber) {
    DeclaracionPrueba d(QStringLiteral("1"), -1234);
    d.cargoPartSocSinProblemas();
    d.ctx.BaseDeclaraciones.close();
    const CliResult r = RunCli(d.folder(), generar(QStringLiteral("1")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Output ends with a newline, so splitting gives three items: path, number and an empty
    // string.
    const QStringList lineas = r.out.split('\n');
    ASSERT_EQ(lineas.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lineas[2].isEmpty());
    EXPECT_EQ(QFileInfo(lineas[0]).canonicalFilePath(),
              QFileInfo(d.folder().root() + QStringLiteral("datos/rg7316/PartSoc.TXT")).canonicalFilePath());
    EXPECT_EQ(lineas[1].size(), 6);
    // Every record but the header (time and number) is the writer's own, run here on the same rows.
    const QString escrito = d.contenido(lineas[0]);
    d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());
    VerificadorPrueba verificador;
    const generation::Presentacion aqui = d.genero(verificador);
    ASSERT_FALSE(aqui.falla);
    const QString esperado = d.contenido(aqui.ruta);
    EXPECT_EQ(escrito.mid(escrito.indexOf('\n')), esperado.mid(esperado.indexOf('\n')));
    EXPECT_EQ(escrito.count('\n'), 8);
    // The printed number is the 6 characters at offset 261 of the written text.
    EXPECT_EQ(escrito.mid(261, 6), lineas[1]);
}

TEST(CliGenerarTest, RefusalsExitOneWithTheirMessage) {
    DeclaracionPrueba d(QStringLiteral("3"));
    d.ctx.BaseDeclaraciones.close();
    // With no data loaded, generar refuses and prints nothing on stdout.
    const CliResult vacia = RunCli(d.folder(), generar(QStringLiteral("3")));
    EXPECT_EQ(vacia.exitCode, 1);
    EXPECT_TRUE(vacia.err.contains(
        QStringLiteral("ERROR: No puede GENERAR la presentación, porque aún no ha cargado datos.")))
        << vacia.err.toStdString();
    EXPECT_TRUE(vacia.out.isEmpty());

    d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());
    QVariantMap autoridad = d.fundacion(QStringLiteral("NUÑEZ MARTA"));
    autoridad.insert(QStringLiteral("FechaCese"), 0.0);
    d.inserto(QStringLiteral("Fundaciones"), autoridad);
    d.ctx.BaseDeclaraciones.close();
    // Office 999 is refused as "FALTA DEPENDENCIA" and no Funda.TXT is written.
    const CliResult oficina = RunCli(d.folder(), generar(QStringLiteral("3"), QStringLiteral("999")));
    EXPECT_EQ(oficina.exitCode, 1);
    EXPECT_TRUE(oficina.err.contains(QStringLiteral("FALTA DEPENDENCIA"))) << oficina.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d.folder().root() + QStringLiteral("datos/rg7316/Funda.TXT")));

    const CliResult otroTipo = RunCli(d.folder(), generar(QStringLiteral("1")));  // the header is of kind 3
    EXPECT_EQ(otroTipo.exitCode, 1);
}

TEST(CliGenerarTest, WrongUsageExitsTwo) {
    ProgramFolder folder;
    // Missing arguments, kind 2, a non-numeric office, an unknown --secuencia, and a --lugar of 51
    // characters. Each must exit 2 and show the usage line.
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

// Hidden and system files are included so scratch files count too. Sorting by name keeps list
// comparisons stable.
QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(CliGenerarTest, DestinoLeavesTheConvertedFileAndTheFormThere) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    d.ctx.BaseDeclaraciones.close();
    QTemporaryDir destino;
    const CliResult r = RunCli(d.folder(), generar(QStringLiteral("1")) << QStringLiteral("--destino") << destino.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lineas = r.out.split('\n');
    // With --destino there are five items: presentation, number, .B64 path, PDF path and a
    // trailing empty string.
    ASSERT_EQ(lineas.size(), 5) << r.out.toStdString();
    const QString numero = lineas[1];
    const QString carpeta = QDir(destino.path()).absolutePath() + QLatin1Char('/');
    // Both outputs are named number + "F0583" + extension, inside the absolute destination path.
    EXPECT_EQ(lineas[2], carpeta + numero + QStringLiteral("F0583.B64"));
    EXPECT_EQ(lineas[3], carpeta + numero + QStringLiteral("F0583.pdf"));
    EXPECT_EQ(archivos(carpeta), (QStringList{numero + QStringLiteral("F0583.B64"), numero + QStringLiteral("F0583.pdf")}));
    // Nothing of the run stays in the system folder but the presentation.
    EXPECT_EQ(archivos(QFileInfo(lineas[0]).path()), QStringList{QStringLiteral("PartSoc.TXT")});

    QFile convertido(lineas[2]);
    ASSERT_TRUE(convertido.open(QIODevice::ReadOnly));
    // CRLF line breaks in the Base64 text are removed before decoding. The result must equal the
    // transfer header line followed by the presentation's exact bytes.
    const QByteArray transferencia = QByteArray::fromBase64(convertido.readAll().replace("\r\n", ""));
    QFile presentacion(lineas[0]);
    ASSERT_TRUE(presentacion.open(QIODevice::ReadOnly));
    EXPECT_EQ(transferencia, "HEAD10 01 01 000008\r\n" + presentacion.readAll());

    // A one-page form that must show the form name, the number, the informant's CUIT and the .B64
    // file name.
    EXPECT_EQ(PaginasPdf(lineas[3]), 1);
    const QString formulario = TextoPdf(lineas[3]);
    for (const QString& esperado : {QStringLiteral("Formulario 583A"), numero, QStringLiteral("30-50001091-2"),
                                    QStringLiteral("Nombre del Archivo Generado: ") + numero + QStringLiteral("F0583.B64")})
        EXPECT_TRUE(formulario.contains(esperado)) << esperado.toStdString() << "\n" << formulario.toStdString();
}

// Ctrl-C while a second generation writes: the first presentation stays byte for byte and
// alone in the working folder, and the command says it was stopped.
TEST(CliGenerarTest, CtrlCKeepsTheEarlierPresentation) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    // The large extra fill makes the second generation run long enough to be stopped while it
    // writes.
    LlenoTitulares(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024, 100000, 20000000);
    d.ctx.BaseDeclaraciones.close();
    const CliResult primera = RunCli(d.folder(), generar(QStringLiteral("1")));
    ASSERT_EQ(primera.exitCode, 0) << primera.err.toStdString();
    const QString ruta = primera.out.split('\n').first();
    const QString antes = d.contenido(ruta);
    ASSERT_FALSE(antes.isEmpty());

    bool detenido = false;
    const CliResult r = InterrumpoCli(d.folder(), generar(QStringLiteral("1")), QFileInfo(ruta).path(), detenido);
    // If detenido is false, the command finished before it could be interrupted, and the test
    // cannot judge cancellation.
    ASSERT_TRUE(detenido) << "the command ended before it could be stopped";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("Se canceló la generación: no se escribió la presentación.\n"));
    // Only the first presentation remains; no partial or scratch file from the stopped run is
    // left.
    EXPECT_EQ(archivos(QFileInfo(ruta).path()), QStringList{QStringLiteral("PartSoc.TXT")});
    EXPECT_EQ(d.contenido(ruta), antes);
}

TEST(CliGenerarTest, DestinoRefusesTheSystemFolderAndAMissingFolder) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    d.ctx.BaseDeclaraciones.close();
    const QString sistema = d.folder().root() + QStringLiteral("datos/rg7316");
    // The system folder is created first, so the refusal is because it is the system folder, not
    // because it is missing.
    QDir().mkpath(sistema);
    const CliResult r = RunCli(d.folder(), generar(QStringLiteral("1")) << QStringLiteral("--destino") << sistema);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ERROR: No se puede generar la presentación en la carpeta indicada.\r\n"
                                              "Debe ser diferente que la de Windows.")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(archivos(sistema).isEmpty());

    // A destination that does not exist is refused too, and the system folder stays empty.
    const CliResult falta = RunCli(d.folder(), generar(QStringLiteral("1")) << QStringLiteral("--destino")
                                                                           << d.folder().root() + QStringLiteral("no-existe"));
    EXPECT_EQ(falta.exitCode, 1);
    EXPECT_TRUE(falta.err.contains(QStringLiteral("No existe la carpeta de destino"))) << falta.err.toStdString();
    EXPECT_TRUE(archivos(sistema).isEmpty());
}

}  // namespace
