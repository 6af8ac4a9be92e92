/*
 * Tests the report engine reports::Listado end to end. Each fixture test writes a template with
 * {{...}} sections and a data file with a two-row Filas table, fills header values through formula
 * slots, and calls imprimo() to render to a PDF or to the printer a RecordingPrinter installs.
 * Results are read from the PDF's extracted text or the printer's job text; failures come back as
 * imprimo()'s number together with ultimoNumeroError() and ultimoTextoError(). Free-standing tests
 * cover LimpioFormulas, which empties formula slots and the selection formula, and LeoFormula,
 * which splits a "Name = 'value'" formula.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "db/Database.h"
#include "reports/Impresora.h"
#include "reports/Listado.h"
#include "reports/Plantilla.h"
#include "support/Pdf.h"
#include "support/RecordingPrinter.h"

namespace {

using reports::Destino;
using reports::Listado;

// {{#Filas}} repeats per row and {{^Filas}} shows only with none; Filas_total and Filas_cantidad
// give sums and count. The suffixes pick formats the tests check: 1234567 as _num prints
// 1.234.567, 31122024 as _fecha prints 31/12/2024, 12.5 + 0.25 as _dec prints 12,75. The {{!
// formula}} line gives Titulo a default that slot 2 can override.
const char* kPlantilla = R"({{! formula Titulo = 'Listado de prueba' }}
<html><head><title>Encabezado {{CuitInformante}} / {{PeriodoInformado}}</title></head><body>
<h1>{{Titulo}}</h1>
<table><thead><tr><th>Nombre</th><th>Valuación</th><th>Vence</th></tr></thead>
{{#Filas}}<tr><td>{{ApellidoyNombre}}</td><td>{{Valuacion_num}}</td><td>{{FechaVto_fecha}}</td></tr>{{/Filas}}
{{^Filas}}<tr><td>Sin filas</td></tr>{{/Filas}}
</table>
{{#Filas_total}}<p>Total valuación: {{Valuacion_num}} porcentaje {{Porcentaje_dec}}</p>{{/Filas_total}}
<p>Cantidad: {{Filas_cantidad}}</p>
</body></html>
)";

class Motor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        escriboPlantilla(kPlantilla);
        db::Database base = db::Database::create(datos(), std::nullopt);
        base.execute(QStringLiteral(
            "CREATE TABLE Filas (ApellidoyNombre TEXT(200), Valuacion DOUBLE, Porcentaje DOUBLE, FechaVto DOUBLE)"));
        // The second row's NULL FechaVto shows that an empty date still renders its row.
        base.run(QStringLiteral("INSERT INTO Filas VALUES ('PEREZ JUAN', 1234567, 12.5, 31122024)"));
        base.run(QStringLiteral("INSERT INTO Filas VALUES ('GOMEZ & HIJOS S.A.', 1000, 0.25, NULL)"));
        listado.setPlantilla(plantilla());
        listado.setArchivoDatos(0, datos());
        // Slots 0 and 1 fill the header's CuitInformante and PeriodoInformado.
        listado.setFormula(0, QStringLiteral("CuitInformante = '30-50001091-2'"));
        listado.setFormula(1, QStringLiteral("PeriodoInformado = '2024'"));
    }

    void escriboPlantilla(const char* texto) {
        QFile f(plantilla());
        // Truncate lets a test rewrite the fixture's template in place; the file is flushed when f
        // goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    QString plantilla() const { return dir.filePath(QStringLiteral("prueba.rpt")); }
    QString datos() const { return dir.filePath(QStringLiteral("tmp7316.mdb")); }
    QString pdf() const { return dir.filePath(QStringLiteral("salida.pdf")); }

    // Declared before listado so the folder outlives the engine that holds paths into it.
    QTemporaryDir dir;
    Listado listado;
};

TEST_F(Motor, RendersFormulasRowsAndTotalsIntoAPdf) {
    listado.setDestino(Destino::Pdf);
    listado.setArchivoPdf(pdf());
    ASSERT_EQ(listado.imprimo(), 0) << listado.ultimoTextoError().toStdString();
    const QString texto = TextoPdf(pdf());
    // The total 1.235.567 is 1234567 + 1000; 12,75 is 12.5 + 0.25 with a decimal comma.
    for (const char* esperado : {"Listado de prueba", "PEREZ JUAN", "1.234.567", "31/12/2024", "GOMEZ & HIJOS S.A.",
                                 "Total valuación: 1.235.567 porcentaje 12,75", "Cantidad: 2",
                                 "Encabezado 30-50001091-2 / 2024", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// A table whose columns have widths: its rows are laid out page by page by the report.
TEST_F(Motor, RowsOfATableWithColumnWidthsKeepEveryWordOfTheirCells) {
    escriboPlantilla(R"(<html><head><title>Encabezado</title></head><body>
<table width="100%" border="1" style="border-collapse: collapse"><thead><tr><th width="20%">Nombre</th>
<th width="15%">Valuación</th><th width="65%">Vence</th></tr></thead>
{{#Filas}}<tr><td>{{ApellidoyNombre}}</td><td class="n">{{Valuacion_num}}</td><td>{{FechaVto_fecha}}</td></tr>{{/Filas}}
{{#Filas_total}}<tr><td>Total</td><td>{{Valuacion_num}}</td><td></td></tr>{{/Filas_total}}
</table><p>Cantidad: {{Filas_cantidad}}</p></body></html>)");
    const QString largo = QStringLiteral("COMPAÑIA ARGENTINA DE INVERSIONES Y MANDATOS DEL LITORAL D'ANGELO <Y> ASOCIADOS");
    db::Database base = db::Database::open(datos(), std::nullopt);
    // A third row: value 5 makes the total 1.235.572, and 1012025 prints as 01/01/2025.
    base.run(QStringLiteral("INSERT INTO Filas VALUES (?1, 5, 0, 1012025)"), {largo});
    RecordingPrinter impresora;
    listado.setDestino(Destino::Impresora);
    ASSERT_EQ(listado.imprimo(), 0) << listado.ultimoTextoError().toStdString();
    // The printer's text puts a tab between cells, so the whole name sits in one cell.
    EXPECT_TRUE(impresora.trabajos.first().texto.contains(largo + QStringLiteral("\t5\t01/01/2025")));
    listado.setDestino(Destino::Pdf);
    listado.setArchivoPdf(pdf());
    ASSERT_EQ(listado.imprimo(), 0);
    const QString texto = TextoPdf(pdf());
    // The long name wraps inside its column: every word is there, in order, on a line of its own cell.
    qsizetype desde = 0;
    for (const QString& palabra : largo.split(u' ')) {
        // Searching from the previous hit requires each word after the one before, whatever line
        // it wrapped to.
        desde = texto.indexOf(palabra, desde);
        EXPECT_GE(desde, 0) << palabra.toStdString() << "\n" << texto.toStdString();
    }
    for (const char* esperado : {"GOMEZ & HIJOS S.A.", "1.234.567", "31/12/2024", "Total", "1.235.572", "Cantidad: 3"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Motor, AValueWithApostrophesIsShownWhole) {
    // The value runs from the first to the last quote, so inner apostrophes are kept, as
    // LeoFormula's O'Higgins case also shows.
    listado.setFormula(2, QStringLiteral("Titulo = 'D'Angelo y O'Brien'"));
    listado.setDestino(Destino::Pdf);
    listado.setArchivoPdf(pdf());
    ASSERT_EQ(listado.imprimo(), 0);
    EXPECT_TRUE(TextoPdf(pdf()).contains(QStringLiteral("D'Angelo y O'Brien")));
}

TEST_F(Motor, AnEmptyTableShowsNoDetailLines) {
    // The temporary Database is destroyed at the end of this statement, before imprimo opens the
    // file.
    db::Database(db::Database::open(datos(), std::nullopt)).run(QStringLiteral("DELETE FROM Filas"));
    RecordingPrinter impresora;
    listado.setDestino(Destino::Impresora);
    ASSERT_EQ(listado.imprimo(), 0);
    ASSERT_EQ(impresora.trabajos.size(), 1);
    EXPECT_TRUE(impresora.trabajos.first().texto.contains(QStringLiteral("Sin filas")));
    EXPECT_FALSE(impresora.trabajos.first().texto.contains(QStringLiteral("PEREZ")));
}

TEST_F(Motor, FailuresComeBackAsNumberAndText) {
    struct Caso {
        const char* nombre;
        std::function<void(Listado&)> preparo;
        int numero;
        const char* texto;
    };
    // The folder 'no' does not exist, so the PDF cannot be written there.
    const QString sinArchivo = dir.filePath(QStringLiteral("no/existe.pdf"));
    const std::vector<Caso> casos = {
        {"sin plantilla", [&](Listado& l) { l.setPlantilla(dir.filePath(QStringLiteral("falta.rpt"))); },
         reports::kSinPlantilla, "falta.rpt"},
        {"sin datos", [&](Listado& l) { l.setArchivoDatos(0, dir.filePath(QStringLiteral("falta.mdb"))); },
         reports::kSinDatos, "falta.mdb"},
        {"sin impresora", [](Listado& l) { l.setDestino(Destino::Impresora); }, reports::kSinImpresora,
         "No hay ninguna impresora instalada."},
        {"sin ventana", [](Listado& l) { l.setDestino(Destino::Vista); }, reports::kSinVentana, "ventana"},
        {"fórmula mal escrita", [](Listado& l) { l.setFormula(3, QStringLiteral("Titulo es nada")); },
         reports::kFormulaInvalida, "Titulo es nada"},
        {"pdf en carpeta inexistente", [&](Listado& l) { l.setDestino(Destino::Pdf); l.setArchivoPdf(sinArchivo); },
         reports::kErrorArchivo, "existe.pdf"},
    };
    // A fresh Listado per case, starting from a valid PDF setup, so each case breaks only one
    // thing and no earlier change carries over.
    for (const Caso& c : casos) {
        Listado l;
        l.setPlantilla(plantilla());
        l.setArchivoDatos(0, datos());
        l.setDestino(Destino::Pdf);
        l.setArchivoPdf(pdf());
        c.preparo(l);
        EXPECT_EQ(l.imprimo(), c.numero) << c.nombre;
        EXPECT_EQ(l.ultimoNumeroError(), c.numero) << c.nombre;
        EXPECT_TRUE(l.ultimoTextoError().contains(QString::fromUtf8(c.texto))) << c.nombre << ": "
                                                                                 << l.ultimoTextoError().toStdString();
    }
    // The failed case must not have created the file.
    EXPECT_FALSE(QFile::exists(sinArchivo));
}

TEST_F(Motor, AnEncryptedDataFileOpensWithThePassword) {
    const QString cifrado = dir.filePath(QStringLiteral("cifrado.mdb"));
    {
        db::Database base = db::Database::create(cifrado, QStringLiteral("clave"));
        base.execute(QStringLiteral("CREATE TABLE Filas (ApellidoyNombre TEXT(200))"));
        base.run(QStringLiteral("INSERT INTO Filas VALUES ('CIFRADO SA')"));
    }
    RecordingPrinter impresora;
    listado.setArchivoDatos(0, cifrado);
    // The password goes in the connection text; without it the encrypted file would not open.
    listado.setConexion(QStringLiteral(";PWD=clave"));
    listado.setDestino(Destino::Impresora);
    ASSERT_EQ(listado.imprimo(), 0) << listado.ultimoTextoError().toStdString();
    EXPECT_TRUE(impresora.trabajos.first().texto.contains(QStringLiteral("CIFRADO SA")));
}

TEST(LimpioFormulas, EmptiesTheSlotsUpToNAndTheSelection) {
    Listado l;
    for (int i = 0; i < Listado::kFormulas; ++i) l.setFormula(i, QStringLiteral("F%1 = 'x'").arg(i));
    l.setFormulaSeleccion(QStringLiteral("{a} = 1"));
    // n = 1 empties slots 0 and 1 inclusive and the selection, leaving slot 2.
    reports::LimpioFormulas(l, 1);
    EXPECT_TRUE(l.formula(0).isEmpty());
    EXPECT_TRUE(l.formula(1).isEmpty());
    EXPECT_EQ(l.formula(2), QStringLiteral("F2 = 'x'"));
    EXPECT_TRUE(l.formulaSeleccion().isEmpty());
    // An n past kFormulas clears every slot.
    reports::LimpioFormulas(l, 20);
    for (int i = 0; i < Listado::kFormulas; ++i) EXPECT_TRUE(l.formula(i).isEmpty()) << i;
}

TEST(LeoFormula, ReadsNameAndValue) {
    struct Caso {
        QString texto;
        bool valida;
        QString nombre, valor;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("CuitInformante = '30-50001091-2'"), true, QStringLiteral("CuitInformante"),
         QStringLiteral("30-50001091-2")},
        {QStringLiteral("cTitulo = 'Fundaciones y Asociaciones civiles.'"), true, QStringLiteral("cTitulo"),
         QStringLiteral("Fundaciones y Asociaciones civiles.")},
        {QStringLiteral("Nombre = 'O'Higgins'"), true, QStringLiteral("Nombre"), QStringLiteral("O'Higgins")},
        {QStringLiteral("Vacio = ''"), true, QStringLiteral("Vacio"), QString()},
        {QStringLiteral("Nombre = sin comillas"), false, {}, {}},
        {QStringLiteral("= 'x'"), false, {}, {}},
    };
    for (const Caso& c : casos) {
        const auto f = reports::LeoFormula(c.texto);
        ASSERT_EQ(f.has_value(), c.valida) << c.texto.toStdString();
        if (!f) continue;
        EXPECT_EQ(f->first, c.nombre);
        EXPECT_EQ(f->second, c.valor);
    }
}

}  // namespace
