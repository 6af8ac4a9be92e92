/*
 * Runs the command-line "verificar" subcommand against a test declaration folder and checks its
 * standard output, exit code and optional PDF. A declaration that passes verification gives exit
 * code 0 and prints nothing. Once rows with problems are added, it gives exit code 1 and prints
 * one tab-separated line per finding: table, Edit number, name and message. Malformed argument
 * lists give exit code 2 with empty output. The fixture's own database connection is closed around
 * each run and reopened with AbroBase before more rows are inserted.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "support/Cli.h"
#include "support/Pdf.h"

namespace {

// Builds "verificar --periodo 2024 --tipo <tipo>"; callers append further arguments such as --pdf
// or a stray word.
QStringList verificar(const QString& tipo) {
    return {QStringLiteral("verificar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
            tipo};
}

TEST(CliVerificarTest, PrintsOneFindingALineAndExitsByWhatItFound) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    d.ctx.BaseDeclaraciones.close();
    const CliResult limpia = RunCli(d.folder(), verificar(QStringLiteral("1")));
    EXPECT_EQ(limpia.exitCode, 0) << limpia.err.toStdString();
    EXPECT_TRUE(limpia.out.isEmpty()) << limpia.out.toStdString();

    d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());
    // Edit 3 is what appears as the second column of the expected finding line, and a Valuacion of
    // -5 is what yields the "less than zero" message.
    QVariantMap negativo = d.titularAceptado(QStringLiteral("FERREYRA JUAN"), 3, 20333333);
    negativo.insert(QStringLiteral("Valuacion"), -5.0);
    d.inserto(QStringLiteral("Titulares"), negativo);
    // The unit holder belongs to fund 9, for which no Fondo row was inserted; that is the case the
    // missing-fund message reports.
    d.inserto(QStringLiteral("FonInvTitulares"), d.cuotapartistaAceptado(9, QStringLiteral("JUAREZ TEO"), 3, 30555666));
    d.ctx.BaseDeclaraciones.close();
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("verificacion.pdf"));
    // The same arguments plus --pdf still print the findings to standard output and also write
    // them to the given file.
    const CliResult conProblemas =
        RunCli(d.folder(), verificar(QStringLiteral("1")) + QStringList{QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(conProblemas.exitCode, 1) << conProblemas.err.toStdString();
    const QString faltaFondo = QStringLiteral(
        "No puede GENERAR la presentación, porque aún no ha cargado Comprobantes de algún Fondo Común de Inversión.");
    EXPECT_EQ(conProblemas.out,
              QStringLiteral("Titulares\t3\tFERREYRA JUAN\t          NO SE PUEDE GENERAR LA PRESENTACION        !!! "
                             "EXISTEN CAMPOS MENORES A 0(CERO) EN EL PROCESO:  PARTICIPACIONES SOCIETARIAS CARGA DE "
                             "TITULARES \n"
                             "Cuotapartistas\t3\tJUAREZ TEO\t") +
                  faltaFondo + QLatin1Char('\n'));
    // The PDF must be non-empty, and its extracted text must hold the header line and both names
    // reported on standard output.
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    const QString texto = TextoPdf(pdf);
    for (const char* esperado : {"CUIT 30-50001091-2 - Período 2024", "FERREYRA JUAN", "JUAREZ TEO", "Cuotapartistas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST(CliVerificarTest, WrongUsageExitsTwo) {
    DeclaracionPrueba d;
    d.ctx.BaseDeclaraciones.close();
    // Three wrong usages: --tipo missing, a kind of "2" that the command refuses, and one extra
    // positional argument.
    for (const QStringList& argumentos :
         {QStringList{QStringLiteral("verificar"), QStringLiteral("--periodo"), QStringLiteral("2024")},
          verificar(QStringLiteral("2")), verificar(QStringLiteral("1")) + QStringList{QStringLiteral("sobra")}}) {
        const CliResult r = RunCli(d.folder(), argumentos);
        EXPECT_EQ(r.exitCode, 2) << argumentos.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
