#include <QTemporaryDir>
#include <algorithm>
#include <vector>
#include <QThread>
#include <stdexcept>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/ImportacionTitulares.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "support/ArchivoTitulares.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/ProgramaAbierto.h"

// Lets gtest print a logged error as its line and detail when an expectation on a
// QVector<FilaError> fails, instead of raw bytes.
inline void PrintTo(const FilaError& e, std::ostream* os) { *os << e.linea << ' ' << e.detalle.toStdString(); }

namespace {

using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

// One stored row reduced to the three columns the tests compare: name, document number and the
// Edit order number.
struct Titular {
    QString nombre;
    double documento;
    double edit;
    // Exact comparison of the doubles is enough here because the stored numbers are whole values
    // read back unchanged.
    bool operator==(const Titular& o) const { return nombre == o.nombre && documento == o.documento && edit == o.edit; }
};
// Prints the document as an integer so a mismatch shows a whole number rather than a value in
// exponent form.
void PrintTo(const Titular& t, std::ostream* os) {
    *os << t.nombre.toStdString() << ' ' << qint64(t.documento) << " edit " << t.edit;
}

// Each test gets a fresh program folder, context and temporary directory, so rows and logs never
// carry over between tests.
struct ImportacionTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;
    DeclaracionImportada declaracion;

    // An ASSERT here ends the test before its body when the program cannot be opened; the
    // declaration is the informant's CUIT for period 2023.
    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        declaracion = {ctx.InformanteCuit, 2023};
    }
    db::Database& base() { return ctx.BaseDeclaraciones; }

    // Every call writes to the same titulares.txt, so a later call replaces the file an earlier
    // path points to; tests needing a second file use their own name.
    QString archivo(const QStringList& lineas, Codigo codigo = Codigo::Windows1252) {
        const QString ruta = dir.filePath(QStringLiteral("titulares.txt"));
        EscriboArchivo(ruta, Codifico(lineas, codigo));
        return ruta;
    }

    // Reloads the layout and saves it before each run, expecting no refusal, so any layout change
    // a test made earlier is replaced by the loaded one.
    ResultadoImportacion importo(const QString& ruta, bool reemplaza = true, ObservadorImportacion* obs = nullptr) {
        CargoDisenio(base(), TiposImportacion::Titulares);
        EXPECT_FALSE(GraboDisenio(base()));
        const auto tipo = CreoTipoImportacion(TiposImportacion::Titulares, declaracion);
        return Importacion(base(), ctx.BaseReferencia, *tipo, declaracion).Importo({ruta, reemplaza}, obs);
    }

    // Only rows of the fixture's declaration are read, ordered by Edit, so rows of other CUITs or
    // periods never show up here.
    QList<Titular> titulares() {
        db::Statement st = base().prepare(QStringLiteral(
            "SELECT ApellidoyNombre, NumeroDocumento, Edit FROM Titulares WHERE CUIT = ?1 AND Periodoinformado = 2023 "
            "ORDER BY Edit"));
        st.bind(1, ctx.InformanteCuit);
        QList<Titular> filas;
        while (st.next()) filas.push_back({st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble()});
        return filas;
    }
    // Counts the whole table with no filter, so it also catches rows that landed under any other
    // declaration.
    qint64 cuenta(const char* tabla) { return base().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong(); }
    QVector<FilaError> errores() { return LeoErrores(base()); }
};

// Shows the conversions on a clean file: accents dropped and case raised, the ampersand turned
// into a blank, and the text after the record on the second line ignored.
TEST_F(ImportacionTest, ACleanFileIsCommittedWithItsValuesConverted) {
    const QString ruta = archivo({L(20111222).con(7, "Peña José").con(9, " 742 ").con(18, "000000000000").con(19, "02550")
                                      .texto(),
                                  L::juridica(CuitValido(30, 70000001)).con(7, "ACME & CIA").texto() + "  resto"});
    // Adding rather than replacing, into an empty declaration, numbers the rows 1 and 2 in line
    // order.
    const ResultadoImportacion r = importo(ruta, false);
    EXPECT_EQ(r.estado, Estado::Importado);
    EXPECT_EQ(r.lineas, 2);
    EXPECT_EQ(r.filas, 2);
    // Worked case: "Peña José" is stored as "PENA JOSE", and "ACME & CIA" as "ACME   CIA", the
    // ampersand becoming a third blank inside the name.
    EXPECT_EQ(titulares(), (QList<Titular>{{"PENA JOSE", 20111222, 1}, {"ACME   CIA", CuitValido(30, 70000001).toDouble(), 2}}));
    db::Statement st = base().prepare(QStringLiteral(
        "SELECT TipoPersona, Caracter, Entidad, Numero, CodPost, Provincia, Localidad, CodigoDocumento, Pais, "
        "CantidadAcciones, PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores FROM Titulares WHERE Edit = 1"));
    ASSERT_TRUE(st.next());
    // Field 9 " 742 " is stored trimmed as "742", field 18 of twelve zeros as 0, and field 19
    // "02550" as 25.5, that is, read with two implied decimals.
    const QVariantList esperado{"F", 0.0, 0.0, "742", "1043", 0.0, "CABA", 96.0, "", 0.0, 25.5, 1000.0, 1500.0, 0.0};
    // Comparing through toString keeps integer and real column types from failing an otherwise
    // equal value; the index names the column that differs.
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(st.value(i).toString(), esperado.at(i).toString()) << i;
    EXPECT_EQ(cuenta("TblErrores"), 0);
}

// Replacing takes out the declaration's earlier rows and only those, wherever the rows of other
// declarations lie among them.
TEST_F(ImportacionTest, ReplacingDeletesTheDeclarationsEarlierRowsAndNoOthers) {
    struct Caso {
        const char* nombre;
        // The pairs are inserted in this order, so each test case controls where the declaration's
        // rows sit among the others.
        QVector<std::pair<double, double>> antes;  // CUIT and period of each earlier row, in rowid order
    };
    const double otroCuit = CuitValido(30, 70000009).toDouble();
    const QVector<Caso> casos = {
        {"the declaration's rows among others", {{ctx.InformanteCuit, 2023}, {ctx.InformanteCuit, 2022}, {otroCuit, 2023},
                                                 {ctx.InformanteCuit, 2023}, {ctx.InformanteCuit, 2022}}},
        {"only other declarations", {{ctx.InformanteCuit, 2022}, {otroCuit, 2023}}},
        {"only the declaration", {{ctx.InformanteCuit, 2023}, {ctx.InformanteCuit, 2023}}},
    };
    // Reads every row of the table, whatever its declaration, so rows wrongly deleted or left
    // behind both show.
    const auto filas = [&] {
        QStringList f;
        db::Statement st = base().prepare(QStringLiteral(
            "SELECT CUIT, Periodoinformado, ApellidoyNombre FROM Titulares ORDER BY CUIT, Periodoinformado, Edit"));
        while (st.next()) f << QStringLiteral("%1 %2 %3").arg(st.value(0).toLongLong()).arg(st.value(1).toInt()).arg(st.value(2).toString());
        return f;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty table, since an import of the previous case left its two
        // new rows behind.
        base().execute(QStringLiteral("DELETE FROM Titulares"));
        QStringList esperado;
        int edit = 0;
        for (const auto& [cuit, periodo] : c.antes) {
            ++edit;
            const QString nombre = QStringLiteral("ANTERIOR %1").arg(edit);
            // The row number doubles as document number and Edit, so every earlier row is distinct
            // and traceable by its name.
            base().run(QStringLiteral("INSERT INTO Titulares (CUIT, Periodoinformado, ApellidoyNombre, CodigoDocumento, "
                                      "NumeroDocumento, Edit) VALUES (?1, ?2, ?3, 96, ?4, ?4)"),
                       {cuit, periodo, nombre, edit});
            // Only rows of other declarations are expected to survive the replacing import.
            if (cuit != ctx.InformanteCuit || periodo != 2023)
                esperado << QStringLiteral("%1 %2 %3").arg(qint64(cuit)).arg(int(periodo)).arg(nombre);
        }
        ASSERT_EQ(importo(archivo({L(20111222).con(7, "NUEVO UNO").texto(), L(20111223).con(7, "NUEVO DOS").texto()})).filas, 2);
        esperado << QStringLiteral("%1 2023 NUEVO UNO").arg(qint64(ctx.InformanteCuit))
                 << QStringLiteral("%1 2023 NUEVO DOS").arg(qint64(ctx.InformanteCuit));
        // Both lists are sorted, so the check is on which rows exist, not on the order the engine
        // returns them.
        esperado.sort();
        QStringList hay = filas();
        hay.sort();
        EXPECT_EQ(hay, esperado);
    }
}

// The same lines encoded two ways must give the same stored rows; the second import replaces the
// first, so titulares() then holds only its rows.
TEST_F(ImportacionTest, TheSameFileInWindows1252AndUtf8StoresTheSameNames) {
    const QStringList lineas{L(1).con(7, "ÑANDÚ MUÑOZ").con(8, "AVENIDA GÜEMES").con(17, "SAN ISIDRÓ").texto()};
    ASSERT_EQ(importo(archivo(lineas, Codigo::Windows1252)).estado, Estado::Importado);
    const QList<Titular> ansi = titulares();
    ASSERT_EQ(importo(archivo(lineas, Codigo::Utf8)).estado, Estado::Importado);
    EXPECT_EQ(titulares(), ansi);
    // Worked case: "ÑANDÚ MUÑOZ" comes out as "NANDU MUNOZ", and the street and locality lose
    // their accents the same way.
    EXPECT_EQ(ansi.value(0).nombre, QStringLiteral("NANDU MUNOZ"));
    EXPECT_EQ(base().scalar("SELECT Calle || '/' || Localidad FROM Titulares").toString(),
              QStringLiteral("AVENIDA GUEMES/SAN ISIDRO"));
}

// Normalised before the trim: an edge character that becomes a blank is trimmed away.
TEST_F(ImportacionTest, TextsAreNormalisedBeforeTheyAreTrimmed) {
    // Worked case: "PEREZ &" ends as "PEREZ" and "&ACME" as "ACME", since the ampersand becomes a
    // blank that the trim removes; "1º" and " º1" both end as "1".
    const ResultadoImportacion r = importo(
        archivo({L(1).con(7, "PEREZ &").con(10, "1º").texto(), L(2).con(7, "&ACME").con(10, " º1").texto()}));
    ASSERT_EQ(r.estado, Estado::Importado);
    EXPECT_EQ(base().scalar("SELECT group_concat(ApellidoyNombre || '|' || Piso, ';') FROM "
                            "(SELECT ApellidoyNombre, Piso FROM Titulares ORDER BY Edit)")
                  .toString(),
              QStringLiteral("PEREZ|1;ACME|1"));
}

TEST_F(ImportacionTest, OneBadLineCommitsNothingAndLogsOnlyItsMessages) {
    // A first clean import gives the declaration one row that the refused file must leave alone.
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    const QList<Titular> antes = titulares();
    const ResultadoImportacion r =
        importo(archivo({L(2).texto(), L(3).con(7, "").con(17, "").texto(), L(4).texto()}), true);
    EXPECT_EQ(r.estado, Estado::ConErrores);
    // Both messages belong to the one bad line, and each is counted and logged on its own.
    EXPECT_EQ(r.errores, 2);
    EXPECT_EQ(errores(),
              (QVector<FilaError>{{2, "EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO"},
                                  {2, "EL CAMPO LOCALIDAD DEL DOMICILIO NO PUEDE ESTAR EN BLANCO"}}));
    EXPECT_EQ(titulares(), antes);
    EXPECT_EQ(cuenta("Titulares"), 1);  // the good lines of the refused file are not kept anywhere
}

TEST_F(ImportacionTest, DuplicatesAreOneFileWideErrorAndCommitNothing) {
    const ResultadoImportacion r = importo(archivo({L(5).texto(), L(6).texto(), L(5).texto()}));
    EXPECT_EQ(r.estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "TIPO Y N° DE DOCUMENTO: 96 - 00000000005 DUPLICADO"}}));
    EXPECT_EQ(cuenta("Titulares"), 0);

    // CUITs of the 5 family are never reported, the CUIT-type numbers are written as CUITs.
    const QString cuit50 = CuitValido(50, 12345678);
    const QString cuit20 = CuitValido(20, 12345678);
    const L con50 = L().con(4, "80").con(5, cuit50);
    const L con20 = L().con(4, "86").con(5, cuit20);
    EXPECT_EQ(importo(archivo({con50.texto(), con50.texto(), con20.texto(), con20.texto()})).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "TIPO Y N° DE DOCUMENTO: 86 - 20-12345678-6 DUPLICADO"}}));
    // The two identical type-80 lines of the 50 prefix are both stored.
    EXPECT_EQ(importo(archivo({con50.texto(), con50.texto()})).filas, 2);
}

// The CUIT-family types name the document already entered as a CUIT.
TEST_F(ImportacionTest, DocumentsAlreadyEnteredAreWrittenAsCuitsForTheCuitTypes) {
    // Writes an eleven-digit CUIT as two digits, a dash, eight digits, a dash and the last digit.
    const auto comoCuit = [](const QString& c) { return c.left(2) + '-' + c.mid(2, 8) + '-' + c.right(1); };
    QStringList lineas;
    QVector<FilaError> esperados;
    for (const auto& [tipo, prefijo] : {std::pair{"80", 20}, std::pair{"86", 23}, std::pair{"87", 27}}) {
        // For prefixes 20, 23 and 27 the body is 11111111 times 2, so each line carries a
        // different prefix on the same body 22222222.
        const QString cuit = CuitValido(prefijo, 11111111 * (prefijo / 10));
        lineas << L().con(4, tipo).con(5, cuit).texto();
        esperados << FilaError{0, QStringLiteral("Este TIPO Y N° DE DOCUMENTO %1-%2 YA FUE INGRESADO")
                                      .arg(QLatin1String(tipo), comoCuit(cuit))};
    }
    ASSERT_EQ(importo(archivo(lineas)).filas, 3);
    EXPECT_EQ(importo(archivo(lineas), false).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), esperados);
}

TEST_F(ImportacionTest, AddingRefusesDocumentsAlreadyPresentAndNumbersAfterTheLast) {
    // Adding to an empty declaration stores documents 7 and 8 as Edit 1 and 2.
    ASSERT_EQ(importo(archivo({L(7).texto(), L(8).texto()}), false).filas, 2);
    const QList<Titular> antes = titulares();
    // Document 8 is already stored, so the whole file is refused and document 9, though new, is
    // not stored.
    EXPECT_EQ(importo(archivo({L(9).texto(), L(8).texto()}), false).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "Este TIPO Y N° DE DOCUMENTO 96-00000000008 YA FUE INGRESADO"}}));
    EXPECT_EQ(titulares(), antes);

    // Added rows take Edit 3 and 4, after the last existing number, so document 10 is the fourth
    // row.
    EXPECT_EQ(importo(archivo({L(9).texto(), L(10).texto()}), false).filas, 2);
    EXPECT_EQ(titulares().size(), 4);
    EXPECT_EQ(titulares().last(), (Titular{"PEREZ JUAN", 10, 4}));

    // Replacing: the file's rows only, numbered by line.
    EXPECT_EQ(importo(archivo({L(8).texto(), L(11).texto()}), true).filas, 2);
    EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 8, 1}, {"PEREZ JUAN", 11, 2}}));
}

TEST_F(ImportacionTest, BadFilesAreLoggedAndChangeNothing) {
    // One stored row is the baseline each bad file must leave in place.
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    const QString vacio = dir.filePath("vacio.txt");
    EscriboArchivo(vacio, QByteArray());
    const QString binario = dir.filePath("binario.txt");
    // A file that is not text, checked against the error on its expected line.
    EscriboArchivo(binario, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    struct Caso {
        QString ruta;
        FilaError error;
    };
    const FilaError sinRegistros{0, "El archivo seleccionado está vacío."};
    // Files that hold no record would replace the declaration's rows with none.
    const auto sinDatos = [&](const char* nombre, const QByteArray& bytes) {
        const QString ruta = dir.filePath(QLatin1String(nombre));
        EscriboArchivo(ruta, bytes);
        return Caso{ruta, sinRegistros};
    };
    // Each file is imported replacing; a file taken as empty would otherwise wipe the
    // declaration's row.
    for (const Caso& c : {Caso{vacio, sinRegistros},
                          sinDatos("ctrlz.txt", "\x1A"),
                          sinDatos("ctrlz-linea.txt", "\x1A\r\n"),
                          sinDatos("bom.txt", "\xEF\xBB\xBF"),
                          sinDatos("bom-lineas.txt", "\xEF\xBB\xBF\r\n\r\n\x1A"),
                          sinDatos("lineas.txt", "\r\n\r\n\r\n"),
                          sinDatos("blancos.txt", "   \n\t\n \r"),
                          Caso{binario, {3, "El Archivo seleccionado tiene formato inválido: no es un archivo de texto."}}}) {
        SCOPED_TRACE(c.ruta.toStdString());
        EXPECT_EQ(importo(c.ruta).estado, Estado::ConErrores);
        EXPECT_EQ(errores(), QVector<FilaError>{c.error});
        // The baseline row survives each refusal, so no bad file reaches the commit.
        EXPECT_EQ(titulares().size(), 1);
    }
    // A path that does not exist is also refused and logged once; its message text is not checked.
    EXPECT_EQ(importo(dir.filePath("no-existe.txt")).estado, Estado::ConErrores);
    EXPECT_EQ(errores().size(), 1);
    EXPECT_EQ(titulares().size(), 1);
}

TEST_F(ImportacionTest, ALayoutThatPassedStaysSavedAfterAFailedImport) {
    CargoDisenio(base(), TiposImportacion::Titulares);
    QVector<FilaDisenio> filas = LeoDisenio(base());
    // The Titulares layout has 22 fields; the last one is moved to positions 263 to 274 and the
    // change must be accepted.
    ASSERT_EQ(filas.size(), 22);
    GuardoRango(base(), filas.last(), 263, 274);
    ASSERT_FALSE(GraboDisenio(base()));
    // The last field now lies after position 262; a line in that layout is read.
    const QString linea = L(12).texto().left(250) + QString(12, ' ') + QStringLiteral("000000000000");
    const auto tipo = CreoTipoImportacion(TiposImportacion::Titulares, declaracion);
    // One Importacion runs both imports, so the layout read once serves the second run as well.
    Importacion importacion(base(), ctx.BaseReferencia, *tipo, declaracion);
    EXPECT_EQ(importacion.Importo({archivo({linea}), true}).filas, 1);
    EXPECT_EQ(importacion.Importo({archivo({linea, "corta"}), true}).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{2, "LA LONGITUD DEL REGISTRO ES INCORRECTA."}}));
    CargoDisenio(base(), TiposImportacion::Titulares);
    // After the failed import the saved layout still has the last field at 263.
    EXPECT_EQ(LeoDisenio(base()).last().desde, 263);

    // An overlap is refused and leaves the saved layout as it was.
    GuardoRango(base(), LeoDisenio(base()).last(), 250, 261);
    const auto refusal = GraboDisenio(base());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->mensaje, QStringLiteral("Tiene rangos superpuestos en el diseño ingresado."));
    // The stored start of field 22 is still 263, so the refused layout was not written.
    EXPECT_EQ(base().scalar("SELECT Desde FROM DisenioImportacion WHERE Tipo = '1' AND Orden = 22").toLongLong(), 263);
}

// Answers the very first progress call with a stop.
struct Cancelo : ObservadorImportacion {
    int llamadas = 0;
    // Returns true to continue; the increment makes the first call already return false.
    bool avance(qint64, int) override { return ++llamadas < 1; }
};

// Answers the stop at its n-th call (0: never) and notes when it was told of the commit. Its
// first answer takes longer than the progress interval, so each line of a small file is reported.
struct CanceloEn : ObservadorImportacion {
    explicit CanceloEn(int n) : n(n) {}
    // The call at which to answer stop; since calls count from 1, 0 never matches.
    int n;
    int llamadas = 0;
    // Stays -1 unless the commit is announced, which tells a stopped run from one that reached the
    // commit.
    int llamadasAlGrabar = -1;
    bool avance(qint64, int) override {
        if (++llamadas == 1) QThread::msleep(80);
        // Stops only at the n-th call and continues at every other.
        return llamadas != n;
    }
    void alGrabar() override { llamadasAlGrabar = llamadas; }
};

// A stop answered at any call before the commit: after the last line, between the file-wide
// checks (duplicates, already entered) and just before the commit. Replacing and adding.
TEST_F(ImportacionTest, AStopAnsweredAtAnyMomentBeforeTheCommitChangesNothing) {
    // The same checks run replacing and adding, each time from a declaration rebuilt with
    // documents 1 and 2.
    for (const bool reemplaza : {true, false}) {
        SCOPED_TRACE(reemplaza ? "replacing" : "adding");
        ASSERT_EQ(importo(archivo({L(1).texto(), L(2).texto()})).estado, Estado::Importado);
        const QList<Titular> antes = titulares();
        // Two lines holding one exempt CUIT: the duplicate check runs and finds nothing.
        const QString cuit50 = CuitValido(50, 12345678);
        // A file name of its own, so the archivo calls inside the loop, which overwrite
        // titulares.txt, do not replace it.
        const QString ruta = dir.filePath(QStringLiteral("exentos.txt"));
        const QString exento = L().con(4, "80").con(5, cuit50).texto();
        EscriboArchivo(ruta, Codifico({exento, exento}, Codigo::Windows1252));
        CanceloEn nunca(0);
        // A run that is never stopped counts the progress calls to try; replacing keeps the 2 new
        // rows, adding ends with 4.
        ASSERT_EQ(importo(ruta, reemplaza, &nunca).estado, Estado::Importado);
        ASSERT_EQ(titulares().size(), reemplaza ? 2 : 4);
        // both lines, after the reading, before each check, after them, before the commit
        EXPECT_EQ(nunca.llamadas, reemplaza ? 6 : 7);
        EXPECT_EQ(nunca.llamadasAlGrabar, nunca.llamadas) << "told of the commit after the last chance to stop";
        // Tries a stop at each of those calls in turn, restoring the two-row declaration before
        // each run.
        for (int n = 1; n <= nunca.llamadas; ++n) {
            SCOPED_TRACE(n);
            ASSERT_EQ(importo(archivo({L(1).texto(), L(2).texto()})).estado, Estado::Importado);
            CanceloEn cancelo(n);
            EXPECT_EQ(importo(ruta, reemplaza, &cancelo).estado, Estado::Cancelado);
            EXPECT_EQ(cancelo.llamadasAlGrabar, -1);
            EXPECT_EQ(titulares(), antes);
            // Counting the whole table also proves no row was left under another declaration.
            EXPECT_EQ(cuenta("Titulares"), antes.size());  // no row of the stopped run anywhere
            EXPECT_EQ(cuenta("TblErrores"), 0);
        }
    }
}

// The database fails (a full disk does so; here triggers stand for it). While the rows are
// written the failure is logged against its line; at the commit's replacing step it reaches the
// caller. Either way the declaration is as before the import.
TEST_F(ImportacionTest, AFailedWriteOrCommitLeavesTheDatabaseAsItWas) {
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    // Every insert into Titulares now fails with the engine's message, as a write would on a full
    // disk.
    base().execute(QStringLiteral("CREATE TRIGGER lleno BEFORE INSERT ON Titulares BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    for (const bool reemplaza : {true, false}) {
        SCOPED_TRACE(reemplaza ? "replace" : "add");
        const ResultadoImportacion r = importo(archivo({L(2).texto(), L(3).texto()}), reemplaza);
        EXPECT_EQ(r.estado, Estado::ConErrores);
        EXPECT_EQ(errores(), (QVector<FilaError>{{1, "database or disk is full"}}));
        EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 1, 1}}));
    }
    base().execute(QStringLiteral("DROP TRIGGER lleno"));
    // Inserts work again but deletes fail, so only replacing, which deletes the earlier rows at
    // the commit, meets the failure.
    base().execute(QStringLiteral("CREATE TRIGGER lleno BEFORE DELETE ON Titulares BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // The commit failure is thrown to the caller as db::DbError rather than logged.
    EXPECT_THROW(importo(archivo({L(2).texto(), L(3).texto()}), true), db::DbError);
    EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 1, 1}}));
    EXPECT_EQ(cuenta("Titulares"), 1);
}

// The engine's own full disk (a database that may not grow stands for it) is logged in Spanish.
TEST_F(ImportacionTest, AFullDiskIsLoggedInSpanish) {
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    // Capping the page count at its current value means the database cannot grow, so adding 3000
    // rows runs out of room.
    base().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(base().scalar(QStringLiteral("PRAGMA page_count")).toLongLong()));
    QStringList lineas;
    for (int i = 1; i <= 3000; ++i) lineas << L(1000 + i).texto();
    const ResultadoImportacion r = importo(archivo(lineas), false);
    EXPECT_EQ(r.estado, Estado::ConErrores);
    const QVector<FilaError> log = errores();
    // One message for the whole run, in Spanish, and the declaration keeps only its first row.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().detalle, QStringLiteral("No queda espacio en el disco"));
    EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 1, 1}}));
}

// The log an earlier run left (its listing may still be wanted) stays as it was too.
TEST_F(ImportacionTest, AStoppedRunChangesNothingNorTheLogOfTheRunBefore) {
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    // A refused import leaves a log that the stopped run must not clear or extend.
    ASSERT_EQ(importo(archivo({L(4).con(7, "").texto()}), true).estado, Estado::ConErrores);
    const QVector<FilaError> log = errores();
    ASSERT_FALSE(log.isEmpty());
    Cancelo cancelo;
    // The stopped file would also be refused if read through, yet it must not log its blank name.
    const ResultadoImportacion r = importo(archivo({L(2).texto(), L(3).con(7, "").texto()}), true, &cancelo);
    EXPECT_EQ(r.estado, Estado::Cancelado);
    EXPECT_EQ(cuenta("Titulares"), 1);
    EXPECT_EQ(errores(), log);
    EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 1, 1}}));
}

// Files of many lines are validated ahead of the database in lots; what they yield must not
// depend on where a lot ends.
TEST_F(ImportacionTest, ManyLinesKeepTheirOrderNumbersAndErrorsAcrossLots) {
    // One stored row, so the added rows start at Edit 2.
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    QStringList lineas;
    for (int i = 1; i <= 3000; ++i) lineas << L(1000 + i).texto();
    ASSERT_EQ(importo(archivo(lineas), false).filas, 3000);
    const QList<Titular> filas = titulares();
    ASSERT_EQ(filas.size(), 3001);
    for (int i = 1; i <= 3000; ++i) {
        // Row i after the existing one holds document 1000 plus i and Edit i plus 1; for example
        // the 3000th added line is document 4000 with Edit 3001.
        ASSERT_EQ(filas.at(i).documento, 1000 + i);
        ASSERT_EQ(filas.at(i).edit, i + 1);  // after the existing row, in line order
    }

    lineas[511] = L(5).con(7, "").texto();
    lineas[2999] = L(6).con(18, "X").texto();
    EXPECT_EQ(importo(archivo(lineas)).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{
                             {512, "EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO"},
                             {3000, "CANTIDAD DE ACCIONES: EL VALOR ES ERRONEO."}}));
    // Replacing with the refused file leaves all 3001 rows in place.
    EXPECT_EQ(titulares().size(), 3001);
}

TEST_F(ImportacionTest, ARunWorksWithALargerCacheAndGivesItBack) {
    // The starting cache size is noted so its return can be checked after the Importacion is
    // destroyed.
    const qint64 antes = base().scalar("PRAGMA cache_size").toLongLong();
    ASSERT_NE(antes, -Importacion::cacheKb(0, 0));
    {
        CargoDisenio(base(), TiposImportacion::Titulares);
        ASSERT_FALSE(GraboDisenio(base()));
        const auto tipo = CreoTipoImportacion(TiposImportacion::Titulares, declaracion);
        Importacion importacion(base(), ctx.BaseReferencia, *tipo, declaracion);
        // A negative SQLite cache size is read as kibibytes, so the run's cache is cacheKb(0, 0)
        // KiB from construction on.
        EXPECT_EQ(base().scalar("PRAGMA cache_size").toLongLong(), -Importacion::cacheKb(0, 0));
        const CortePorPosiciones fuente(LeoPosiciones(base()), tipo->longitudRegistro());
        importacion.ValidoArchivo(fuente, {archivo({L(1).texto()}), true});
        EXPECT_EQ(base().scalar("PRAGMA cache_size").toLongLong(), -Importacion::cacheKb(0, 0)) << "kept from the checks to the commit";
        // Validating and committing separately, the commit reports the one row it wrote.
        EXPECT_EQ(importacion.GraboTablaRegistro(true), 1);
    }
    // Leaving the block destroys the Importacion, which puts back the cache size found before.
    EXPECT_EQ(base().scalar("PRAGMA cache_size").toLongLong(), antes);
}

// The run's cache follows the rows written, within its ceiling, from which what the source holds
// comes out down to the floor.
TEST(CacheImportacionTest, TheCacheGrowsWithTheRowsWrittenWithinItsCeiling) {
    struct Caso {
        const char* nombre;
        qint64 filas;
        qint64 retenidaBytes;
        qint64 kb;
    };
    // Worked cases: with no row the cache is the initial size; rows add kBytesCachePorFila bytes
    // each, counted in KiB, until the ceiling.
    const qint64 inicial = Importacion::kCacheInicialKb;
    const std::vector<Caso> casos = {
        {"no row yet", 0, 0, inicial},
        {"a thousand rows", 1000, 0, inicial + 1000 * Importacion::kBytesCachePorFila / 1024},
        {"a million rows", 1000000, 0, inicial + 1000000 * Importacion::kBytesCachePorFila / 1024},
        {"ten million rows", 10000000, 0, Importacion::kCacheKb},
        {"a million rows and a workbook's strings", 1000000, 100LL << 20,
         std::min(inicial + 1000000 * Importacion::kBytesCachePorFila / 1024, Importacion::kCacheKb - 100 * 1024)},
        {"more strings than the ceiling", 1000000, 1LL << 30, Importacion::kCacheMinimoKb},
        {"few rows and many strings", 10, 1LL << 30, inicial},
    };
    // With a million rows, 100 MiB of retained strings lower the ceiling by 100 times 1024 KiB; a
    // whole GiB pushes it to the minimum, while 10 rows with a GiB keep the initial size.
    for (const Caso& c : casos) EXPECT_EQ(Importacion::cacheKb(c.filas, c.retenidaBytes), c.kb) << c.nombre;
    // Even a million rows keep the run's cache under 100 MiB.
    EXPECT_LT(Importacion::cacheKb(1000000, 0), 100 * 1024) << "a million rows keep well under the run's memory cap";
}

// Share holders whose rules fail hard (as running out of memory would) at one line.
class TitularesQueFallan : public ImportacionTitulares {
public:
    using ImportacionTitulares::ImportacionTitulares;
    // Throws from the validation of the one line whose fifth field trims to "00000002500"; with
    // lines built from 1 to 5000 that is in mid-file, and every other line is validated as usual.
    QStringList valido(const Campos& campos) const override {
        if (campos.at(4).trimmed() == QLatin1String("00000002500")) throw std::runtime_error("falla en la lectura");
        return ImportacionTitulares::valido(campos);
    }
};

TEST_F(ImportacionTest, AFailureOnTheReadingSideReachesTheCallerAndCommitsNothing) {
    ASSERT_EQ(importo(archivo({L(1).texto()})).estado, Estado::Importado);
    QStringList lineas;
    // 5000 lines spread over several lots, so the throw comes while later lots are still being
    // read.
    for (int i = 1; i <= 5000; ++i) lineas << L(i).texto();
    const QString ruta = archivo(lineas);
    CargoDisenio(base(), TiposImportacion::Titulares);
    ASSERT_FALSE(GraboDisenio(base()));
    TitularesQueFallan tipo(declaracion);
    // The exception reaches the caller of Importo instead of being logged, and the earlier row and
    // empty log show nothing was committed.
    EXPECT_THROW(Importacion(base(), ctx.BaseReferencia, tipo, declaracion).Importo({ruta, true}), std::runtime_error);
    EXPECT_EQ(titulares(), (QList<Titular>{{"PEREZ JUAN", 1, 1}}));
    EXPECT_EQ(cuenta("TblErrores"), 0);
}

// Stopped at once, while the reading side is lots ahead and waiting.
TEST_F(ImportacionTest, StoppingABigRunEndsItAndLeavesNothing) {
    QStringList lineas;
    // 20000 lines give the reading side lots to work ahead while the stop is answered.
    for (int i = 1; i <= 20000; ++i) lineas << L(1000 + i).texto();
    Cancelo cancelo;
    const ResultadoImportacion r = importo(archivo(lineas), true, &cancelo);
    EXPECT_EQ(r.estado, Estado::Cancelado);
    // The stop at the first progress call leaves one line counted and, replacing into an empty
    // table, no row at all.
    EXPECT_EQ(r.lineas, 1);
    EXPECT_EQ(cuenta("Titulares"), 0);
    EXPECT_EQ(titulares().size(), 0);
}

}  // namespace
