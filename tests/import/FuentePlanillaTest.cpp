/*
 * Tests that the workbook source reads .xlsx and .ods sheets into records for the import rules.
 * `libro` writes a one-sheet workbook with the kind's header and a single data row. `leo` builds a
 * FuentePlanilla on that path and drains its records into strings of the row and chosen fields, or
 * the messages in braces when a record is incomplete. The cases cover numbers, percentages, dates,
 * error cells, formulas, rich text, repeated ods rows and the conversion of serial day numbers in
 * both date bases.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "import/Disenio.h"
#include "import/CeldasPlanilla.h"
#include "import/FuentePlanilla.h"
#include "import/LectorLineas.h"
#include "import/TiposImportacion.h"
#include "support/Fixtures.h"
#include "support/LibroPrueba.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

using C = CeldaPrueba;

struct FuentePlanillaTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;

    void SetUp() override { ASSERT_TRUE(AbroPrograma(ctx, folder)); }

    // Design rows of the kind; their count is the kind's field count and their order the field
    // order.
    QVector<FilaDisenio> disenio(const QString& tipo) { return LeoDisenio(ctx.BaseDeclaraciones, tipo); }

    // The records of the workbook, each as "line: field|field..." or "line: {messages}".
    QStringList leo(const QString& ruta, const QString& tipo, const QVector<int>& vistos, const QString& hoja = {}) {
        const auto kind = CreoTipoImportacion(tipo, {ctx.InformanteCuit, 2023});
        // The source opens the workbook at ruta itself; an empty hoja names no sheet.
        const FuentePlanilla fuente(FormatosDeDisenio(disenio(tipo)), ruta, hoja);
        // The interface takes a line reader, but this one is never opened: the source reads the
        // path it was built with.
        LectorLineas sinUso;
        const auto registros = fuente.registros(sinUso, *kind);
        QStringList leidos;
        Registro r;
        while (registros->siguiente(r)) {
            QStringList campos;
            if (r.completo)
                for (int n : vistos) campos << r.campos.at(n - 1).toString();
            // Each record becomes "row: fields" when complete, or "row: {messages}" when not, so
            // one string compares the whole outcome.
            leidos << QStringLiteral("%1: %2").arg(r.linea).arg(r.completo ? campos.join('|') : '{' + r.mensajes.join('|') + '}');
        }
        return leidos;
    }

    // A workbook of one sheet: the kind's header, then one row holding `celda` in field `campo`
    // (and a text in the first field, so that the row is not blank).
    QString libro(const QString& extension, const QString& tipo, int campo, const C& celda, bool base1904 = false) {
        // A row as wide as the design with every cell blank except field 1 and field `campo`. With
        // campo 1 the celda replaces the text.
        FilaPrueba fila(disenio(tipo).size());
        fila[0] = C::de("F");
        fila[campo - 1] = celda;
        const QString ruta = dir.filePath("libro." + extension);
        // The header row comes from the design; base1904 sets the workbook's date base, which
        // changes how serial numbers read.
        EscriboLibro(ruta, {HojaPrueba::de("Hoja1", {EncabezadoPrueba(disenio(tipo)), fila})}, base1904);
        return ruta;
    }
};

// What each kind of cell gives the field the rules see.
TEST_F(FuentePlanillaTest, EachKindOfCellGivesItsField) {
    struct Caso {
        const char* que;
        const char* formato;  // "xlsx", "ods" or both when empty
        const char* tipo;
        int campo;
        C celda;
        QString campoLeido;  // or the record's messages in braces
        bool base1904 = false;
    };
    // An ods cell with the given attributes (%1) and displayed paragraph text (%2).
    const QString ods = "<table:table-cell %1><text:p>%2</text:p></table:table-cell>";
    // Document numbers are padded to eleven digits (12345678 gives 00012345678), while street
    // numbers and postal codes keep their digits. A percentage-formatted 0.1696 is 16.96 and gives
    // 01696, a plain 12.5 gives 01250. A formula gives its cached value. Dates read as DDMMYYYY in
    // both bases: serial 44201 in the 1900 base and 42739 in the 1904 base are both 05/01/2021.
    const Caso casos[] = {
        {"CUIT held as a number", "", "1", 5, C::num(20123456786.0), "20123456786"},
        {"document number held as a number", "", "1", 5, C::num(12345678), "00012345678"},
        {"document number as text", "", "1", 5, C::de("12345678"), "00012345678"},
        {"street number held as a number", "", "1", 9, C::num(742), "742"},
        {"postal code held as a number", "", "1", 15, C::num(1043), "1043"},
        {"percentage by its format", "", "1", 19, C::porcentaje(0.1696), "01696"},
        {"percentage as a plain number", "", "1", 19, C::num(12.5), "01250"},
        {"whole amount", "", "1", 21, C::num(1500), "000000001500"},
        {"amount with cents in a field without", "", "1", 21, C::num(1500.5),
         "{EL VALOR \"1500.5\" TIENE MAS DECIMALES QUE LOS 0 DEL CAMPO (LEIDO CON PUNTO DECIMAL).}"},
        {"blank amount", "", "1", 18, C{}, "000000000000"},
        {"line break inside a text", "", "1", 8, C::de("CORRIENTES\nPISO 3"), "CORRIENTES PISO 3"},
        {"error cell", "", "1", 18, C::error("#N/A"), "{EL CAMPO CANTIDAD DE ACCIONES TIENE EL ERROR #N/A DE LA PLANILLA}"},
        {"formula: its cached value", "xlsx", "1", 18, C::crudo("<c r=\"REF\"><f>SUM(1,2)</f><v>3</v></c>"), "000000000003"},
        {"formula: its cached value", "ods", "1", 18,
         C::crudo(ods.arg("table:formula=\"of:=1+2\" office:value-type=\"float\" office:value=\"3\"", "3")), "000000000003"},
        {"a number cell that holds a text", "xlsx", "1", 7, C::crudo("<c r=\"REF\"><v>PEREZ</v></c>"), "PEREZ"},
        {"formula giving a text", "xlsx", "1", 7, C::crudo("<c r=\"REF\" t=\"str\"><f>A1</f><v>PEREZ</v></c>"), "PEREZ"},
        {"inline rich text without its phonetic guide", "xlsx", "1", 7,
         C::crudo("<c r=\"REF\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>PE</t></r><r><t xml:space=\"preserve\">REZ JUAN</t></r>"
                  "<rPh sb=\"0\" eb=\"1\"><t>X</t></rPh></is></c>"),
         "PEREZ JUAN"},
        {"rich text, marked blanks, a note that is not text", "ods", "1", 7,
         C::crudo("<table:table-cell office:value-type=\"string\"><office:annotation><text:p>NOTA</text:p></office:annotation>"
                  "<text:p>PE<text:span>REZ</text:span><text:s text:c=\"2\"/>JUAN</text:p></table:table-cell>"),
         "PEREZ  JUAN"},
        {"date cell", "", "3", 7, C::fecha(QDate(2021, 1, 5)), "05012021"},
        {"date cell of a 1904 workbook", "xlsx", "3", 7, C::fecha(QDate(2021, 1, 5)), "05012021", true},
        {"serial of the 1900 base", "xlsx", "3", 7, C::crudo("<c r=\"REF\" s=\"2\"><v>44201</v></c>"), "05012021"},
        {"serial of the 1904 base", "xlsx", "3", 7, C::crudo("<c r=\"REF\" s=\"2\"><v>42739</v></c>"), "05012021", true},
        {"date in a format of the workbook's own", "xlsx", "3", 7, C::crudo("<c r=\"REF\" s=\"3\"><v>59</v></c>"), "28021900"},
        {"date and time", "ods", "3", 7,
         C::crudo(ods.arg("office:value-type=\"date\" office:date-value=\"2020-03-25T10:30:00\"", "25/03/2020")), "25032020"},
        {"a date typed as its digits", "", "3", 7, C::num(5012021), "05012021"},
        {"no end date", "", "3", 9, C::num(0), "00000000"},
    };
    for (const Caso& c : casos) {
        for (const char* extension : {"xlsx", "ods"}) {
            // An empty formato runs the case in both formats; otherwise only in its own.
            if (*c.formato && QLatin1String(c.formato) != QLatin1String(extension)) continue;
            SCOPED_TRACE(std::string(c.que) + " in ." + extension);
            const QString ruta = libro(extension, c.tipo, c.campo, c.celda, c.base1904);
            EXPECT_EQ(leo(ruta, c.tipo, {c.campo}), QStringList{"2: " + c.campoLeido});
        }
    }
}

// Repeated empty rows and cells, as a suite writes a million of them after the data, are no
// records; a repeated row that holds something is that many records, at their own rows.
TEST_F(FuentePlanillaTest, RepeatedOdsRowsAreRecordsAndRepeatedEmptiesAreNot) {
    // Field 7 holds PEREZ and every other cell is blank.
    FilaPrueba fila(disenio("1").size());
    fila[6] = C::de("PEREZ");
    // Two repeated empty rows right after the header: rows 2 and 3, which give no records.
    const QString vacias = FilaOds({}, "table:number-rows-repeated=\"2\"");
    const QString ruta = dir.filePath("repetidas.ods");
    EscriboOdsCrudo(ruta, "<table:table table:name=\"H\">" + FilaOds(EncabezadoPrueba(disenio("1"))) + vacias +
                              FilaOds(fila, "table:number-rows-repeated=\"3\"") + FilaOds({C::de("X")}) +
                              FilaOds({}, "table:number-rows-repeated=\"1048000\"") + "</table:table>");
    // Rows 4 to 6 are the three repeats of the PEREZ row. Row 7 has only X in field 1, so its
    // field 7 is empty. The final 1048000 empty rows give nothing.
    EXPECT_EQ(leo(ruta, "1", {7}), (QStringList{"4: PEREZ", "5: PEREZ", "6: PEREZ", "7: "}));
}

TEST_F(FuentePlanillaTest, SerialDaysOfBothBases) {
    struct Caso {
        double serie;
        bool base1904;
        QDate dia;
    } const casos[] = {
        {1, false, QDate(1900, 1, 1)},      {59, false, QDate(1900, 2, 28)}, {61, false, QDate(1900, 3, 1)},
        {44201.75, false, QDate(2021, 1, 5)}, {0, true, QDate(1904, 1, 1)},  {42739, true, QDate(2021, 1, 5)},
    };
    // Serial 1 is 01/01/1900 and 61 is 01/03/1900, so the 1900 base counts one day the calendar
    // lacks. A fraction of a day (44201.75) keeps its date. The 1904 base starts at 0 on
    // 01/01/1904.
    for (const Caso& c : casos) EXPECT_EQ(FechaDeSerie(c.serie, c.base1904), c.dia) << c.serie;
    EXPECT_FALSE(FechaDeSerie(60, false).isValid()) << "the 29/02/1900 that never was";
}

}  // namespace
