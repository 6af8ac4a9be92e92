#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "export/EscritorXlsx.h"
#include "export/ExportacionPlanilla.h"
#include "export/XmlXlsx.h"
#include "import/Disenio.h"
#include "import/FormatosCampo.h"
#include "support/ArchivoTitulares.h"
#include "support/CeldasXlsx.h"
#include "support/ProgramaAbierto.h"
#include "support/Restos.h"

namespace {

using exportacion::ExportoPlanilla;

struct ExportacionPlanilla : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;
    AppContext ctx;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2024");
    }
    void inserto(const QString& tabla, const QVariantMap& valores) {
        QStringList columnas{QStringLiteral("CUIT"), QStringLiteral("Periodoinformado")};
        QVariantList datos{ctx.InformanteCuit, 2024};
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            columnas << it.key();
            datos << it.value();
        }
        QStringList marcas;
        for (int i = 1; i <= datos.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
        ctx.BaseDeclaraciones.run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(','), marcas.join(',')), datos);
    }
    QString exporto(const QString& tipo, const QString& nombre) {
        const QString ruta = dir.filePath(nombre);
        const auto r = ExportoPlanilla(ctx, tipo, ruta);
        EXPECT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
        return ruta;
    }
};

double serie(int anio, int mes, int dia) { return QDate(1899, 12, 30).daysTo(QDate(anio, mes, dia)); }

// Each stored value becomes the cell the import reads back to it: codes keep the field's
// zeros as text, amounts are numbers with their decimals, the percentage is a percentage and a
// stored day a date; a date of 0 (an office not ended) stays "00000000".
TEST_F(ExportacionPlanilla, EachStoredValueBecomesItsTypedCell) {
    inserto(QStringLiteral("Titulares"),
            {{"TipoPersona", "F"}, {"Caracter", 0}, {"Entidad", 27}, {"CodigoDocumento", 96},
             {"NumeroDocumento", 1234567}, {"ApellidoyNombre", "PEREZ; JUAN \"EL\""}, {"Numero", "0012"},
             {"CodPost", "C1001AAA"}, {"Provincia", 0}, {"CantidadAcciones", 1500},
             {"PorcentajeParticipacion", 16.96}, {"Valuacion", 1234.5}, {"Edit", 1}});
    inserto(QStringLiteral("Fundaciones"), {{"CodigoDocumento", 80}, {"NumeroDocumento", 20123456786.0},
                                            {"DenominacionCargo", 1}, {"CaracterAutoridad", 2},
                                            {"FechaInicio", 1032020}, {"TerminoMandato", 24}, {"FechaCese", 0}});
    const auto titulares = CeldasXlsx(exporto(QStringLiteral("1"), QStringLiteral("t.xlsx")));
    const auto fundaciones = CeldasXlsx(exporto(QStringLiteral("3"), QStringLiteral("f.xlsx")));
    const struct {
        const QMap<QString, CeldaXlsx>& hoja;
        const char* celda;
        const char* tipo;
        QString valor;
        const char* formato;
    } casos[] = {
        {titulares, "A2", "inlineStr", "F", "@"},
        {titulares, "B2", "inlineStr", "0", "@"},
        {titulares, "C2", "inlineStr", "027", "@"},
        {titulares, "D2", "inlineStr", "96", "@"},
        {titulares, "E2", "inlineStr", "00001234567", "@"},
        {titulares, "G2", "inlineStr", "PEREZ; JUAN \"EL\"", "@"},
        {titulares, "I2", "inlineStr", "0012", "@"},
        {titulares, "O2", "inlineStr", "C1001AAA", "@"},
        {titulares, "P2", "inlineStr", "00", "@"},
        {titulares, "R2", "", "1500", "#,##0"},
        {titulares, "S2", "", "0.1696", "0.00%"},
        {titulares, "U2", "", "1234.5", "#,##0.00"},
        {fundaciones, "A2", "inlineStr", "80", "@"},
        {fundaciones, "B2", "inlineStr", "20123456786", "@"},
        {fundaciones, "F2", "inlineStr", "2", "@"},
        {fundaciones, "G2", "", QString::number(serie(2020, 3, 1)), "dd/mm/yyyy"},
        {fundaciones, "H2", "", "24", "#,##0"},
        {fundaciones, "I2", "inlineStr", "00000000", "@"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celda);
        ASSERT_TRUE(c.hoja.contains(QLatin1String(c.celda)));
        const CeldaXlsx& celda = c.hoja.value(QLatin1String(c.celda));
        EXPECT_EQ(celda.tipo, QLatin1String(c.tipo));
        EXPECT_EQ(celda.valor, c.valor);
        EXPECT_EQ(celda.formato, QLatin1String(c.formato));
    }
    // No cell for what was never stored.
    EXPECT_FALSE(titulares.contains(QStringLiteral("F2")));
    EXPECT_FALSE(titulares.contains(QStringLiteral("A3")));
}

// The header row is the layout's descriptions in field order, and each column is as wide as
// its header or the widest value its field holds (a name of 60 characters, an amount of 12
// digits with separators and decimals), whatever the rows hold.
TEST_F(ExportacionPlanilla, HeaderIsTheLayoutAndColumnsFitTheirFields) {
    inserto(QStringLiteral("FonInvTitulares"), {{"NroFondo", 3}, {"ApellidoyNombre", QString(50, 'N')}, {"Edit", 1}});
    const QString ruta = exporto(QStringLiteral("2"), QStringLiteral("c.xlsx"));
    const auto celdas = CeldasXlsx(ruta);
    const FormatosCampo formatos = FormatosDeDisenio(LeoDisenio(ctx.BaseDeclaraciones, QStringLiteral("2")));
    ASSERT_EQ(formatos.size(), 17);
    for (int c = 0; c < formatos.size(); ++c)
        EXPECT_EQ(celdas.value(QString(QChar('A' + c)) + '1').valor, formatos.at(c).descripcion);
    EXPECT_EQ(celdas.value(QStringLiteral("A2")).valor, QStringLiteral("0003"));
    const QString hoja = QString::fromUtf8(EntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* columna : {"<col min=\"1\" max=\"1\" width=\"17.", "<col min=\"5\" max=\"5\" width=\"62.",
                                "<col min=\"16\" max=\"16\" width=\"26."})
        EXPECT_TRUE(hoja.contains(QLatin1String(columna))) << columna << "\n" << hoja.left(1500).toStdString();
    // Nothing the program keeps needs zip64.
    for (const QString& tipo : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
        EXPECT_FALSE(exportacion::xlsx::HojaNecesitaZip64(FormatosDeDisenio(LeoDisenio(ctx.BaseDeclaraciones, tipo)),
                                                          exportacion::EscritorXlsx::kFilasMaximas));
}

// The CSV file is what a spreadsheet in a Spanish locale saves, written so that nothing in it
// can be read two ways: the percentage proves the decimal comma, dates are aaaa-mm-dd.
TEST_F(ExportacionPlanilla, CsvWritesEveryCellUnambiguously) {
    inserto(QStringLiteral("Titulares"),
            {{"TipoPersona", "J"}, {"Entidad", 19}, {"CodigoDocumento", 80}, {"NumeroDocumento", 30500010912.0},
             {"ApellidoyNombre", "ACME; \"SA\""}, {"CantidadAcciones", 1500}, {"PorcentajeParticipacion", 5},
             {"Edit", 1}});
    inserto(QStringLiteral("Fundaciones"), {{"FechaInicio", 31122019}, {"FechaCese", 0}});
    const QByteArray titulares = LeoArchivo(exporto(QStringLiteral("1"), QStringLiteral("T.CSV")));
    const QList<QByteArray> lineas = titulares.split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas.at(0).startsWith("Tipo de persona;C\xf3" "digo de car\xe1" "cter;")) << lineas.at(0).toStdString();
    EXPECT_EQ(lineas.at(1), QByteArray("J;;019;80;30500010912;;\"ACME; \"\"SA\"\"\";;;;;;;;;;;1500;5,00%;;;\r"));
    const QByteArray fundaciones = LeoArchivo(exporto(QStringLiteral("3"), QStringLiteral("f.csv")));
    EXPECT_TRUE(fundaciones.endsWith(";;;;;;2019-12-31;;00000000\r\n")) << fundaciones.toStdString();
}

// A text Windows-1252 cannot write refuses the CSV file, naming its row, and leaves nothing; the
// workbook holds it.
TEST_F(ExportacionPlanilla, CsvRefusesWhatWindows1252CannotHold) {
    inserto(QStringLiteral("Titulares"), {{"ApellidoyNombre", "PEREZ"}, {"Edit", 1}});
    inserto(QStringLiteral("Titulares"), {{"ApellidoyNombre", QString::fromUtf8("ΩMEGA SA")}, {"Edit", 2}});
    const auto r = ExportoPlanilla(ctx, QStringLiteral("1"), dir.filePath(QStringLiteral("t.csv")));
    EXPECT_EQ(r.falla, QStringLiteral("La fila 3 tiene caracteres que un archivo CSV en Windows-1252 no admite: "
                                      "expórtela a una planilla .xlsx."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(CeldasXlsx(exporto(QStringLiteral("1"), QStringLiteral("t.xlsx"))).value(QStringLiteral("G3")).valor,
              QString::fromUtf8("ΩMEGA SA"));
}

// A text a spreadsheet would run as a formula refuses the CSV file, naming its row; a lone dash
// or a negative number is written as it is. The workbook holds them all as text.
TEST_F(ExportacionPlanilla, CsvRefusesTextsASpreadsheetWouldRunAsFormulas) {
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), true}, {QStringLiteral("+54 11"), true},
        {QStringLiteral("@SUM(A1)"), true},                 {QStringLiteral("-A1+2"), true},
        {QStringLiteral("-"), false},                        {QStringLiteral("-1"), false},
        {QStringLiteral("PEREZ - GOMEZ"), false}};
    for (const auto& [texto, rechazado] : casos) {
        SCOPED_TRACE(texto.toStdString());
        ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM Titulares"));
        inserto(QStringLiteral("Titulares"), {{"ApellidoyNombre", "PEREZ"}, {"Edit", 1}});
        inserto(QStringLiteral("Titulares"), {{"ApellidoyNombre", "GOMEZ"}, {"Depto", texto}, {"Edit", 2}});
        const QString ruta = dir.filePath(QStringLiteral("t.csv"));
        const auto r = ExportoPlanilla(ctx, QStringLiteral("1"), ruta);
        if (rechazado) {
            EXPECT_EQ(r.falla, QStringLiteral("La fila 3 tiene un texto que una planilla tomaría por una fórmula (%1): "
                                              "expórtela a una planilla .xlsx.")
                                   .arg(texto));
            EXPECT_FALSE(QFile::exists(ruta));
        } else {
            EXPECT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
            EXPECT_TRUE(LeoArchivo(ruta).contains(texto.toLatin1()));
        }
        QFile::remove(ruta);
    }
}

// A name the program uses (through a link too), a scratch file's name, a folder, a missing
// folder and a dangling link are refused before anything is written.
TEST_F(ExportacionPlanilla, RefusedTargetsLeaveNothing) {
    inserto(QStringLiteral("Titulares"), {{"NumeroDocumento", 1}, {"Edit", 1}});
    const QByteArray base = LeoArchivo(ctx.rutaDeclaraciones());
    QDir(dir.path()).mkdir(QStringLiteral("carpeta.xlsx"));
    ASSERT_TRUE(QFile::link(ctx.rutaDeclaraciones(), dir.filePath(QStringLiteral("base.csv"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nada")), dir.filePath(QStringLiteral("roto.xlsx"))));
    const struct {
        QString ruta;
        const char* mensaje;
    } casos[] = {
        {dir.filePath("t.txt"), "debe terminar en .xlsx"},
        {dir.path() + QStringLiteral("/no/t.csv"), "No existe la carpeta"},
        {dir.filePath("carpeta.xlsx"), "es una carpeta"},
        {dir.filePath("base.csv"), "es el nombre de un archivo del programa"},
        {dir.filePath(".t.xlsx-Ab12Cd.csv"), "es el nombre de un archivo del programa"},
        {dir.filePath("roto.xlsx"), "enlace simb"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        const auto r = ExportoPlanilla(ctx, QStringLiteral("1"), c.ruta);
        EXPECT_TRUE(r.falla.contains(QString::fromUtf8(c.mensaje))) << r.falla.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // the link to the base
    EXPECT_EQ(LeoArchivo(ctx.rutaDeclaraciones()), base);
    EXPECT_EQ(ScratchFilesIn(dir.path()), QStringList());
}

// A write that fails is told against the file the user chose, and nothing is left behind.
TEST_F(ExportacionPlanilla, AFailedWriteNamesTheChosenFile) {
    for (int i = 1; i <= 2000; ++i) inserto(QStringLiteral("Titulares"), {{"NumeroDocumento", i}, {"Edit", i}});
    for (const char* nombre : {"t.xlsx", "t.csv"}) {
        const QString ruta = dir.filePath(QString::fromUtf8(nombre));
        exportacion::ResultadoExportacion r;
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit previo{};
            getrlimit(RLIMIT_FSIZE, &previo);
            rlimit limite = previo;
            limite.rlim_cur = 8 * 1024;
            setrlimit(RLIMIT_FSIZE, &limite);
            r = ExportoPlanilla(ctx, QStringLiteral("1"), ruta);
            setrlimit(RLIMIT_FSIZE, &previo);
        }
        EXPECT_TRUE(r.falla.contains(ruta + QStringLiteral(": "))) << r.falla.toStdString();
        EXPECT_FALSE(QFile::exists(ruta)) << nombre;
    }
    EXPECT_EQ(ScratchFilesIn(dir.path()), QStringList());
}

}  // namespace
