/*
 * Checks the system tables screen and the functions behind it: listing the reference tables,
 * reading one into columns and rows, exporting it as a text file, turning rows into print lines,
 * paging them and printing through the window. The free tests use a database made on the spot. The
 * fixtures open the program's folder and its delivered reference database, and the window tests
 * drive frmTablas through its named widgets. Exported files are checked byte by byte, and printed
 * jobs through a recording printer and the words and fonts of its PDF.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "reports/TablasSistema.h"
#include "reports/ui/frmTablas.h"
#include "shell/ui/DialogosGuardar.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/RecordingPrinter.h"
#include "support/ProgramaAbierto.h"

namespace {

using namespace reports;

// Gives an empty array when the file cannot be opened, so a missing export fails the later
// comparison.
QByteArray leo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ListoTablas, LeavesOutPositionsAndPeriodAndNonReferenceTables) {
    QTemporaryDir dir;
    db::Database base = db::Database::create(dir.filePath(QStringLiteral("ref.mdb")), std::nullopt);
    for (const char* t : {"TblCaracter", "TblPeriodo", "tblPosiciones", "DisenioImportacion", "TBLProv", "TblPosicionesX"})
        base.execute(QStringLiteral("CREATE TABLE %1 (Codigo DOUBLE)").arg(QLatin1String(t)));
    // Only names with the Tbl prefix, in any case, are listed, and without it; Periodo and
    // Posiciones are left out but PosicionesX is not. The expected order follows the order the
    // tables were created in here, not the alphabet.
    EXPECT_EQ(ListoTablas(base), (QStringList{QStringLiteral("Caracter"), QStringLiteral("Prov"), QStringLiteral("PosicionesX")}));
}

TEST(LineasDeFila, GathersPiecesInLinesOfAtMost200) {
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Ltra")};
    // Each piece is the upper-case title, a colon and blank, the trimmed upper-case value and five
    // blanks: CÓDIGO: is 8 characters, and with 01 and 5 blanks it comes to 15.
    EXPECT_EQ(LineasDeFila(titulos, {QStringLiteral(" 01 "), QStringLiteral("Buenos Aires"), QStringLiteral("b")}),
              QStringList{QStringLiteral("CÓDIGO: 01     DESCRIPCIÓN: BUENOS AIRES     LTRA: B     ")});
    // Hidden, empty and row-number columns are left out.
    EXPECT_EQ(LineasDeFila({QStringLiteral("Código"), QStringLiteral("Rengl."), QString()},
                           {QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("x")}),
              QStringList{QStringLiteral("CÓDIGO: 1     ")});
    // 14 + 188 passes 200; 188 + 12 is exactly 200 and stays together.
    const QString largo(170, 'A');
    const QStringList lineas = LineasDeFila(titulos, {QStringLiteral("1"), largo, QStringLiteral("Z")});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas.at(0), QStringLiteral("CÓDIGO: 1     "));
    EXPECT_EQ(lineas.at(1), QStringLiteral("DESCRIPCIÓN: ") + largo + QStringLiteral("     LTRA: Z     "));
    EXPECT_EQ(lineas.at(1).size(), 200);
    // A single piece longer than a line is never split.
    const QStringList solo = LineasDeFila(titulos, {QStringLiteral("1"), QString(250, 'B'), QString()});
    // The empty third value still gives its own piece, so the lines are CÓDIGO, the 268-character
    // description and LTRA.
    EXPECT_EQ(solo.size(), 3);
    EXPECT_EQ(solo.at(1).size(), 13 + 250 + 5);
}

TEST(PaginoTabla, SixtyOneLinesAPageAndTheHeadingOnEach) {
    QStringList detalles;
    for (int i = 1; i <= 62; ++i) detalles << QStringLiteral("LINEA %1").arg(i);
    const QList<PaginaTabla> paginas = PaginoTabla(detalles, QStringLiteral("Prov"), QDate(2025, 3, 7));
    ASSERT_EQ(paginas.size(), 2);
    // 62 lines make one full page of 61 and a second page holding only the last line.
    EXPECT_EQ(paginas.at(0).lineas.size(), 61);
    EXPECT_EQ(paginas.at(0).derecha1, QStringLiteral("Página: 1"));
    EXPECT_EQ(paginas.at(1).derecha1, QStringLiteral("Página: 2"));
    // Every detail line is set ten positions in, and every page repeats the heading with its own
    // page number.
    EXPECT_EQ(paginas.at(1).lineas, QStringList{QStringLiteral("          LINEA 62")});
    EXPECT_EQ(paginas.at(1).izquierda1, QStringLiteral("          VESK KOL R.G.7316 - "));
    EXPECT_EQ(paginas.at(1).izquierda2, QStringLiteral("          Tablas del Sistema (PROV)"));
    // The date is written as day, month and four-digit year, separated by slashes.
    EXPECT_EQ(paginas.at(1).derecha2, QStringLiteral("07/03/2025"));
}

struct TablasTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    db::Database referencia;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        referencia = AbroBase(ctx, ctx.rutaReferencia());
    }
    // The folder dialog hook is cleared after each test so an answer set by one test does not
    // reach the next.
    void TearDown() override { setDialogoCarpetaHook(nullptr); }

    DatosTabla datos(const char* nombre) {
        const auto vista = VistaDeTabla(referencia, QLatin1String(nombre));
        EXPECT_TRUE(vista.has_value()) << nombre;
        // A missing view records a failure and yields an empty table, so the test goes on to
        // report its own mismatches.
        return vista ? LeoTabla(referencia, *vista) : DatosTabla{};
    }
};

TEST_F(TablasTest, TheDeliveredReferenceTablesAreListedAndKnown) {
    const QStringList nombres = ListoTablas(referencia);
    // The delivered reference database holds seven listable tables; Periodo, which has no view, is
    // never among them.
    EXPECT_EQ(nombres.size(), 7) << nombres.join(',').toStdString();
    for (const QString& n : nombres) {
        EXPECT_NE(n.toUpper(), QStringLiteral("PERIODO"));
        EXPECT_TRUE(VistaDeTabla(referencia, n).has_value()) << n.toStdString();
    }
    EXPECT_FALSE(VistaDeTabla(referencia, QStringLiteral("Periodo")).has_value());
}

TEST_F(TablasTest, ProvincesShowTwoDigitCodesAndUpperCaseNames) {
    const DatosTabla provincias = datos("Prov");
    EXPECT_EQ(provincias.columnas, (QStringList{QStringLiteral("Cdgo"), QStringLiteral("Deno"), QStringLiteral("Ltra")}));
    ASSERT_GE(provincias.filas.size(), 24);
    // Codes come as two digits with a leading zero and names in upper case.
    EXPECT_EQ(provincias.filas.at(0), (QStringList{QStringLiteral("00"), QStringLiteral("CAPITAL FEDERAL"), QStringLiteral("C")}));
    const DatosTabla documentos = datos("TipoDoc");
    EXPECT_EQ(documentos.filas.at(0), (QStringList{QStringLiteral("00"), QStringLiteral("C.I. POLICÍA FEDERAL")}));
}

TEST_F(TablasTest, ExportIsWindows1252WithCrLfAndNormalisedEntries) {
    QTemporaryDir destino;
    // ExportoTabla gives false when the file is written and true when it is not.
    ASSERT_FALSE(ExportoTabla(datos("Prov"), destino.path(), QStringLiteral("Prov")));
    const QByteArray provincias = leo(destino.filePath(QStringLiteral("Prov.txt")));
    EXPECT_TRUE(provincias.startsWith("CDGO;DENO;LTRA\r\n00;CAPITAL FEDERAL;C\r\n01;BUENOS AIRES;B\r\n"));
    // Equal counts mean every line ends in CR LF and none in a bare LF.
    EXPECT_EQ(provincias.count("\r\n"), provincias.count('\n'));
    ASSERT_FALSE(ExportoTabla(datos("TipoDoc"), destino.path(), QStringLiteral("TipoDoc")));
    // After the first entry, accented letters lose their accents.
    EXPECT_TRUE(leo(destino.filePath(QStringLiteral("TipoDoc.txt"))).startsWith("CDGO;DENO\r\n00;C.I. POLICIA FEDERAL\r\n"));
    // The first entry keeps its characters, in Windows-1252.
    DatosTabla propia{{QStringLiteral("Nombre"), QStringLiteral("Señas")}, {{QStringLiteral("ñandú"), QStringLiteral("o'ñ & b")}}};
    ASSERT_FALSE(ExportoTabla(propia, destino.path(), QStringLiteral("Propia")));
    // Ñ and Ú keep their Windows-1252 bytes in the first field; the header loses its ñ, and in the
    // second field the apostrophe and the ampersand become blanks.
    EXPECT_EQ(leo(destino.filePath(QStringLiteral("Propia.txt"))), QByteArray("NOMBRE;SENAS\r\n\xD1" "AND\xDA;O N   B\r\n"));
    // Nor does a first entry bring a byte the code page cannot print.
    DatosTabla ajena{{QStringLiteral("Nombre")}, {{QStringLiteral("ŁÓDŹ \U0001F600\n")}}};
    ASSERT_FALSE(ExportoTabla(ajena, destino.path(), QStringLiteral("Ajena")));
    // Letters outside the code page fall back to their plain letter, a character with none becomes
    // ?, and the trailing line break is dropped.
    EXPECT_EQ(leo(destino.filePath(QStringLiteral("Ajena.txt"))), QByteArray("NOMBRE\r\nL\xD3" "DZ ?\r\n"));
}

TEST_F(TablasTest, TheExportGoesToTheFolderExactlyAsChosen) {
    QTemporaryDir raiz;
    const QString carpeta = raiz.filePath(QStringLiteral("datos "));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_FALSE(ExportoTabla(datos("Prov"), carpeta, QStringLiteral("Prov")));
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/Prov.txt")));
    // The trailing blank in the folder name is kept rather than trimmed away.
    EXPECT_FALSE(QFile::exists(raiz.filePath(QStringLiteral("datos/Prov.txt"))));
}

TEST_F(TablasTest, AnEmptyTableExportsItsHeaderLineOnly) {
    QTemporaryDir destino;
    DatosTabla vacia{{QStringLiteral("Cdgo"), QStringLiteral("Deno")}, {}};
    ASSERT_FALSE(ExportoTabla(vacia, destino.path(), QStringLiteral("Vacia")));
    EXPECT_EQ(leo(destino.filePath(QStringLiteral("Vacia.txt"))), QByteArray("CDGO;DENO\r\n"));
    // A folder that does not exist makes the export fail.
    EXPECT_TRUE(ExportoTabla(vacia, destino.filePath(QStringLiteral("no/hay")), QStringLiteral("Vacia")));
}

TEST_F(TablasTest, ALongRowIsPrintedOnTwoLinesWithOneRowNumber) {
    VistaTabla vista = *VistaDeTabla(referencia, QStringLiteral("Prov"));
    DatosTabla filas = datos("Prov");
    filas.filas[1][1] = QString(170, 'X');
    GraboTmpListado(ctx.BaseDeclaraciones, vista, filas);
    db::Statement lineas = ctx.BaseDeclaraciones.prepare(QStringLiteral("SELECT Linea, Detalle FROM tmpListado ORDER BY Linea, rowid"));
    QStringList numeros, detalles;
    while (lineas.next()) {
        numeros << lineas.value(0).toString();
        detalles << lineas.value(1).toString();
    }
    ASSERT_EQ(numeros.size(), filas.filas.size() + 1);
    // Row numbers are three digits with leading zeros; the second row, its description now 170
    // characters, takes two lines that share the number 002.
    EXPECT_EQ(numeros.mid(0, 4), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(detalles.at(1), QStringLiteral("CÓDIGO: 01     "));
    EXPECT_TRUE(detalles.at(2).startsWith(QStringLiteral("DESCRIPCIÓN: XXX")));
    EXPECT_EQ(LeoTmpListado(ctx.BaseDeclaraciones), detalles);
    // Built again for every print.
    GraboTmpListado(ctx.BaseDeclaraciones, vista, datos("Prov"));
    // A second call replaces the lines instead of adding to them, so the count falls back to one
    // line per row.
    EXPECT_EQ(LeoTmpListado(ctx.BaseDeclaraciones).size(), filas.filas.size());
}

struct FrmTablasTest : TablasTest {
    std::unique_ptr<frmTablas> pantalla;

    void abro() {
        // Events are processed after showing the window so that whatever it does on opening is
        // done before the checks.
        pantalla = std::make_unique<frmTablas>(ctx);
        pantalla->show();
        QApplication::processEvents();
    }
    void pulso(const char* nombre) {
        // Buttons are found by object name, so renaming one in the window breaks these tests.
        QTest::mouseClick(pantalla->findChild<QPushButton*>(QLatin1String(nombre)), Qt::LeftButton);
        QApplication::processEvents();
    }
    QTableView* grilla() const { return pantalla->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QComboBox* lista() const { return pantalla->findChild<QComboBox*>(QStringLiteral("cmbTablas")); }
};

TEST_F(FrmTablasTest, ListsTheTablesAndShowsProvinces) {
    abro();
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastText().toStdString();
    ASSERT_EQ(lista()->count(), 7);
    EXPECT_EQ(lista()->findText(QStringLiteral("Periodo")), -1);
    EXPECT_EQ(pantalla->tablaMostrada(), lista()->itemText(0));
    lista()->setCurrentText(QStringLiteral("Prov"));
    const QAbstractItemModel* m = grilla()->model();
    // The grid titles Cdgo as Código while Ltra keeps its name.
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ltra"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("01"));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("BUENOS AIRES"));
    EXPECT_FALSE(grilla()->isColumnHidden(2));
    lista()->setCurrentText(QStringLiteral("TipoDoc"));
    // TipoDoc has two columns, so the third grid column is hidden.
    EXPECT_TRUE(grilla()->isColumnHidden(2));
    pantalla->muestroTabla(QStringLiteral("NoExiste"));
    // An unknown table name leaves the shown table as it was.
    EXPECT_EQ(pantalla->tablaMostrada(), QStringLiteral("TipoDoc"));
}

TEST_F(FrmTablasTest, PrintsThroughThePrinterWithHeadingAndPieces) {
    // While the recording printer exists, printing goes to it and each job's text, layout and PDF
    // are kept.
    RecordingPrinter impresora;
    abro();
    lista()->setCurrentText(QStringLiteral("Prov"));
    pulso("btnImprimir");
    ASSERT_EQ(impresora.trabajos.size(), 1);
    const QString texto = impresora.trabajos.first().texto;
    // The page number shares the first heading line, after its left-hand text.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("          VESK KOL R.G.7316 -  Página: 1\n          Tablas del Sistema (PROV)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\n          CÓDIGO: 01     DESCRIPCIÓN: BUENOS AIRES     LTRA: B     \n")));
    EXPECT_EQ(impresora.trabajos.first().disposicion.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La impresión finalizó correctamente."));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("INFORMACION"));
}

// Where the page puts things: the heading in bold at lines 2 and 3 with the page number and the
// date against the right edge, the rows from line 5, every piece ten positions in.
TEST_F(FrmTablasTest, ThePrintedPageKeepsItsLayout) {
    QTemporaryDir trabajos;
    RecordingPrinter impresora;
    impresora.carpetaPdf = trabajos.path();
    abro();
    lista()->setCurrentText(QStringLiteral("Prov"));
    pulso("btnImprimir");
    ASSERT_EQ(impresora.trabajos.size(), 1);
    const QList<PalabraPdf> palabras = PalabrasPdf(impresora.trabajos.first().pdf);
    const auto busco = [&](const QString& texto, int desde = 0) {
        for (int i = desde; i < palabras.size(); ++i)
            if (palabras.at(i).texto == texto) return palabras.at(i);
        ADD_FAILURE() << texto.toStdString();
        return PalabraPdf{};
    };
    const PalabraPdf vesk = busco(QStringLiteral("VESK"));
    const PalabraPdf pagina = busco(QStringLiteral("Página:"));
    const PalabraPdf tablas = busco(QStringLiteral("Tablas"));
    const PalabraPdf codigo = busco(QStringLiteral("CÓDIGO:"));
    const PalabraPdf descripcion = busco(QStringLiteral("DESCRIPCIÓN:"));
    // A4 is 595 points wide: the page number sits in the right half, the heading and rows at the left margin.
    EXPECT_GT(pagina.x, 595 * 0.6);
    EXPECT_NEAR(vesk.y, pagina.y, 1.0);
    EXPECT_NEAR(tablas.x, vesk.x, 1.0);
    EXPECT_GT(tablas.y, vesk.y);
    EXPECT_NEAR(codigo.x, vesk.x, 1.0);
    EXPECT_GT(codigo.y, tablas.y + 12);  // the rule's line lies between
    EXPECT_NEAR(descripcion.y, codigo.y, 1.0);
    EXPECT_GT(descripcion.x, codigo.x + 40);
    const QStringList fuentes = FuentesPdf(impresora.trabajos.first().pdf);
    // At least two fonts are used, one of them bold, as the heading is printed in bold.
    EXPECT_TRUE(fuentes.filter(QStringLiteral("Bold")).size() >= 1) << fuentes.join(' ').toStdString();
    EXPECT_TRUE(fuentes.size() >= 2) << fuentes.join(' ').toStdString();
}

TEST_F(FrmTablasTest, PrintingWithoutPrinterIsReported) {
    // With no recording printer alive there is no printer to use, and the click ends in a warning
    // box.
    abro();
    pulso("btnImprimir");
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ATENCION"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("20545 - No hay ninguna impresora instalada."));
}

TEST_F(FrmTablasTest, ExportGoesToTheChosenFolderAndACancelWritesNothing) {
    QTemporaryDir destino;
    QString respuesta;
    // The hook answers the folder dialog with whatever respuesta holds when it is called; an empty
    // answer acts as a cancel.
    setDialogoCarpetaHook([&](QWidget*, const QString& titulo, const QString&) {
        EXPECT_EQ(titulo, QStringLiteral("Indique destino..."));
        return respuesta;
    });
    abro();
    lista()->setCurrentText(QStringLiteral("Prov"));
    pulso("BtnExp");
    // The first click, answered with an empty folder, writes nothing and shows no box.
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.boxes.isEmpty());
    respuesta = destino.path();
    pulso("BtnExp");
    EXPECT_TRUE(leo(destino.filePath(QStringLiteral("Prov.txt"))).startsWith("CDGO;DENO;LTRA\r\n"));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("La exportación de la tabla Prov se ha realizado con éxito."));
    // A folder whose name ends in a blank is used as it is.
    respuesta = destino.filePath(QStringLiteral("datos "));
    ASSERT_TRUE(QDir().mkpath(respuesta));
    pulso("BtnExp");
    EXPECT_TRUE(QFile::exists(respuesta + QStringLiteral("/Prov.txt")));
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("datos/Prov.txt"))));
}

}  // namespace
