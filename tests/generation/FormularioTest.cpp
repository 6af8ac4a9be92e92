/*
 * Checks the formula slots that ArmoFormulas builds for the 583A form, and how ImprimoFormulario
 * sends them through the listing engine. partSoc fills a kind-one Presentacion with five counts
 * and fixed signer data. Each test passes it, sometimes changed to kind three, to ArmoFormulas
 * together with the fixture's context, then reads the slots by position. The printing tests check
 * the printed or PDF text and how a print failure is reported. They also check that printing
 * leaves the engine's formulas empty and puts back its destination, window title and data file.
 */
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/Formulario.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/RecordingPrinter.h"

using namespace generation;

namespace {

// The arguments set, in order, the titulares, datos globales, directores, fondos and
// cuotapartistas counts. The verifier number "654321" is the one the printed and PDF texts are
// searched for.
Presentacion partSoc(qint64 titulares, qint64 globales, qint64 directores, qint64 fondos, qint64 cuotapartistas) {
    Presentacion p;
    p.tipoGenerado = 1;
    p.nroVerificador = QStringLiteral("654321");
    p.cantTitulares = titulares;
    p.cantDatosGlobales = globales;
    p.cantDirectores = directores;
    p.cantFondos = fondos;
    p.cantCuotapartistas = cuotapartistas;
    p.tituloPresentacion = QStringLiteral("Participaciones Societarias/Fondo Común de Inversión.");
    p.dependenciaElegida = QStringLiteral("101 - Agencia N° 1 - Capital Federal");
    p.firmanteApellido = QStringLiteral("PÉREZ, JUAN");
    p.firmanteLugar = QStringLiteral("BUENOS AIRES, 31 DE MARZO DE 2025");
    p.firmanteCaracter = QStringLiteral("PRESIDENTE");
    return p;
}

struct FormularioTest : ::testing::Test {
    DeclaracionPrueba d;
    // The version set here reaches the Version slot and the "VESK KOL R.G.7316 - 3.0.1" line of
    // the printed form.
    FormularioTest() { d.ctx.VersionSistema = QStringLiteral("3.0.1"); }
};

TEST_F(FormularioTest, KindOneOriginalSlots) {
    d.ctx.InformanteNombre = QStringLiteral("Empresa de Prueba S.A.");
    // The fixture's declaration yields the original marks. With counts 3, 0, 1, 0, 0 the expected
    // Registro1 to Registro3 are 2, 3 and 1, and Registro4 is their sum, 6.
    const FormulasFormulario f = ArmoFormulas(d.ctx, partSoc(3, 0, 1, 0, 0), QStringLiteral("654321F0583.B64"));
    const FormulasFormulario esperadas = {
        QStringLiteral("MarcaOriginal = 'X'"),
        QStringLiteral("MarcaRectificativa = ' '"),
        QStringLiteral("CuitInformante = '30-50001091-2'"),
        QStringLiteral("PeriodoInformado = '2024'"),
        QStringLiteral("DependenciaKOL = '101 - Agencia N° 1 - Capital Federal'"),
        QStringLiteral("NombreAplicativo = 'VESK KOL R.G.7316 - '"),
        QStringLiteral("TipoPresen = 'Participaciones Societarias/Fondo Común de Inversión.'"),
        QStringLiteral("Registro1 = '1, 3, y 8                      2'"),
        QStringLiteral("Registro2 = '002               3'"),
        QStringLiteral("Registro3 = '004               1'"),
        QStringLiteral("Registro6 = '006              '"),  // a count of 0 prints nothing
        QStringLiteral("Registro7 = '007              '"),
        QStringLiteral("Registro4 = 'TOTAL           6'"),
        QStringLiteral("Descripcion3 = 'Nombre del Archivo Generado: 654321F0583.B64'"),
        QStringLiteral("ApellidoyNombres = 'PÉREZ, JUAN'"),
        QStringLiteral("LugaryFecha = 'BUENOS AIRES, 31 DE MARZO DE 2025'"),
        QStringLiteral("CaracterInformante = 'PRESIDENTE'"),
        QStringLiteral("Domicilio = 'Denominación: EMPRESA DE PRUEBA S.A. '"),
        QStringLiteral("Version = '3.0.1'"),
        QStringLiteral("NroMagico = '654321'"),
    };
    // Each slot is compared by its index, and the message names the index that differs, so slot
    // order is part of what is checked.
    for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i], esperadas[i]) << "slot " << i;
}

TEST_F(FormularioTest, KindOneCountsAndMarks) {
    struct Caso {
        QString secuencia;
        Presentacion p;
        QString original, rectificativa, registro1, registro6, registro7, total;
    };
    // Registro1 holds 2 plus the datos globales count: 2, 3 and 4 for 0, 1 and 2. Registro6 and
    // Registro7 carry fondos and cuotapartistas. Registro4 adds Registro1 to every other count: 3
    // + 2 + 1 + 1 + 2 = 9, then 2 + 0 + 1 + 0 + 0 = 3, then 4 + 1000000 = 1000004.
    const Caso casos[] = {
        {QStringLiteral("01"), partSoc(2, 1, 1, 1, 2), QStringLiteral(" "), QStringLiteral("X"), QStringLiteral("3"),
         QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")},
        {QStringLiteral("09"), partSoc(0, 0, 1, 0, 0), QStringLiteral(" "), QStringLiteral("X"), QStringLiteral("2"),
         QString(), QString(), QStringLiteral("3")},
        {QStringLiteral("00"), partSoc(1000000, 2, 0, 0, 0), QStringLiteral("X"), QStringLiteral(" "),
         QStringLiteral("4"), QString(), QString(), QStringLiteral("1000004")},
    };
    for (const Caso& c : casos) {
        // Sequence "00" marks the original, while "01" and "09" both mark the rectificative.
        d.ctx.SecuenciaActiva = c.secuencia;
        const FormulasFormulario f = ArmoFormulas(d.ctx, c.p, QStringLiteral("x.B64"));
        EXPECT_EQ(f[0], QStringLiteral("MarcaOriginal = '%1'").arg(c.original));
        EXPECT_EQ(f[1], QStringLiteral("MarcaRectificativa = '%1'").arg(c.rectificativa));
        EXPECT_EQ(f[7], QStringLiteral("Registro1 = '1, 3, y 8                      %1'").arg(c.registro1));
        EXPECT_EQ(f[10], QStringLiteral("Registro6 = '006              %1'").arg(c.registro6));
        EXPECT_EQ(f[11], QStringLiteral("Registro7 = '007              %1'").arg(c.registro7));
        EXPECT_EQ(f[12], QStringLiteral("Registro4 = 'TOTAL           %1'").arg(c.total));
    }
    // A zero count masks to an empty string, which is why zero counts leave their lines ending in
    // blanks. Large counts print in full, without grouping.
    EXPECT_EQ(MascaraCantidad(0), QString());
    EXPECT_EQ(MascaraCantidad(1234567), QStringLiteral("1234567"));
}

TEST_F(FormularioTest, KindThreeWithFourAuthoritiesPrintsThreeFourAndSeven) {
    Presentacion p = partSoc(4, 0, 0, 0, 0);
    p.tipoGenerado = 3;
    p.cantFundaciones = 4;
    p.tituloPresentacion = QStringLiteral("Fundaciones y Asociaciones civiles.");
    // For kind three, Registro1 carries 3, Registro2 carries cantFundaciones, and Registro4 their
    // sum, 3 + 4 = 7. The titulares count of 4 is not added. Slot 9 is a single blank and slots 11
    // and 12 are empty.
    const FormulasFormulario f = ArmoFormulas(d.ctx, p, QStringLiteral("654321F0583.B64"));
    EXPECT_EQ(f[6], QStringLiteral("TipoPresen = 'Fundaciones y Asociaciones civiles.'"));
    EXPECT_EQ(f[7], QStringLiteral("Registro1 = '1, 9 y 11                      3'"));
    EXPECT_EQ(f[8], QStringLiteral("Registro2 = '10                4'"));
    EXPECT_EQ(f[9], QStringLiteral(" "));
    EXPECT_EQ(f[10], QStringLiteral("Registro4 = 'TOTAL              7'"));
    EXPECT_TRUE(f[11].isEmpty());
    EXPECT_TRUE(f[12].isEmpty());
    p.cantFundaciones = 0;
    // With no foundations Registro2 ends in blanks, and an empty file name is accepted.
    EXPECT_EQ(ArmoFormulas(d.ctx, p, {})[8], QStringLiteral("Registro2 = '10                '"));
}

TEST_F(FormularioTest, TheNumberOnTheFormIsTheOneInRecordOneOfTheSameRun) {
    d.cargoPartSoc();
    VerificadorLocal verificador;
    const Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    // Record 01 is the first CRLF-delimited line of the file written by that same generation.
    const QString registro01 = d.contenido(p.ruta).section(QStringLiteral("\r\n"), 0, 0);
    // The verifier number starts at character 261 and stops 9 characters before the end of the
    // record. For example, a 276-character record yields the 6 characters at 261 to 266.
    const QString numero = registro01.mid(261, registro01.size() - 261 - 9);
    EXPECT_EQ(numero, p.nroVerificador);
    // Slot 19 carries that same number, so the form matches the file generated in the same run.
    EXPECT_EQ(ArmoFormulas(d.ctx, p, {})[19], QStringLiteral("NroMagico = '") + numero + '\'');
}

TEST_F(FormularioTest, PrintsThroughTheEngineAndEmptiesTheSlots) {
    RecordingPrinter impresora;
    // Each MotorListado built on the same context sees the same engine state. The checks at the
    // end rely on this to see that ImprimoFormulario put this data file and title back.
    reports::MotorListado(d.ctx).setArchivoDatos(0, d.ctx.AppFolder + QStringLiteral("tmp7316.mdb"));  // left by a listing
    reports::MotorListado(d.ctx).setTituloVentana(QStringLiteral("Titulares"));
    const reports::FallaReporte falla =
        ImprimoFormulario(d.ctx, ArmoFormulas(d.ctx, partSoc(3, 0, 1, 0, 0), QStringLiteral("654321F0583.B64")),
                          reports::Destino::Impresora);
    // A FallaReporte tests true only when there is a failure, and its texto explains it.
    ASSERT_FALSE(falla) << falla.texto.toStdString();
    ASSERT_EQ(impresora.trabajos.size(), 1);
    const QString texto = impresora.trabajos[0].texto;
    for (const char* esperado : {"Formulario 583A", "30-50001091-2", "654321", "Nombre del Archivo Generado: 654321F0583.B64",
                                 "Denominación: EMPRESA DE PRUEBA S.A.", "VESK KOL R.G.7316 - 3.0.1", "PÉREZ, JUAN",
                                 "TOTAL           6"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(impresora.trabajos[0].titulo, QStringLiteral("Formulario 583A"));
    // After printing, every formula slot is empty and the destination is back to Vista.
    for (int i = 0; i < reports::Listado::kFormulas; ++i) EXPECT_TRUE(reports::MotorListado(d.ctx).formula(i).isEmpty()) << i;
    EXPECT_EQ(reports::MotorListado(d.ctx).destino(), reports::Destino::Vista);
    EXPECT_EQ(reports::MotorListado(d.ctx).tituloVentana(), QStringLiteral("Titulares"));
    EXPECT_EQ(reports::MotorListado(d.ctx).archivoDatos(), d.ctx.AppFolder + QStringLiteral("tmp7316.mdb"));
}

TEST_F(FormularioTest, PdfOfBothKindsIsOnePage) {
    Presentacion fundaciones = partSoc(4, 0, 0, 0, 0);
    fundaciones.tipoGenerado = 3;
    fundaciones.cantFundaciones = 4;
    // Both kinds must fit on one page. "007" appears only for kind one, since kind three leaves
    // the Registro7 slot empty.
    for (const Presentacion& p : {partSoc(3, 1, 1, 2, 5), fundaciones}) {
        const QString pdf = d.sistema() + QStringLiteral("form%1.pdf").arg(p.tipoGenerado);
        ASSERT_FALSE(ImprimoFormulario(d.ctx, ArmoFormulas(d.ctx, p, QStringLiteral("654321F0583.B64")),
                                       reports::Destino::Pdf, pdf));
        EXPECT_EQ(PaginasPdf(pdf), 1);
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("Formulario 583A"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("654321")));
        EXPECT_EQ(texto.contains(QStringLiteral("007")), p.tipoGenerado == 1);
    }
}

TEST_F(FormularioTest, APrintFailureIsShownAsAttention) {
    MessageRecorder mensajes;
    // No RecordingPrinter exists in this test, so sending to Impresora fails for lack of an
    // installed printer.
    const reports::FallaReporte falla = ImprimoFormulario(d.ctx, ArmoFormulas(d.ctx, partSoc(1, 0, 0, 0, 0), {}),
                                                          reports::Destino::Impresora);  // no printer installed
    ASSERT_TRUE(falla);
    // The failure becomes one error box titled "ATENCION !!!", with the failure's code and text.
    MuestroFallaFormulario(falla);
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Error);
    EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("ATENCION !!!"));
    EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("20545 - No hay ninguna impresora instalada."));
    // The slots are emptied even when printing failed.
    for (int i = 0; i < reports::Listado::kFormulas; ++i) EXPECT_TRUE(reports::MotorListado(d.ctx).formula(i).isEmpty()) << i;
}

}  // namespace
