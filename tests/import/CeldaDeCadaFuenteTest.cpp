/*
 * Checks that a cell meaning the same is read alike from a CSV file, an xlsx workbook and an ods
 * workbook, and that sheet notes are kept apart from errors. The fixture builds one valid record
 * of the design for tipo from a base line, replaces the given cells, and writes it in the asked
 * format under a header of the design's descriptions. leido then imports the file and reads back
 * either the stored column or the row's messages. The directory, importing and the stored errors
 * come from ImportacionPrueba.
 */
#include <gtest/gtest.h>

#include "db/Database.h"
#include "import/ErroresReporte.h"
#include "reports/ListadoPorCodigo.h"
#include "support/ImportacionPrueba.h"
#include "support/LibroPrueba.h"
#include "support/QtPrinters.h"

namespace {

using C = CeldaPrueba;
using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

const QString kFormulaSinValor = QStringLiteral("LA CELDA TIENE UNA FORMULA SIN VALOR CALCULADO: ABRA Y GUARDE LA PLANILLA");

QString noEsFecha(const char* valor) {
    return QStringLiteral("EL VALOR \"%1\" NO ES UNA FECHA: DELE FORMATO DE FECHA O ESCRIBALA AAAA-MM-DD.").arg(valor);
}

// One cell of the row as each source holds it; no CSV text where a CSV file cannot say it.
struct Celda {
    int campo;
    // Null where the CSV file cannot express the cell; such a case then runs only in the
    // workbooks.
    const char* csv;
    C xlsx;
    C ods;
};

// The same cell typed alike in both workbooks.
Celda igual(int campo, const char* csv, const C& celda) { return {campo, csv, celda, celda}; }
Celda texto(int campo, const char* t) { return igual(campo, t, C::de(t)); }

struct CeldaDeCadaFuenteTest : ImportacionPrueba {
    QVector<FilaDisenio> disenio(const QString& tipo) { return LeoDisenio(base(), tipo); }

    // Tipo 2 starts from a unit holder line, 3 from a foundation line, anything else from a holder
    // line.
    static QString lineaBase(const QString& tipo) {
        if (tipo == "2") return LineaPrueba::cuotapartista(11).texto();
        if (tipo == "3") return LineaPrueba::fundacion(21).texto();
        return L(11).texto();
    }

    // A CSV file with the decimal point (",": a workbook's own numbers carry no other mark), the
    // valid line's cells written as a suite writes them, with `celdas` in their place.
    QString csvCon(const QString& tipo, const QVector<Celda>& celdas) {
        const QVector<FilaDisenio> d = disenio(tipo);
        const FilaPrueba fila = FilaDeLinea(d, lineaBase(tipo));
        QStringList textos;
        // Each cell of the valid row is written as CSV text the way a spreadsheet would write it.
        for (const C& c : fila) textos << textoCsv(c);
        // Field numbers start at 1, so field 20 replaces index 19.
        for (const Celda& c : celdas) textos[c.campo - 1] = QString::fromUtf8(c.csv);
        QStringList encabezado;
        // The header is the design's descriptions, trimmed and quoted where needed.
        for (const FilaDisenio& f : d) encabezado << citado(f.descripcion.trimmed());
        for (QString& t : textos) t = citado(t);
        const QString ruta = dir.filePath("celdas.csv");
        // The header line, then the single record, encoded as UTF-8.
        EscriboArchivo(ruta, Codifico({encabezado.join(','), textos.join(',')}, Codigo::Utf8));
        return ruta;
    }

    QString libroCon(const QString& extension, const QString& tipo, const QVector<Celda>& celdas) {
        const QVector<FilaDisenio> d = disenio(tipo);
        FilaPrueba fila = FilaDeLinea(d, lineaBase(tipo));
        // Each workbook gets its own form of the cell.
        for (const Celda& c : celdas) fila[c.campo - 1] = extension == "ods" ? c.ods : c.xlsx;
        const QString ruta = dir.filePath("celdas." + extension);
        EscriboLibro(ruta, {HojaPrueba::de("Hoja1", {EncabezadoPrueba(d), fila})});
        return ruta;
    }

    static QString citado(const QString& t) {
        // Quoted only when the text holds a comma or a quote, each quote doubled: a"b becomes
        // "a""b".
        if (!t.contains(',') && !t.contains('"')) return t;
        return '"' + QString(t).replace("\"", "\"\"") + '"';
    }

    static QString textoCsv(const C& c) {
        switch (c.tipo) {
        case C::Tipo::Numero:
            // Written with no decimals.
            return QString::number(c.numero, 'f', 0);
        case C::Tipo::Porcentaje:
            // 0.25 becomes 25%.
            return QString::number(c.numero * 100, 'g', 15) + '%';  // "0%" proves no decimal mark
        case C::Tipo::Vacia:
            return {};
        default:
            return c.texto;  // a text, a date as AAAA-MM-DD
        }
    }

    // The messages of the record's row (2), or the stored value.
    QString leido(const QString& tipo, const QString& ruta, const char* tabla, const char* columna) {
        const ResultadoImportacion r = importo(tipo, ruta);
        // Several stored rows are joined with |.
        if (r.estado == Estado::Importado) return valores(columna, tabla).join('|');
        QStringList mensajes;
        // The line-0 notes saying which sheet or file was read are left out, so only the row's own
        // messages remain.
        for (const FilaError& e : errores())
            if (e.linea != 0 || (!e.detalle.startsWith("SE LEYO") && !e.detalle.startsWith("EL ARCHIVO SE LEYO")))
                mensajes << e.detalle;
        // Braces mark a list of messages, so it cannot be mistaken for a stored value.
        return '{' + mensajes.join('|') + '}';
    }
};

// A cell that means the same gives the same stored value, or the same message, in a CSV file
// and in either workbook.
TEST_F(CeldaDeCadaFuenteTest, ACellMeaningTheSameReadsTheSameInEverySource) {
    const QString ods = "<table:table-cell %1>%2</table:table-cell>";
    const QString cienOds = ods.arg("table:formula=\"of:=5*20\" office:value-type=\"float\" office:value=\"100\"", "<text:p>100</text:p>");
    // One formula carries no value type and no content; the other a float type but no
    // office:value.
    const QString formulaSola = ods.arg("table:formula=\"of:=5*20\"", "");
    const QString formulaSinValor = ods.arg("table:formula=\"of:=5*20\" office:value-type=\"float\"", "");
    // An xlsx formula whose cached value is empty.
    const C sinValorXlsx = C::crudo("<c r=\"REF\"><f>5*20</f><v></v></c>");
    struct Caso {
        const char* que;
        const char* tipo;
        QVector<Celda> celdas;
        const char* tabla;
        const char* columna;
        QString esperado;  // the stored value, or the row's messages in braces
    } const casos[] = {
        {"a formula with its value", "1", {{20, "100", C::crudo("<c r=\"REF\"><f>5*20</f><v>100</v></c>"), C::crudo(cienOds)}},
         "Titulares", "ValorNominal", "100"},
        {"nominal value: a formula without its value", "1", {{20, nullptr, sinValorXlsx, C::crudo(formulaSola)}},
         "Titulares", "ValorNominal", '{' + kFormulaSinValor + '}'},
        {"valuation: a formula without its value", "1", {{21, nullptr, sinValorXlsx, C::crudo(formulaSinValor)}},
         "Titulares", "Valuacion", '{' + kFormulaSinValor + '}'},
        {"a unit holder's valuation: a formula without its value", "2",
         {{17, nullptr, C::crudo("<c r=\"REF\"><f>5*20</f></c>"), C::crudo(formulaSinValor)}}, "FonInvTitulares",
         "ValorNominal", '{' + kFormulaSinValor + '}'},
        {"a name: a formula without its value", "1",
         {{7, nullptr, C::crudo("<c r=\"REF\" t=\"str\"><f>A1</f></c>"), C::crudo(ods.arg("table:formula=\"of:=[.A1]\"", ""))}},
         "Titulares", "ApellidoyNombre", '{' + kFormulaSinValor + '}'},
        {"a quantity: a formula without its value", "2", {{16, nullptr, sinValorXlsx, C::crudo(formulaSinValor)}},
         "FonInvTitulares", "CuotaParte", '{' + kFormulaSinValor + '}'},
        {"a text date either way, no other date to tell", "3", {texto(7, "3/1/2020")}, "Fundaciones", "FechaInicio",
         "{LA FECHA \"3/1/2020\" PUEDE SER DIA/MES O MES/DIA: ESCRIBALA AAAA-MM-DD.}"},
        {"a text date read as another proves: month first", "3", {texto(7, "3/1/2020"), texto(9, "3/13/2022")}, "Fundaciones",
         "CAST(FechaInicio AS INTEGER) || ' ' || CAST(FechaCese AS INTEGER)", "1032020 13032022"},
        {"a text date read as another proves: day first", "3", {texto(7, "1/3/2020"), texto(9, "13/3/2022")}, "Fundaciones",
         "CAST(FechaInicio AS INTEGER) || ' ' || CAST(FechaCese AS INTEGER)", "1032020 13032022"},
        {"a date as its DDMMAAAA digits", "3", {igual(7, "1032020", C::num(1032020))}, "Fundaciones",
         "CAST(FechaInicio AS INTEGER)", "1032020"},
        {"a serial day the sheet did not format as a date", "3", {igual(7, "44201", C::num(44201))}, "Fundaciones",
         "FechaInicio", '{' + noEsFecha("44201") + '}'},
        {"a serial day with its time", "3", {igual(7, "44201.5", C::num(44201.5))}, "Fundaciones", "FechaInicio",
         '{' + noEsFecha("44201.5") + '}'},
        {"an empty quantity of units is 0", "2", {igual(16, "", C{})}, "FonInvTitulares", "CuotaParte",
         "{CANTIDAD DE CUOTAS PARTE: EL VALOR ES ERRONEO.}"},
        {"a quantity of units of 0, refused by its rule as the empty one", "2", {igual(16, "0", C::num(0))}, "FonInvTitulares",
         "CuotaParte", "{CANTIDAD DE CUOTAS PARTE: EL VALOR ES ERRONEO.}"},
        {"an empty valuation is 0", "2", {igual(17, "", C{})}, "FonInvTitulares", "ValorNominal", "0"},
        {"an empty nominal value is 0", "1", {igual(20, "", C{})}, "Titulares", "ValorNominal", "0"},
        {"thousands and decimal marks a text proves", "1", {texto(21, "$ 1.500,00")}, "Titulares", "Valuacion", "1500"},
        {"a text that could be either, read with the point", "1", {texto(21, "1.500")}, "Titulares", "Valuacion",
         "{EL VALOR \"1.500\" TIENE MAS DECIMALES QUE LOS 0 DEL CAMPO (LEIDO CON PUNTO DECIMAL).}"},
    };
    for (const Caso& c : casos) {
        // Cases with no CSV text run only in the workbooks.
        if (c.celdas.first().csv) {
            SCOPED_TRACE(std::string(c.que) + " in .csv");
            EXPECT_EQ(leido(c.tipo, csvCon(c.tipo, c.celdas), c.tabla, c.columna), c.esperado);
        }
        for (const char* extension : {"xlsx", "ods"}) {
            SCOPED_TRACE(std::string(c.que) + " in ." + extension);
            EXPECT_EQ(leido(c.tipo, libroCon(extension, c.tipo, c.celdas), c.tabla, c.columna), c.esperado);
        }
    }
}

// Hidden rows are imported; they and the merged areas among the records are said once atop the
// listing, after the sheet read, and are no errors. A merged area's value is its top-left cell's:
// the street merged into the name is blank.
TEST_F(CeldaDeCadaFuenteTest, HiddenRowsAndMergedAreasAreNotedOnceAndAreNoErrors) {
    const QVector<FilaDisenio> d = disenio("1");
    // Rows keyed by their sheet row number: the header on row 2, records on rows 3 to 6.
    HojaPrueba h{"Datos", {{2, EncabezadoPrueba(d)},
                           {3, FilaDeLinea(d, L(11).texto())},
                           {4, FilaDeLinea(d, L(12).con(1, "X").texto())},
                           {5, FilaDeLinea(d, L(13).texto())},
                           {6, FilaDeLinea(d, L(14).texto())}}};
    // Row 1, above the header, holds two empty cells, merged as A1:B1.
    h.filas.prepend({1, {C{}, C{}}});
    h.ocultas = {4, 6};
    h.combinadas = {"A1:B1", "G5:H5"};  // above the header, among no records; among the records
    for (const char* nombre : {"ocultas.xlsx", "ocultas.ods"}) {
        SCOPED_TRACE(nombre);
        const QString ruta = dir.filePath(nombre);
        EscriboLibro(ruta, {h});
        const ResultadoImportacion r = importo("1", ruta);
        EXPECT_EQ(r.estado, Estado::ConErrores);
        EXPECT_EQ(r.errores, 2);
        EXPECT_EQ(errores(), (QVector<FilaError>{
                                 {0, "SE LEYO LA HOJA \"DATOS\" DE LA PLANILLA."},
                                 {0, "LA HOJA TIENE FILAS OCULTAS (4, 6): SE IMPORTARON, REVISELAS."},
                                 {0, "LA HOJA TIENE CELDAS COMBINADAS (G5:H5): SE LEYO SOLO LA PRIMERA CELDA DE CADA UNA."},
                                 {4, "EL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'"},
                                 {5, "EL CAMPO CALLE DEL DOMICILIO NO PUEDE ESTAR EN BLANCO"}}));
    }
}

// The count of a listing, in the run's result and at the listing's foot, is of its errors only.
TEST_F(CeldaDeCadaFuenteTest, TheErrorCountLeavesTheNotesOut) {
    const ResultadoImportacion r = importo("1", csv("1", {L(2).con(1, "X").texto(), L(3).con(1, "Y").texto(), L(4).con(1, "Z").texto()}));
    EXPECT_EQ(r.estado, Estado::ConErrores);
    // The first entry is the note on the separator.
    EXPECT_EQ(errores().size(), 4) << "the separator's note atop three errors";
    EXPECT_EQ(r.errores, 3);
    PreparoErroresImportacion(ctx);
    db::Database reportes = db::Database::open(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt);
    // Error 0 marks the note and 1 each error, so the listing's foot counts three.
    EXPECT_EQ(reportes.scalar("SELECT group_concat(CAST(Error AS INTEGER), ' ') FROM tblErrores").toString(), "0 1 1 1");
}

}  // namespace
