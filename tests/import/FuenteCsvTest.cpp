#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "import/Disenio.h"
#include "import/EncabezadoCsv.h"
#include "import/FuenteCsv.h"
#include "import/LectorLineas.h"
#include "import/PlantillaCsv.h"
#include "import/TiposImportacion.h"
#include "support/ArchivoTitulares.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"
#include "support/QtPrinters.h"

namespace {

// A record as the rules get it, with the fields a test looks at.
struct Leido {
    qint64 linea = 0;
    qint64 numero = 0;
    QStringList campos;
    QStringList mensajes;
    bool completo = true;
    bool operator==(const Leido& o) const {
        return linea == o.linea && numero == o.numero && campos == o.campos && mensajes == o.mensajes &&
               completo == o.completo;
    }
};
void PrintTo(const Leido& l, std::ostream* os) {
    *os << "line " << l.linea << " #" << l.numero << (l.completo ? "" : " incomplete") << " ["
        << l.campos.join('|').toStdString() << "] {" << l.mensajes.join('|').toStdString() << "}";
}

struct FuenteCsvTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;

    void SetUp() override { ASSERT_TRUE(AbroPrograma(ctx, folder)); }

    FormatosCampo formatos(const QString& tipo) {
        return FormatosDeDisenio(LeoDisenio(ctx.BaseDeclaraciones, tipo));
    }
    // The kind's column names: those of `primeros` (field numbers from 1) first, then the rest.
    QStringList columnas(const QString& tipo, const QVector<int>& primeros) {
        const FormatosCampo f = formatos(tipo);
        QStringList nombres;
        for (int n : primeros) nombres << f.at(n - 1).descripcion;
        for (int k = 0; k < f.size(); ++k)
            if (!primeros.contains(k + 1)) nombres << f.at(k).descripcion;
        return nombres;
    }

    // Every record of the file, with the fields numbered in `vistos` (from 1).
    QVector<Leido> leo(const QByteArray& contenido, const QVector<int>& vistos, const QString& tipo = "1") {
        const QString ruta = dir.filePath(QStringLiteral("planilla.csv"));
        EscriboArchivo(ruta, contenido);
        LectorLineas lector;
        EXPECT_FALSE(lector.abro(ruta));
        const auto kind = CreoTipoImportacion(tipo, {ctx.InformanteCuit, 2023});
        const FuenteCsv fuente(formatos(tipo));
        const auto registros = fuente.registros(lector, *kind);
        QVector<Leido> leidos;
        Registro r;
        while (registros->siguiente(r)) {
            Leido l{r.linea, r.numero, {}, r.mensajes, r.completo};
            if (r.completo) {
                EXPECT_EQ(r.campos.size(), kind->cantidadCampos());
                for (int n : vistos) l.campos << r.campos.at(n - 1).toString();
            }
            leidos << l;
        }
        return leidos;
    }
};

// Name, percentage, shares and street first; every other column empty.
TEST_F(FuenteCsvTest, RowsGiveTheFieldsOfAFixedPositionLine) {
    const QVector<int> vistos{7, 19, 18, 8};
    const QString largo = QString(61, QLatin1Char('A'));
    const QString excede = QStringLiteral("EL CAMPO APELLIDO(S) Y NOMBRE(S) O DENOMINACIÓN EXCEDE LOS 60 CARACTERES");
    struct Caso {
        const char* nombre;
        QChar separador;
        QString filas;  // after the header, "\n" between lines
        QVector<Leido> esperado;
    };
    const QChar pyc(';'), coma(',');
    const Caso casos[] = {
        {"plain", pyc, "PEREZ JUAN;12,50;1.234;CORRIENTES",
         {{2, 1, {"PEREZ JUAN", "01250", "000000001234", "CORRIENTES"}, {}, true}}},
        {"quotes, separator and doubled quotes inside", pyc, "\"PEREZ; JUAN\";0;100;\"AV. \"\"LA\"\" PAZ\"",
         {{2, 1, {"PEREZ; JUAN", "00000", "000000000100", "AV. \"LA\" PAZ"}, {}, true}}},
        {"comma separated", coma, "\"PEREZ, JUAN\",12.5,\"1,234\",CALLE",
         {{2, 1, {"PEREZ, JUAN", "01250", "000000001234", "CALLE"}, {}, true}}},
        {"line break inside quotes: the next row keeps its line", pyc, "\"PEREZ\nJUAN\";;;X\nGOMEZ;;;Y",
         {{2, 1, {"PEREZ JUAN", "", "", "X"}, {}, true}, {4, 2, {"GOMEZ", "", "", "Y"}, {}, true}}},
        {"empty cells and missing cells are empty fields", pyc, "PEREZ;;",
         {{2, 1, {"PEREZ", "", "", ""}, {}, true}}},
        {"numbers that are no number reach the rules as written", pyc, "PEREZ;-1;1234,5",
         {{2, 1, {"PEREZ", "-1", "1234,5", ""}, {}, true}}},
        {"a text too long", pyc, largo + ";;;CALLE",
         {{2, 1, {largo.left(60), "", "", "CALLE"}, {excede}, true}}},
        {"blank rows are no records", pyc, "PEREZ;;;\n;;;;\n\n  ;\nGOMEZ;;;",
         {{2, 1, {"PEREZ", "", "", ""}, {}, true}, {6, 2, {"GOMEZ", "", "", ""}, {}, true}}},
        {"more cells than columns", pyc, "PEREZ" + QString(22, pyc) + "X\nGOMEZ" + QString(22, pyc),
         {{2, 1, {}, {FuenteCsv::mensajeColumnas()}, false}, {3, 2, {"GOMEZ", "", "", ""}, {}, true}}},
        {"quotes never closed end the reading", pyc, "PEREZ;;;\n\"GOMEZ;;;\nLOPEZ;;;",
         {{2, 1, {"PEREZ", "", "", ""}, {}, true}, {3, 2, {}, {FuenteCsv::mensajeComillas()}, false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString encabezado = columnas("1", vistos).join(c.separador);
        EXPECT_EQ(leo(Codifico({encabezado + '\n' + c.filas}, Codigo::Windows1252), vistos), c.esperado);
    }
}

TEST_F(FuenteCsvTest, HeaderNamesIgnoreCaseAccentsBlanksAndPoints) {
    QStringList nombres = columnas("1", {2, 9, 19});
    nombres[0] = QStringLiteral("CODIGO DE CARACTER");
    nombres[1] = QStringLiteral("  número   de la  calle. ");
    nombres[2] = QStringLiteral("Porcentaje de Participación");
    const QVector<Leido> leidos = leo(Codifico({nombres.join(';'), "1;742;25"}, Codigo::Utf8), {2, 9, 19});
    EXPECT_EQ(leidos, (QVector<Leido>{{2, 1, {"1", "742", "02500"}, {}, true}}));
}

TEST_F(FuenteCsvTest, AHeaderThatDoesNotFitIsRefusedAtLineOneAndNothingMoreIsRead) {
    const QStringList completo = columnas("1", {});
    struct Caso {
        const char* nombre;
        QStringList encabezado;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"missing field", QStringList(completo).mid(0, 7) + completo.mid(8), {"FALTA LA COLUMNA \"Calle\"."}},
        {"unknown column", completo + QStringList{"Observaciones"},
         {"LA COLUMNA \"Observaciones\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION."}},
        {"repeated column", completo + QStringList{"CALLE"}, {"LA COLUMNA \"CALLE\" ESTA REPETIDA."}},
        {"column without a name", QStringList{completo.first(), ""} + completo.mid(1),
         {"LA COLUMNA 2 DEL ENCABEZADO NO TIENE NOMBRE."}},
        {"another kind's header", columnas("2", {}),
         {"LA COLUMNA \"Número de fondo\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION.",
          "LA COLUMNA \"Cantidad de cuotas parte\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION.",
          "FALTA LA COLUMNA \"Tipo de persona\".", "FALTA LA COLUMNA \"Código de carácter\".",
          "FALTA LA COLUMNA \"Tipo de entidad\".", "FALTA LA COLUMNA \"Cantidad de acciones\".",
          "FALTA LA COLUMNA \"Porcentaje de participación\".", "FALTA LA COLUMNA \"Valor nominal\".",
          "FALTA LA COLUMNA \"Saldo acreedores\"."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QVector<Leido> leidos = leo(Codifico({c.encabezado.join(';'), "F;0;000", "J;1;019"}, Codigo::Windows1252), {});
        EXPECT_EQ(leidos, (QVector<Leido>{{1, 0, {}, c.mensajes, false}}));
    }
    // Blank names after the last column are a spreadsheet's, not columns.
    EXPECT_EQ(leo(Codifico({completo.join(';') + ";;", "F"}, Codigo::Windows1252), {1}),
              (QVector<Leido>{{2, 1, {"F"}, {}, true}}));
}

TEST_F(FuenteCsvTest, AHeaderWithoutRowsGivesNoRecord) {
    EXPECT_TRUE(leo(Codifico({columnas("3", {}).join(';'), ";;;", ""}, Codigo::Windows1252), {}, "3").isEmpty());
}

TEST_F(FuenteCsvTest, TheTemplateOfEachKindIsItsHeaderAndReadsBackWithoutRecords) {
    for (const QString tipo : {"1", "2", "3"}) {
        SCOPED_TRACE(tipo.toStdString());
        const QString ruta = dir.filePath(NombrePlantillaCsv(tipo));
        ASSERT_FALSE(GuardoPlantillaCsv(ctx.BaseDeclaraciones, tipo, ruta));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = archivo.readAll();
        EXPECT_EQ(bytes, Codifico({columnas(tipo, {}).join(';')}, Codigo::Windows1252));
        EXPECT_TRUE(leo(bytes, {}, tipo).isEmpty());
    }
    EXPECT_EQ(LineaEncabezado({{"Uno; dos", 1}, {"Tres \"3\"", 1}}), QStringLiteral("\"Uno; dos\";\"Tres \"\"3\"\"\""));
    EXPECT_TRUE(GuardoPlantillaCsv(ctx.BaseDeclaraciones, "1", dir.filePath("no-existe/planilla.csv")));
}

}  // namespace
