/*
 * Fixture for import tests: each test gets a fresh program folder, an opened program and a scratch
 * directory. Helpers write the same rows as a fixed-position file or as a CSV with a header, run
 * an Importacion of one kind, and read back stored rows, chosen values and logged errors.
 * DatosValidos supplies valid lines of each kind with the table they should reach.
 */
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "shell/Seams.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/PlanillaCsv.h"
#include "support/ProgramaAbierto.h"
#include "support/RelojImportacion.h"
#include "support/VolcadoTablas.h"

// gtest uses this overload to print a FilaError in failure messages, as its line and detail.
inline void PrintTo(const FilaError& e, std::ostream* os) { *os << e.linea << ' ' << e.detalle.toStdString(); }

// An open program with a 2023 declaration holding funds 1 and 2, into which the tests import the
// same data written as a fixed-position file, a CSV file or a workbook, and read back what was
// stored or logged.
struct ImportacionPrueba : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    RelojImportacion reloj;
    AppContext ctx;
    QTemporaryDir dir;
    DeclaracionImportada declaracion;
    ImportesDeclaracion importes{1000, 0, 500, 0};

    void SetUp() override {
        // The clock seam is set before the program opens so timestamps come from reloj; TearDown
        // clears it because reloj dies with the fixture.
        shell::Seams::setReloj(&reloj);
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        declaracion = {ctx.InformanteCuit, 2023};
        // Funds 1 and 2 of period 2023 exist so lines naming either fund can be imported.
        for (int numero : {1, 2})
            base().run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, ?2, ?3)"),
                       {ctx.InformanteCuit, QStringLiteral("FONDO %1").arg(numero), numero});
    }
    void TearDown() override { shell::Seams::setReloj(nullptr); }
    db::Database& base() { return ctx.BaseDeclaraciones; }

    QString fija(const QStringList& lineas) {
        const QString ruta = dir.filePath(QStringLiteral("datos.txt"));
        // Always written to datos.txt in Windows-1252, so a second call in one test overwrites the
        // first.
        EscriboArchivo(ruta, Codifico(lineas, Codigo::Windows1252));
        return ruta;
    }
    QString csv(const QString& tipo, const QStringList& lineas, QChar separador = QLatin1Char(';')) {
        // The header and every row follow the design stored for the kind; planilla.fila turns each
        // fixed-position line into one CSV row.
        const PlanillaCsv planilla(LeoDisenio(base(), tipo), separador);
        QStringList filas{planilla.encabezado()};
        for (const QString& l : lineas) filas << planilla.fila(l);
        const QString ruta = dir.filePath(QStringLiteral("datos.CSV"));
        EscriboArchivo(ruta, Codifico(filas, Codigo::Windows1252));
        return ruta;
    }
    // By default the import replaces earlier data and names no sheet.
    ResultadoImportacion importo(const QString& tipo, const QString& ruta, bool reemplaza = true, const QString& hoja = {}) {
        CargoDisenio(base(), tipo);
        EXPECT_FALSE(GraboDisenio(base()));
        const auto t = CreoTipoImportacion(tipo, declaracion, importes);
        // The import kind is built from declaracion and importes; Importo gets path, replace flag
        // and sheet.
        return Importacion(base(), ctx.BaseReferencia, *t, declaracion).Importo({ruta, reemplaza, hoja});
    }
    // ORDER BY rowid gives rows in insertion order; the table name goes into the SQL as given.
    QStringList filas(const QString& tabla) { return filasDe(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla)); }
    // Each row of the query, its values joined by "|".
    QStringList filasDe(const QString& sql) { return FilasDeConsulta(base(), sql); }
    QVector<FilaError> errores() { return LeoErrores(base()); }
    // One expression of each stored row, in order.
    QStringList valores(const QString& expresion, const QString& tabla) {
        // Expression and table are inserted as text, so valores("NumeroDocumento", "Titulares")
        // reads one column of each row.
        db::Statement st = base().prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(expresion, tabla));
        QStringList r;
        while (st.next()) r << st.value(0).toString();
        return r;
    }
};

// Valid lines of each kind and the table they end in.
struct DatosTipo {
    const char* tipo;
    const char* tabla;
    QStringList lineas;
};

// Kinds "1", "2" and "3" land in Titulares, FonInvTitulares and Fundaciones; each list mixes
// default lines with lines where single fields were replaced, such as a name holding ";" and
// quotes that a CSV must escape.
inline QList<DatosTipo> DatosValidos() {
    return {
        {"1", "Titulares",
         {LineaTitularPrueba(20111222).con(7, "Peña; José \"Pepe\"").con(9, " 742 ").con(18, "000000000000").con(19, "02550").texto(),
          LineaTitularPrueba::juridica(CuitValido(30, 70000001)).con(7, "ACME & CIA").con(18, "000001234567").texto(),
          LineaTitularPrueba(7).con(10, "3").con(11, "B").con(15, "1043").texto()}},
        {"2", "FonInvTitulares",
         {LineaPrueba::cuotapartista(11).texto(), LineaPrueba::cuotapartista(12).con(1, "0002").texto(),
          LineaPrueba::cuotapartista(11).con(1, "0002").con(16, "000000012345").texto()}},
        {"3", "Fundaciones",
         {LineaPrueba::fundacion(21).texto(), LineaPrueba::fundacion(22).con(9, "00000000").texto()}},
    };
}
