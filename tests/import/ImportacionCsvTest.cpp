/*
 * Checks that CSV files, whether typed by hand or saved by spreadsheets, import into the same rows
 * and give the same messages as the fixed-position files they mirror. Each test builds a file
 * through the ImportacionPrueba fixture (fija, csv, PlanillaCsv rows or files on disk) and runs
 * importo for an import kind. It then compares the state, the listing from errores() and the
 * stored rows from filas() or valores(). What the CSV reader concludes about separator, decimal
 * mark, date order and encoding appears as a line-0 note or message in the listing. Every refused
 * file must leave the table's rows as they were before.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/FuenteCsv.h"
#include "import/Importacion.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "shell/Seams.h"
#include "support/RelojImportacion.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/PlanillaCsv.h"
#include "support/ImportacionPrueba.h"
#include "support/ProgramaAbierto.h"
#include "support/QtPrinters.h"

namespace {

using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

// The same data as a fixed-position file and as the CSV file a spreadsheet saves.
struct ImportacionCsvTest : ImportacionPrueba {};

// Builds the refusal for an amount that has more decimals than the field allows under the decimal
// mark the file was read with; marca names that mark ("COMA" or "PUNTO"). For example, "10,000"
// read with a decimal comma has three decimals.
QString MensajeDecimales(const char* valor, const char* marca) {
    return QStringLiteral("EL VALOR \"%1\" TIENE MAS DECIMALES QUE LOS 0 DEL CAMPO (LEIDO CON %2 DECIMAL).")
        .arg(QLatin1String(valor), QLatin1String(marca));
}

// Builds the refusal for a date that is a valid day/month and also a valid month/day, such as
// "5/1/2021", when nothing in the file settles the order.
QString MensajeFechaAmbigua(const char* fecha) {
    return QStringLiteral("LA FECHA \"%1\" PUEDE SER DIA/MES O MES/DIA: ESCRIBALA AAAA-MM-DD.").arg(QLatin1String(fecha));
}

// Each kind's valid lines are imported once as fixed-position, and those rows become the
// reference; each CSV run, with ';' and then with ',', must leave identical rows.
TEST_F(ImportacionCsvTest, TheSameValidDataCommitIdenticalRows) {
    for (const DatosTipo& t : DatosValidos()) {
        SCOPED_TRACE(t.tipo);
        const ResultadoImportacion r = importo(t.tipo, fija(t.lineas));
        ASSERT_EQ(r.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        const QStringList comoFija = filas(t.tabla);
        ASSERT_EQ(comoFija.size(), t.lineas.size());
        for (const QChar separador : {QLatin1Char(';'), QLatin1Char(',')}) {
            SCOPED_TRACE(separador.toLatin1());
            const ResultadoImportacion c = importo(t.tipo, csv(t.tipo, t.lineas, separador));
            ASSERT_EQ(c.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
            // c.lineas counts the header row too, so three data lines report 4.
            EXPECT_EQ(c.lineas, t.lineas.size() + 1);
            EXPECT_EQ(filas(t.tabla), comoFija);
        }
    }
}

// The broken lines are imported first as fixed-position to collect the reference messages. The
// same lines as CSV must give those messages moved down one line for the header, plus the reader's
// note, and store nothing.
TEST_F(ImportacionCsvTest, TheSameBrokenDataGiveTheSameMessagesOneLineBelow) {
    const QStringList lineas{L(2).con(7, "").con(17, "").texto(), L(3).con(18, "X").con(19, "10001").texto(),
                             L(4).con(1, "Q").texto(),  L(5).texto(),
                             L(6).con(16, "01").texto(), L(5).texto()};
    ASSERT_EQ(importo("1", fija(lineas)).estado, Estado::ConErrores);
    QVector<FilaError> esperado = errores();
    ASSERT_GE(esperado.size(), 6);
    for (FilaError& e : esperado)
        if (e.linea > 0) ++e.linea;  // the header is line 1
    // csv() writes with ';', which the reader pairs with a decimal comma, and the note saying so
    // comes first.
    esperado.prepend({0, "EL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL."});  // atop the listing
    EXPECT_EQ(importo("1", csv("1", lineas)).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), esperado);
    EXPECT_TRUE(filas("Titulares").isEmpty());
}

// Two refusals that must leave the rows of an earlier import untouched: a cell longer than its
// field, and a header with a wrong column name.
TEST_F(ImportacionCsvTest, TooLongTextsAndHeaderRefusalsAreLoggedAndCommitNothing) {
    ASSERT_EQ(importo("1", fija({L(1).texto()})).estado, Estado::Importado);
    const QStringList antes = filas("Titulares");
    const PlanillaCsv planilla(LeoDisenio(base(), "1"));
    // The third record is L(2) with field 4 set to "94". Its ';'-joined row is split so that one
    // cell can be overwritten.
    QStringList celdas = planilla.fila(L(2).con(4, "94").texto()).split(';');
    celdas[5] = QString(36, QLatin1Char('X'));  // the passport's country, 35 characters wide
    const QString ruta = dir.filePath("titulares.csv");
    // Row numbers: header 1, the L(3) record 2, the overwritten record 3, which is where the
    // length message lands.
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), planilla.fila(L(3).texto()), celdas.join(';')}, Codigo::Windows1252));
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "EL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL."},
                                            {3, "EL CAMPO PAÍS DEL PASAPORTE EXCEDE LOS 35 CARACTERES"}}));
    EXPECT_EQ(filas("Titulares"), antes);

    QString encabezado = planilla.encabezado();
    // Renaming one header column gives two line-1 messages, one for the unknown name and one for
    // the column now missing.
    encabezado.replace(QStringLiteral(";Calle;"), QStringLiteral(";Calles;"));
    EscriboArchivo(ruta, Codifico({encabezado, planilla.fila(L(2).texto())}, Codigo::Windows1252));
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{1, "LA COLUMNA \"Calles\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION."},
                                            {1, "FALTA LA COLUMNA \"Calle\"."}}));
    EXPECT_EQ(filas("Titulares"), antes);
}

// The template saved by mistake, as a spreadsheet may save it again, is an empty file: refused,
// and the declaration keeps its rows.
TEST_F(ImportacionCsvTest, AHeaderWithoutDataRowsIsRefusedAsAnEmptyFile) {
    for (const DatosTipo& t : DatosValidos()) {
        SCOPED_TRACE(t.tipo);
        ASSERT_EQ(importo(t.tipo, fija(t.lineas)).estado, Estado::Importado);
        const QStringList antes = filas(t.tabla);
        const QString encabezado = PlanillaCsv(LeoDisenio(base(), t.tipo)).encabezado();
        const QString ruta = dir.filePath("plantilla.csv");
        // Three ways a file without data arrives: the bare header in Windows-1252; the header in
        // UTF-8 after its byte-order mark; and the header followed by a row of only separators, an
        // empty line and another separator-only row, all with "\n" line ends. Each must count as
        // an empty file.
        const QByteArray formas[] = {Codifico({encabezado}, Codigo::Windows1252),
                                     "\xEF\xBB\xBF" + Codifico({encabezado}, Codigo::Utf8),
                                     Codifico({encabezado, QString(8, ';'), QString(), ";;"}, Codigo::Windows1252, "\n")};
        for (const QByteArray& bytes : formas) {
            EscriboArchivo(ruta, bytes);
            const ResultadoImportacion r = importo(t.tipo, ruta);
            EXPECT_EQ(r.estado, Estado::ConErrores);
            EXPECT_EQ(errores(), (QVector<FilaError>{{0, "El archivo seleccionado está vacío."}}));
            EXPECT_EQ(filas(t.tabla), antes);
        }
    }
}

// Cells as spreadsheets in either locale, Python's csv module or a person write them, and what
// is stored of them or what the listing says.
TEST_F(ImportacionCsvTest, SpreadsheetCellsAreStoredAsWrittenOrRefusedWithTheirReason) {
    const QString cuit = CuitValido(30, 70000001);
    // Gives the 22 cells of a kind-1 row for a natural person ('F') with document code 96; only
    // the amounts and the DNI vary between cases.
    const auto titular = [](const QString& acciones, const QString& porcentaje, const QString& valor = "0",
                            const QString& dni = "20111222") {
        return QStringList{"F", "0", "0", "96", dni, "", "PEREZ JUAN", "CORRIENTES", "742", "", "", "",
                           "", "", "1043", "0", "CABA", acciones, porcentaje, valor, "0", "0"};
    };
    // Gives the nine cells of a kind-3 row; inicio is the start date whose day/month order is
    // under test.
    const auto autoridad = [](const QString& dni, const QString& inicio) {
        return QStringList{"96", dni, "", "PEREZ JUAN", "1", "1", inicio, "24", "0"};
    };
    // The legal-person row: type 'J', document code 80 and the CUIT written with dashes after its
    // first two and its next eight digits; it must be stored without them.
    QStringList juridica = titular("1", "0");
    juridica[0] = "J";
    juridica[1] = "1";
    juridica[2] = "19";
    juridica[3] = "80";
    juridica[4] = cuit.left(2) + "-" + cuit.mid(2, 8) + "-" + cuit.right(1);
    QStringList calleEnDosLineas = titular("1", "0");
    // A quoted street cell holding CR LF, so one sheet row spans two physical lines.
    calleEnDosLineas[7] = "\"CORRIENTES\r\nPISO 3\"";
    QStringList malTipo = titular("1", "0");
    malTipo[0] = "X";
    malTipo[4] = "20111223";
    const QString notaPyc = "EL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL.";
    const QString notaComa = "EL ARCHIVO SE LEYO CON SEPARADOR \",\" Y PUNTO DECIMAL.";
    struct Caso {
        const char* nombre;
        const char* tipo;
        QChar separador;
        QVector<QStringList> filas;
        const char* columna;      // what is stored, row by row, when the file is taken
        QStringList guardado;
        QVector<FilaError> errores;  // else the listing
        Codigo codigo = Codigo::Windows1252;
    };
    const QChar pyc(';'), coma(',');
    // Decimals: with ';' and no other evidence, "10,000" is read with a decimal comma and refused
    // for three decimals. "1,500.00" in the same file shows that ',' groups thousands, so 10000 is
    // stored. With ',' as separator the point is the decimal mark, unless the quoted "12,50"
    // proves the comma, which gives 12.5. Dates: under a decimal comma, "5/1/2021" is day first
    // and stored as 5012021. Under a point it is refused, unless "1/13/2021" proves month first (1
    // May, 1052021) or "13/1/2021" proves day first.
    const Caso casos[] = {
        {"English locale with \";\": thousands are no decimals", "1", pyc, {titular("10,000", "0")}, "", {},
         {{0, notaPyc}, {2, MensajeDecimales("10,000", "COMA")}}},
        {"the same file proving the decimal point", "1", pyc, {titular("10,000", "0", "1,500.00")},
         "CantidadAcciones || ' ' || PorcentajeParticipacion || ' ' || ValorNominal", {"10000.0 0.0 1500.0"}, {}},
        {"Argentine locale with \",\"", "1", coma, {titular("10.000", "0")}, "", {},
         {{0, notaComa}, {2, MensajeDecimales("10.000", "PUNTO")}}},
        {"the same file proving the decimal comma", "1", coma, {titular("10.000", "0"), titular("0", "\"12,50\"", "0", "20111223")},
         "CantidadAcciones || ' ' || PorcentajeParticipacion", {"10000.0 0.0", "0.0 12.5"}, {}},
        {"a leading currency sign", "1", pyc, {titular("1", "0", "$ 1.000,00")}, "ValorNominal", {"1000"}, {}},
        {"blank amounts are 0", "1", pyc, {titular("", "25,5", "")},
         "CantidadAcciones || ' ' || PorcentajeParticipacion || ' ' || ValorNominal", {"0.0 25.5 0.0"}, {}},
        {"a CUIT typed with its dashes", "1", pyc, {juridica}, "NumeroDocumento", {cuit}, {}},
        {"tab separated", "1", QLatin1Char('\t'), {titular("1.234", "0")}, "CantidadAcciones", {"1234"}, {}},
        {"fewer cells than the header", "1", pyc, {titular("1", "0").mid(0, 20)}, "", {},
         {{0, notaPyc}, {2, "EL REGISTRO TIENE MENOS COLUMNAS QUE EL ENCABEZADO."}}},
        {"sheet rows after a cell with a line break", "1", pyc, {calleEnDosLineas, malTipo}, "", {},
         {{0, notaPyc}, {3, "EL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'"}}},
        {"decimal comma, no evidence: day first", "3", pyc, {autoridad("21", "5/1/2021")}, "FechaInicio", {"5012021"}, {}},
        {"decimal point, no evidence: refused", "3", coma, {autoridad("21", "5/1/2021")}, "", {},
         {{0, notaComa}, {2, MensajeFechaAmbigua("5/1/2021")}}},
        {"a later row proves month first", "3", coma, {autoridad("21", "5/1/2021"), autoridad("22", "1/13/2021")},
         "FechaInicio", {"1052021", "13012021"}, {}},
        {"a later row proves day first", "3", coma, {autoridad("21", "5/1/2021"), autoridad("22", "13/1/2021")},
         "FechaInicio", {"5012021", "13012021"}, {}},
        {"dates written AAAA-MM-DD", "3", coma, {autoridad("21", "2021-01-05")}, "FechaInicio", {"5012021"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each file is the kind's header with the case's separator, then the rows joined by it,
        // written in the case's encoding.
        QStringList lineas{PlanillaCsv(LeoDisenio(base(), c.tipo), c.separador).encabezado()};
        for (const QStringList& f : c.filas) lineas << f.join(c.separador);
        const QString ruta = dir.filePath("planilla.csv");
        EscriboArchivo(ruta, Codifico(lineas, c.codigo));
        const ResultadoImportacion r = importo(c.tipo, ruta);
        EXPECT_EQ(errores(), c.errores);
        // Refused cases stop after the listing check; stored values are checked only for files
        // that were taken.
        if (!c.errores.isEmpty()) continue;
        ASSERT_EQ(r.estado, Estado::Importado);
        // Kind 1 stores into Titulares and kind 3 into Fundaciones.
        EXPECT_EQ(valores(c.columna, c.tipo == QLatin1String("1") ? "Titulares" : "Fundaciones"), c.guardado);
    }
}

// Files LibreOffice saved from the same workbooks in an English (United States) and an
// Argentine locale, with each locale's separators, UTF-8, Windows-1252 or UTF-16 ("Unicode
// text", tab separated); planillas/genero.py writes them again.
TEST_F(ImportacionCsvTest, FilesAnOfficeSuiteSavedAreStoredAlikeOrRefusedWithTheirReason) {
    // RG_TESTS_DIR points at the tests' source folder, where the saved files are kept.
    const QString carpeta = QStringLiteral(RG_TESTS_DIR "/import/planillas/");
    const QString cuit = CuitValido(30, 70000001);
    // Each holder's expected values: shares, percentage, nominal value, valuation, creditors'
    // balance and document. The integer columns are cast so that the text matches whatever numeric
    // type was stored.
    const QStringList titulares{"10000 0.0 1000 1500 0 20111222", "0 12.5 1000 0 0 20111223",
                                "1234567 0.0 1000 2500000 0 " + cuit};
    // CAST to INTEGER drops any ".0" a REAL column would print, so files that store 1500 and
    // 1500.0 compare alike.
    const QString columnasTitulares =
        "CAST(CantidadAcciones AS INTEGER) || ' ' || PorcentajeParticipacion || ' ' || CAST(ValorNominal AS INTEGER) "
        "|| ' ' || CAST(Valuacion AS INTEGER) || ' ' || CAST(SaldoAcreedores AS INTEGER) || ' ' || "
        "CAST(NumeroDocumento AS INTEGER)";
    struct Caso {
        const char* archivo;
        const char* tipo;
        QStringList guardado;
        QVector<FilaError> errores;
    };
    const Caso casos[] = {
        {"titulares-en-pyc.csv", "1", titulares, {}},
        {"titulares-ar-coma.csv", "1", titulares, {}},
        {"titulares-ar-pyc.csv", "1", titulares, {}},
        {"titulares-ar-texto-unicode.csv", "1", titulares, {}},
        {"titulares-en-pyc-redondos.csv", "1", {},
         {{0, "EL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL."}, {2, MensajeDecimales("10,000", "COMA")},
          {2, MensajeDecimales("1,000", "COMA")}, {2, MensajeDecimales("1,500", "COMA")}, {3, MensajeDecimales("1,000", "COMA")},
          {4, MensajeDecimales("123,456", "COMA")}, {4, MensajeDecimales("1,000", "COMA")},
          {4, MensajeDecimales("250,000", "COMA")}}},
        {"fundaciones-ar-pyc.csv", "3", {"5012021", "25032020"}, {}},
        {"fundaciones-en-coma.csv", "3", {"5012021", "25032020"}, {}},
        {"fundaciones-en-coma-ambiguas.csv", "3", {},
         {{0, "EL ARCHIVO SE LEYO CON SEPARADOR \",\" Y PUNTO DECIMAL."}, {2, MensajeFechaAmbigua("1/5/2021")},
          {3, MensajeFechaAmbigua("2/3/2020")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const ResultadoImportacion r = importo(c.tipo, carpeta + QLatin1String(c.archivo));
        EXPECT_EQ(errores(), c.errores);
        if (!c.errores.isEmpty()) continue;
        ASSERT_EQ(r.estado, Estado::Importado);
        const bool esTitular = c.tipo == QLatin1String("1");
        EXPECT_EQ(valores(esTitular ? columnasTitulares : "CAST(FechaInicio AS INTEGER)",
                          esTitular ? "Titulares" : "Fundaciones"),
                  c.guardado);
    }
}

// Both orders in one file: one message for the file, nothing stored.
TEST_F(ImportacionCsvTest, DatesOfBothOrdersInOneFileAreRefused) {
    // "13/1/2021" fits only day first and "1/13/2021" only month first, so no single order serves
    // the file.
    const PlanillaCsv planilla(LeoDisenio(base(), "3"));
    const QString ruta = dir.filePath("fundaciones.csv");
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), "96;21;;PEREZ;1;1;13/1/2021;24;0",
                                   "96;22;;GOMEZ;1;1;1/13/2021;24;0"}, Codigo::Windows1252));
    EXPECT_EQ(importo("3", ruta).estado, Estado::ConErrores);
    const QVector<FilaError> log = errores();
    // The size check guards at(1); the file-wide date message is expected in second place.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(1), (FilaError{0, "EL ARCHIVO TIENE FECHAS DIA/MES Y OTRAS MES/DIA: ESCRIBALAS AAAA-MM-DD."}));
    EXPECT_TRUE(filas("Fundaciones").isEmpty());
}

// One Windows-1252 line in a UTF-8 file is that line's error; the others are read as UTF-8, and
// a UTF-16 file with its byte-order mark is read.
TEST_F(ImportacionCsvTest, EncodingsAreDecidedForTheFileAndALineThatDoesNotFitIsItsError) {
    const PlanillaCsv planilla(LeoDisenio(base(), "1"));
    const QString ruta = dir.filePath("titulares.csv");
    const QString una = planilla.fila(L(20111222).con(7, "MUÑOZ JOSÉ").texto());
    const QString otra = planilla.fila(L(20111223).con(7, "IBÁÑEZ IÑAKI").texto());
    const QString ultima = planilla.fila(L(20111224).con(7, "PEÑA ANA").texto());
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), una}, Codigo::Utf8) + Codifico({otra}, Codigo::Windows1252) +
                             Codifico({ultima}, Codigo::Utf8));
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "EL ARCHIVO SE LEYO CON SEPARADOR \";\" Y COMA DECIMAL."},
                                            {3, "EL REGISTRO NO ESTA CODIFICADO EN UTF-8 COMO EL RESTO DEL ARCHIVO."}}));

    QStringList utf16{planilla.encabezado(), una, otra};
    // FF FE is the little-endian UTF-16 byte-order mark. The text's 16-bit code units follow, two
    // bytes each, with CR LF line ends.
    QByteArray bytes("\xFF\xFE");
    const QString texto = utf16.join("\r\n") + "\r\n";
    bytes.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    EscriboArchivo(ruta, bytes);
    ASSERT_EQ(importo("1", ruta).estado, Estado::Importado) << errores().value(0).detalle.toStdString();
    // Names are stored upper-case without accents, so "MUÑOZ JOSÉ" becomes "MUNOZ JOSE"; the rows
    // come back in insertion order.
    EXPECT_EQ(base().scalar("SELECT group_concat(ApellidoyNombre, '|') FROM Titulares").toString(),
              QStringLiteral("MUNOZ JOSE|IBANEZ INAKI"));
}

}  // namespace
