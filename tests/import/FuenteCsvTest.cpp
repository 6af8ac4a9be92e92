/*
 * Tests that the CSV source turns a delimited spreadsheet export into the fixed-format records the
 * import rules read. SetUp opens the program, which fills ctx. `columnas` builds a header from the
 * kind's design column names. `leo` writes the bytes to a temporary file, opens it with a
 * LectorLineas and drains the source's records into Leido values. Each Leido keeps only the line,
 * record number, chosen fields, messages and completeness. The cases cover separators, quoting,
 * padding of amounts, header matching and refusal, files with only a header, and the saved
 * template.
 */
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
    // Row of the sheet where the record starts: the header is 1, so the first data row is 2, and 0
    // marks a message about the whole file.
    qint64 linea = 0;
    // Counts data records only: blank rows use no number, and a refused header or an empty file
    // gives 0.
    qint64 numero = 0;
    // Only the fields named in `vistos`, in that order; empty when the record is incomplete, since
    // leo copies fields only from complete records.
    QStringList campos;
    QStringList mensajes;
    // False when the source could not build the fields; the expected campos are then empty.
    bool completo = true;
    // Compares all five members, so EXPECT_EQ on whole vectors reports any difference in line,
    // number, fields, messages or completeness.
    bool operator==(const Leido& o) const {
        return linea == o.linea && numero == o.numero && campos == o.campos && mensajes == o.mensajes &&
               completo == o.completo;
    }
};
// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to
// print a mismatching Leido readably.
void PrintTo(const Leido& l, std::ostream* os) {
    *os << "line " << l.linea << " #" << l.numero << (l.completo ? "" : " incomplete") << " ["
        << l.campos.join('|').toStdString() << "] {" << l.mensajes.join('|').toStdString() << "}";
}

struct FuenteCsvTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;

    // Every test needs the opened program's declarations database and informant CUIT in ctx; the
    // ASSERT stops the test if opening fails.
    void SetUp() override { ASSERT_TRUE(AbroPrograma(ctx, folder)); }

    // Field formats in design order, so entry k is field k + 1.
    FormatosCampo formatos(const QString& tipo) {
        return FormatosDeDisenio(LeoDisenio(ctx.BaseDeclaraciones, tipo));
    }
    // The kind's column names: those of `primeros` (field numbers from 1) first, then the rest.
    QStringList columnas(const QString& tipo, const QVector<int>& primeros) {
        const FormatosCampo f = formatos(tipo);
        QStringList nombres;
        // n - 1 because field numbers start at 1. For example, primeros {7, 19, 18, 8} puts those
        // four names first, then the other 18 of kind 1's 22 in design order.
        for (int n : primeros) nombres << f.at(n - 1).descripcion;
        for (int k = 0; k < f.size(); ++k)
            if (!primeros.contains(k + 1)) nombres << f.at(k).descripcion;
        return nombres;
    }

    // Every record of the file, with the fields numbered in `vistos` (from 1).
    QVector<Leido> leo(const QByteArray& contenido, const QVector<int>& vistos, const QString& tipo = "1") {
        // Every call rewrites the same file name, so each read sees only the content it was given.
        const QString ruta = dir.filePath(QStringLiteral("planilla.csv"));
        EscriboArchivo(ruta, contenido);
        LectorLineas lector;
        // abro is expected to return false for the file just written; if it does not, the failure
        // is recorded and reading still goes on.
        EXPECT_FALSE(lector.abro(ruta));
        // The kind is built for the program's informant CUIT and period 2023.
        const auto kind = CreoTipoImportacion(tipo, {ctx.InformanteCuit, 2023});
        const FuenteCsv fuente(formatos(tipo));
        // The source reads through the lector already opened above; the returned object yields the
        // records one siguiente at a time.
        const auto registros = fuente.registros(lector, *kind);
        QVector<Leido> leidos;
        // One Registro is reused; siguiente fills it and returns false once the file is done.
        Registro r;
        while (registros->siguiente(r)) {
            Leido l{r.linea, r.numero, {}, r.mensajes, r.completo};
            if (r.completo) {
                // A complete record carries every field of the kind in field order, whatever order
                // the header listed the columns in.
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
    // Field numbers in header order. The header puts these columns first, so each row's first four
    // cells are these fields.
    const QVector<int> vistos{7, 19, 18, 8};
    // One character past the 60 the name field keeps; the source cuts it to 60 and adds the excede
    // message while the record stays complete.
    const QString largo = QString(61, QLatin1Char('A'));
    const QString excede = QStringLiteral("EL CAMPO APELLIDO(S) Y NOMBRE(S) O DENOMINACIÓN EXCEDE LOS 60 CARACTERES");
    struct Caso {
        const char* nombre;
        QChar separador;
        QString filas;  // after the header, "\n" between lines
        QVector<Leido> esperado;
    };
    const QChar pyc(';'), coma(',');
    // Every row has the header's 22 cells: the four seen, then these.
    const QString resto(18, pyc), restoComa(18, coma);
    const Caso casos[] = {
        {"plain", pyc, "PEREZ JUAN;12,50;1.234;CORRIENTES" + resto,
         {{2, 1, {"PEREZ JUAN", "01250", "000000001234", "CORRIENTES"}, {}, true}}},
        {"quotes, separator and doubled quotes inside", pyc, "\"PEREZ; JUAN\";0;100;\"AV. \"\"LA\"\" PAZ\"" + resto,
         {{2, 1, {"PEREZ; JUAN", "00000", "000000000100", "AV. \"LA\" PAZ"}, {}, true}}},
        {"comma separated", coma, "\"PEREZ, JUAN\",12.5,\"1,234\",CALLE" + restoComa,
         {{2, 1, {"PEREZ, JUAN", "01250", "000000001234", "CALLE"}, {}, true}}},
        {"tab separated, as an office suite's text export", QLatin1Char('\t'),
         "PEREZ\t12,5\t1.234\tCALLE" + QString(18, QLatin1Char('\t')),
         {{2, 1, {"PEREZ", "01250", "000000001234", "CALLE"}, {}, true}}},
        {"line break inside quotes: the next row is the sheet's next row", pyc,
         "\"PEREZ\nJUAN\";;;X" + resto + "\nGOMEZ;;;Y" + resto + "\n\"A\n\nB\";;;Z" + resto + "\nLOPEZ;;;W" + resto,
         {{2, 1, {"PEREZ JUAN", "00000", "000000000000", "X"}, {}, true},
          {3, 2, {"GOMEZ", "00000", "000000000000", "Y"}, {}, true},
          {4, 3, {"A  B", "00000", "000000000000", "Z"}, {}, true},
          {5, 4, {"LOPEZ", "00000", "000000000000", "W"}, {}, true}}},
        {"empty amounts are 0, other empty cells empty fields", pyc, "PEREZ;;" + resto + ";",
         {{2, 1, {"PEREZ", "00000", "000000000000", ""}, {}, true}}},
        {"fewer cells than the header", pyc, "PEREZ;;",
         {{2, 1, {}, {FuenteCsv::mensajeMenosColumnas()}, false}}},
        {"numbers that are no number reach the rules as written", pyc, "PEREZ;-1;1234x" + resto + ";",
         {{2, 1, {"PEREZ", "-1", "1234x", ""}, {}, true}}},
        {"a leading currency sign", pyc, "PEREZ;;$ 1.000,00;" + resto,
         {{2, 1, {"PEREZ", "00000", "000000001000", ""}, {}, true}}},
        {"a text too long", pyc, largo + ";;;CALLE" + resto,
         {{2, 1, {largo.left(60), "00000", "000000000000", "CALLE"}, {excede}, true}}},
        {"a closed quoted cell too long for the reader", pyc,
         "\"" + QString(40000, QLatin1Char('A')) + "\n" + QString(40000, QLatin1Char('B')) + "\nC\";;;X" + resto +
             "\nGOMEZ;;;Y" + resto,
         {{2, 1, {QString(60, QLatin1Char('A')), "00000", "000000000000", "X"}, {excede}, true},
          {3, 2, {"GOMEZ", "00000", "000000000000", "Y"}, {}, true}}},
        {"blank rows are no records", pyc, "PEREZ;;;" + resto + "\n;;;;\n\n  ;\nGOMEZ;;;" + resto,
         {{2, 1, {"PEREZ", "00000", "000000000000", ""}, {}, true}, {6, 2, {"GOMEZ", "00000", "000000000000", ""}, {}, true}}},
        {"more cells than columns", pyc, "PEREZ" + QString(22, pyc) + "X\nGOMEZ" + QString(22, pyc),
         {{2, 1, {}, {FuenteCsv::mensajeColumnas()}, false}, {3, 2, {"GOMEZ", "00000", "000000000000", ""}, {}, true}}},
        {"quotes never closed end the reading", pyc, "PEREZ;;;" + resto + "\n\"GOMEZ;;;\nLOPEZ;;;",
         {{2, 1, {"PEREZ", "00000", "000000000000", ""}, {}, true}, {3, 2, {}, {FuenteCsv::mensajeComillas()}, false}}},
    };
    // A refused row still lets the next row be read. An unclosed quote instead ends the reading at
    // the row where it opens.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The source is built without a separator, so it must find each case's separator from the
        // file itself.
        const QString encabezado = columnas("1", vistos).join(c.separador);
        EXPECT_EQ(leo(Codifico({encabezado + '\n' + c.filas}, Codigo::Windows1252), vistos), c.esperado);
    }
}

TEST_F(FuenteCsvTest, HeaderNamesIgnoreCaseAccentsBlanksAndPoints) {
    // Field 2, the street number (9) and the percentage (19) lead; the three names are rewritten
    // with other case, accents, blanks and points and must still match.
    QStringList nombres = columnas("1", {2, 9, 19});
    nombres[0] = QStringLiteral("CODIGO DE CARACTER");
    nombres[1] = QStringLiteral("  número   de la  calle. ");
    nombres[2] = QStringLiteral("Porcentaje de Participación");
    // Three cells plus 19 separators give the 22 cells of kind 1; the percentage 25 becomes 02500.
    const QVector<Leido> leidos = leo(Codifico({nombres.join(';'), "1;742;25" + QString(19, QLatin1Char(';'))}, Codigo::Utf8), {2, 9, 19});
    EXPECT_EQ(leidos, (QVector<Leido>{{2, 1, {"1", "742", "02500"}, {}, true}}));
}

TEST_F(FuenteCsvTest, AHeaderThatDoesNotFitIsRefusedAtLineOneAndNothingMoreIsRead) {
    // Empty `primeros`: every design name in design order, the order the template also uses.
    const QStringList completo = columnas("1", {});
    struct Caso {
        const char* nombre;
        QStringList encabezado;
        QStringList mensajes;
    };
    // Dropping index 7 removes field 8, which is why the message names "Calle". Kind 2's header
    // gives its unknown columns first, then each missing kind 1 column.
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
    EXPECT_EQ(leo(Codifico({completo.join(';') + ";;", "F" + QString(21, QLatin1Char(';'))}, Codigo::Windows1252), {1}),
              (QVector<Leido>{{2, 1, {"F"}, {}, true}}));
}

// A header without rows would replace the declaration's rows with none: it is an empty file.
TEST_F(FuenteCsvTest, AHeaderWithoutRowsIsAnEmptyFile) {
    const QVector<Leido> vacio{{0, 0, {}, {LectorLineas::mensajeVacio()}, false}};
    // A row of only separators and a trailing empty line count as no data rows, so the header
    // stands alone.
    EXPECT_EQ(leo(Codifico({columnas("3", {}).join(';'), ";;;;;;;;", ""}, Codigo::Windows1252), {}, "3"), vacio);
    // The same holds with a UTF-8 byte order mark before the header and a CRLF after it.
    EXPECT_EQ(leo("\xEF\xBB\xBF" + columnas("2", {}).join(';').toUtf8() + "\r\n", {}, "2"), vacio);
}

TEST_F(FuenteCsvTest, TheTemplateOfEachKindIsItsHeaderAndReadsBackWithoutRecords) {
    for (const QString tipo : {"1", "2", "3"}) {
        SCOPED_TRACE(tipo.toStdString());
        const QString ruta = dir.filePath(NombrePlantillaCsv(tipo));
        // Returns false when the template is written; the unwritable path at the end shows it
        // returns true on failure.
        ASSERT_FALSE(GuardoPlantillaCsv(ctx.BaseDeclaraciones, tipo, ruta));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = archivo.readAll();
        // The template is exactly the header line of all design names joined by ';', in
        // Windows-1252.
        EXPECT_EQ(bytes, Codifico({columnas(tipo, {}).join(';')}, Codigo::Windows1252));
        EXPECT_EQ(leo(bytes, {}, tipo), (QVector<Leido>{{0, 0, {}, {LectorLineas::mensajeVacio()}, false}}));
    }
    // A name holding the separator or quotes is quoted, with inner quotes doubled.
    EXPECT_EQ(LineaEncabezado({{"Uno; dos", 1}, {"Tres \"3\"", 1}}), QStringLiteral("\"Uno; dos\";\"Tres \"\"3\"\"\""));
    // The parent directory does not exist, so the template cannot be written.
    EXPECT_TRUE(GuardoPlantillaCsv(ctx.BaseDeclaraciones, "1", dir.filePath("no-existe/planilla.csv")));
}

}  // namespace
