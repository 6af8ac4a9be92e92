/*
 * Tests the report consultations. PreparoConsulta copies one informant's rows for the active
 * period from a declaration table into Globales, a table of a separate reports database, and
 * returns the listing code. The engine then prints that listing to PDF. The fixture opens the
 * program and sets the period to 2024. agrego inserts a row with every column filled by valorDe,
 * and reportes opens the reports database afresh. The tests check row order, which columns are
 * copied, code names, template tags, layout with many rows, the empty case and a scratch file that
 * cannot be replaced.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "db/Database.h"
#include "db/Schema.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/ProgramaAbierto.h"

namespace {

using reports::Consulta;

constexpr double kCuit = 30500010912.0;

// A value that tells row and column apart, of the column's type.
QVariant valorDe(const db::ColumnDef& c, const QString& nombre, int fila) {
    // The name comes from the caller so that each test controls the sort order. All other columns
    // are derived from the row number.
    if (c.name.compare(QLatin1String("ApellidoyNombre"), Qt::CaseInsensitive) == 0) return nombre;
    // Text columns get the first two letters of the column name followed by the row, cut to the
    // column's size. For example "Calle" in row 3 gives "Ca3".
    if (c.type == db::ColumnType::Text) return QStringLiteral("%1%2").arg(c.name.left(2)).arg(fila).left(c.size);
    // Numeric columns get row times 1000 plus the length of the column name. Edit in row 2 gives
    // 2004, CodigoDocumento in row 7 gives 7015, and Valuacion gives 1009 and 2009 in rows 1 and
    // 2.
    return fila * 1000 + static_cast<int>(c.name.size());
}

struct ConsultasTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;

    void SetUp() override {
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2024");
    }

    // One row of `tabla` for the informant and period, every column filled.
    void agrego(const QString& tabla, const QString& nombre, int fila, double cuit = kCuit, double periodo = 2024,
                double documento = 0) {
        const db::TableDef& t = db::tableDef(tabla);
        QStringList columnas, marcas;
        QVariantList valores;
        for (const db::ColumnDef& c : t.columns) {
            columnas << c.name;
            // Numbered markers ?1, ?2 and so on are added in the same order as `valores`, one per
            // column.
            marcas << QStringLiteral("?%1").arg(marcas.size() + 1);
            // CUIT and period come from the arguments. When a document number is given it replaces
            // NumeroDocumento, and the document code becomes 80. Every other column falls back to
            // valorDe.
            if (c.name.compare(QLatin1String("CUIT"), Qt::CaseInsensitive) == 0)
                valores << cuit;
            else if (c.name.compare(QLatin1String("PeriodoInformado"), Qt::CaseInsensitive) == 0)
                valores << periodo;
            else if (documento != 0 && c.name.compare(QLatin1String("NumeroDocumento"), Qt::CaseInsensitive) == 0)
                valores << documento;
            else if (documento != 0 && c.name.compare(QLatin1String("CodigoDocumento"), Qt::CaseInsensitive) == 0)
                valores << 80;
            else
                valores << valorDe(c, nombre, fila);
        }
        ctx.BaseDeclaraciones.run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(','), marcas.join(',')), valores);
    }

    // Opens a new handle on each call, so the reads see whatever the last PreparoConsulta wrote.
    db::Database reportes() const { return db::Database::open(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt); }
};

TEST_F(ConsultasTest, ShareHoldersAreCopiedInOrderWithTheirColumnsOnly) {
    agrego(QStringLiteral("Titulares"), QStringLiteral("ZAPATA ANA"), 1);
    agrego(QStringLiteral("Titulares"), QStringLiteral("ALVAREZ LUIS"), 2, kCuit, 2024, 30000000);
    agrego(QStringLiteral("Titulares"), QStringLiteral("ALVAREZ LUIS"), 3, kCuit, 2024, 20000000);
    // Rows 4 and 5 belong to another period and another informant, so they must not be copied.
    agrego(QStringLiteral("Titulares"), QStringLiteral("OTRO PERIODO"), 4, kCuit, 2023);
    agrego(QStringLiteral("Titulares"), QStringLiteral("OTRO INFORMANTE"), 5, 30711111116.0, 2024);

    EXPECT_EQ(reports::PreparoConsulta(ctx, Consulta::Titulares), QStringLiteral("1"));

    db::Database base = reportes();
    db::Statement filas = base.prepare(QStringLiteral("SELECT * FROM Globales ORDER BY rowid"));
    const reports::DefinicionConsulta& d = reports::DefinicionDe(Consulta::Titulares);
    // The two ALVAREZ LUIS rows share a name, so the lower document number, 20000000 in row 3,
    // comes before row 2. ZAPATA ANA in row 1 comes last.
    const QList<int> esperadas = {3, 2, 1};  // by name, then document
    for (int fila : esperadas) {
        ASSERT_TRUE(filas.next());
        db::Statement origen = ctx.BaseDeclaraciones.prepare(
            QStringLiteral("SELECT * FROM Titulares WHERE Edit = ?1"));
        // valorDe gives Edit, a four-letter column, the value row times 1000 plus 4, which finds
        // the source row.
        origen.bind(1, fila * 1000 + 4);
        ASSERT_TRUE(origen.next());
        for (int c = 0; c < filas.columnCount(); ++c) {
            const QString columna = filas.columnName(c);
            // The definition's columns must match the source row. NombreDocumento is the name of
            // the document code: code 1015 in row 1 has none, and code 80 is CUIT. Every other
            // column must stay null.
            if (d.columnas.contains(columna, Qt::CaseInsensitive))
                EXPECT_EQ(filas.value(c), origen.value(columna)) << columna.toStdString() << " fila " << fila;
            else if (columna == QLatin1String("NombreDocumento"))
                EXPECT_EQ(filas.value(c).toString(), fila == 1 ? QString() : QStringLiteral("CUIT"));
            else
                EXPECT_TRUE(filas.isNull(c)) << columna.toStdString() << " should stay empty";
        }
    }
    // Exactly three rows: the other period and the other informant were left out.
    EXPECT_FALSE(filas.next());
}

TEST_F(ConsultasTest, EachConsultationReadsItsTableAndASecondOneReplacesTheFirst) {
    struct Caso {
        Consulta consulta;
        const char* tabla;
        const char* codigo;
        bool porFondo;  // unit holders go by fund first: the first one added has the lower fund number
    };
    const std::vector<Caso> casos = {{Consulta::Titulares, "Titulares", "1", false},
                                     {Consulta::Representantes, "Directores", "2", false},
                                     {Consulta::Fondos, "FonInvTitulares", "3", true},
                                     {Consulta::Fundaciones, "Fundaciones", "10", false}};
    // Rows are numbered across all four tables, so no two rows share values.
    int fila = 0;
    for (const Caso& c : casos) {
        agrego(QLatin1String(c.tabla), QStringLiteral("PERSONA DE %1").arg(QLatin1String(c.tabla)).toUpper(), ++fila);
        agrego(QLatin1String(c.tabla), QStringLiteral("OTRA DE %1").arg(QLatin1String(c.tabla)).toUpper(), ++fila);
    }
    // Each preparation reads only its own table. After the loop adds rows to all four, Globales
    // holds just the two rows of the current table.
    for (const Caso& c : casos) {
        EXPECT_EQ(reports::PreparoConsulta(ctx, c.consulta), QLatin1String(c.codigo));
        db::Database base = reportes();
        db::Statement nombres = base.prepare(QStringLiteral("SELECT ApellidoyNombre FROM Globales ORDER BY rowid"));
        QStringList leidos;
        while (nombres.next()) leidos << nombres.value(0).toString();
        const QString tabla = QString::fromLatin1(c.tabla).toUpper();
        QStringList esperados{QStringLiteral("OTRA DE ") + tabla, QStringLiteral("PERSONA DE ") + tabla};
        // By name OTRA comes before PERSONA. The fund table sorts by NroFondo first, and the row
        // added first gets the lower value (1008 against 2008), so PERSONA leads there.
        if (c.porFondo) std::swap(esperados[0], esperados[1]);
        EXPECT_EQ(leidos, esperados) << c.tabla;
    }
}

TEST_F(ConsultasTest, NamesSortTheSpanishWayThenByDocument) {
    int fila = 0;
    // Rows 1 to 7 get document codes 1015 to 7015 from valorDe, which feed the expected list
    // below.
    for (const char* nombre : {"ZAPATA", "ÑANDU", "NUÑEZ", "NUOVO", "NUNEZ", "ÁLVAREZ", "ARIAS"})
        agrego(QStringLiteral("Titulares"), QString::fromUtf8(nombre), ++fila);
    // The same name twice: the document type decides, then the number.
    agrego(QStringLiteral("Titulares"), QStringLiteral("ARIAS"), ++fila, kCuit, 2024, 20000000);
    // Row 8 (ARIAS, number 20000000) gets code 96, and row 9 (ARIAS, number 30000000) gets code
    // 89.
    ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Titulares SET CodigoDocumento = 96 WHERE Edit = ?1"), {fila * 1000 + 4});
    agrego(QStringLiteral("Titulares"), QStringLiteral("ARIAS"), ++fila, kCuit, 2024, 30000000);
    ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE Titulares SET CodigoDocumento = 89 WHERE Edit = ?1"), {fila * 1000 + 4});

    reports::PreparoConsulta(ctx, Consulta::Titulares);
    db::Statement st = reportes().prepare(
        QStringLiteral("SELECT ApellidoyNombre, CodigoDocumento FROM Globales ORDER BY rowid"));
    QStringList leidos;
    while (st.next()) leidos << st.value(0).toString() + ' ' + st.value(1).toString();
    const QString tipo7 = QString::number(7 * 1000 + 15);  // the fixture's own type for the first ARIAS
    // Row 9 comes before row 8 even though its number is higher, so the code decides first and the
    // number only after. The accented Á sorts as A. NUNEZ, NUÑEZ and NUOVO stay apart, and ÑANDU
    // sorts after every name starting with N.
    EXPECT_EQ(leidos, (QStringList{QStringLiteral("ÁLVAREZ 6015"), QStringLiteral("ARIAS 89"), QStringLiteral("ARIAS 96"),
                                   QStringLiteral("ARIAS ") + tipo7, QStringLiteral("NUNEZ 5015"), QStringLiteral("NUÑEZ 3015"),
                                   QStringLiteral("NUOVO 4015"), QStringLiteral("ÑANDU 2015"), QStringLiteral("ZAPATA 1015")}));
}

TEST_F(ConsultasTest, CodesAreShownByTheirNames) {
    db::Database& base = ctx.BaseDeclaraciones;
    agrego(QStringLiteral("Titulares"), QStringLiteral("PEREZ"), 1);
    // No WHERE clause, so every row of the table gets these codes. Each table holds just the rows
    // added here.
    base.run(QStringLiteral("UPDATE Titulares SET Provincia = 1, CodigoDocumento = 96"));
    agrego(QStringLiteral("Directores"), QStringLiteral("GOMEZ"), 2);
    base.run(QStringLiteral("UPDATE Directores SET Provincia = 0, CodigoDocumento = 80, CodigoCaracter = 1"));
    agrego(QStringLiteral("FonInvTitulares"), QStringLiteral("LOPEZ"), 3);
    base.run(QStringLiteral("UPDATE FonInvTitulares SET Provincia = 2, CodigoDocumento = 94"));
    agrego(QStringLiteral("Fundaciones"), QStringLiteral("DIAZ"), 4);
    agrego(QStringLiteral("Fundaciones"), QStringLiteral("RUIZ"), 5);
    // DIAZ gets authority code 1 and RUIZ gets 2. Both share document code 89 and post code 3.
    base.run(QStringLiteral("UPDATE Fundaciones SET CodigoDocumento = 89, DenominacionCargo = 3, "
                            "CaracterAutoridad = CASE WHEN ApellidoyNombre = 'DIAZ' THEN 1 ELSE 2 END"));
    const struct {
        Consulta consulta;
        const char* columnas;
        const char* esperado;
    } casos[] = {
        {Consulta::Titulares, "NombreDocumento || '|' || NombreProvincia", "DNI|BUENOS AIRES"},
        {Consulta::Representantes, "NombreDocumento || '|' || NombreProvincia || '|' || NombreCaracter",
         "CUIT|CAPITAL FEDERAL|Presidente"},
        {Consulta::Fondos, "NombreDocumento || '|' || NombreProvincia", "Pasaporte|CATAMARCA"},
        {Consulta::Fundaciones, "NombreDocumento || '|' || NombreCargo || '|' || NombreCaracterAutoridad",
         "LE|Secretario|Permanente"},
    };
    for (const auto& c : casos) {
        reports::PreparoConsulta(ctx, c.consulta);
        // Reads the first row by rowid. For Fundaciones that is DIAZ, which sorts before RUIZ, so
        // its code 1 must read Permanente.
        EXPECT_EQ(reportes().scalar(QStringLiteral("SELECT %1 FROM Globales ORDER BY rowid LIMIT 1").arg(QLatin1String(c.columnas))).toString(),
                  QString::fromUtf8(c.esperado));
    }
    // RUIZ's authority code 2 must read Temporaria.
    EXPECT_EQ(reportes().scalar(QStringLiteral("SELECT NombreCaracterAutoridad FROM Globales WHERE ApellidoyNombre = 'RUIZ'")).toString(),
              QStringLiteral("Temporaria"));
}

// A misspelt tag prints blank: every tag of a template names a formula, a column of Globales
// (with its format suffix) or a value the engine gives; and every template shows its rows.
TEST_F(ConsultasTest, EveryTemplateNamesRealColumnsAndShowsItsRows) {
    db::Database base = reports::CreoBaseReportes(ctx.AppFolder);
    reports::CreoGlobales(base);
    QStringList columnas;
    db::Statement info = base.prepare(QStringLiteral("PRAGMA table_info(Globales)"));
    while (info.next()) columnas << info.value(1).toString().toLower();
    base.close();
    // Captures the optional section sigil and the tag's name. The first group lets comment tags
    // ("!") be skipped.
    const QRegularExpression etiqueta(QStringLiteral("\\{\\{([#^/!]?)\\s*([A-Za-z_]+)"));
    // Format suffixes that a column name may carry in a tag. They are removed before the name is
    // looked up.
    const QRegularExpression sufijo(QStringLiteral("_(num|dec|fecha|cuit)$"));
    const struct {
        Consulta consulta;
        const char* tabla;
    } casos[] = {{Consulta::Titulares, "Titulares"},
                 {Consulta::Representantes, "Directores"},
                 {Consulta::Fondos, "FonInvTitulares"},
                 {Consulta::Fundaciones, "Fundaciones"}};
    int fila = 0;
    for (const auto& c : casos) {
        const QString codigo = reports::DefinicionDe(c.consulta).codigo;
        const QString plantilla = reports::ListadoDeCodigo(codigo)->plantilla;
        SCOPED_TRACE(plantilla.toStdString());
        QFile archivo(ctx.AppFolder + plantilla);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        for (auto it = etiqueta.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == QLatin1String("!")) continue;
            const QString nombre = m.captured(2);
            // These names are supplied by the engine rather than by Globales columns.
            if (QStringList{QStringLiteral("Globales"), QStringLiteral("Globales_total"), QStringLiteral("Globales_cantidad"),
                            QStringLiteral("CuitInformante"), QStringLiteral("PeriodoInformado")}
                    .contains(nombre))
                continue;
            EXPECT_TRUE(columnas.contains(QString(nombre).remove(sufijo).toLower())) << nombre.toStdString();
        }

        // Two new rows per case, numbered on from the previous case, so the printed names can be
        // told apart.
        fila += 2;
        agrego(QLatin1String(c.tabla), QStringLiteral("PRIMERA PERSONA %1").arg(fila - 1), fila - 1);
        agrego(QLatin1String(c.tabla), QStringLiteral("SEGUNDA PERSONA %1").arg(fila), fila);
        reports::PreparoConsulta(ctx, c.consulta);
        const QString pdf = folder.root() + codigo + QStringLiteral(".pdf");
        // The engine is prepared for the code and given its PDF path before GeneroListado. A
        // result of 0 means the listing was produced.
        reports::PreparoMotor(reports::MotorListado(ctx), ctx, codigo);
        reports::MotorListado(ctx).setArchivoPdf(pdf);
        ASSERT_EQ(reports::GeneroListado(reports::MotorListado(ctx), ctx, codigo, reports::Destino::Pdf), 0);
        const QString impreso = TextoPdf(pdf);
        EXPECT_TRUE(impreso.contains(QStringLiteral("PRIMERA PERSONA %1").arg(fila - 1))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("SEGUNDA PERSONA %1").arg(fila))) << impreso.toStdString();
        // The informant's CUIT must appear in its printed, dashed form.
        EXPECT_TRUE(impreso.contains(QStringLiteral("30-50001091-2")));
    }
}

// Words of one printed line that run into each other: cells overlapping their neighbours.
QStringList Solapadas(const QList<PalabraPdf>& palabras) {
    QStringList solapadas;
    for (int i = 0; i < palabras.size(); ++i)
        for (int j = i + 1; j < palabras.size(); ++j) {
            const PalabraPdf& a = palabras.at(i);
            const PalabraPdf& b = palabras.at(j);
            const bool mismaLinea = a.pagina == b.pagina && a.y < b.yMax - 1 && b.y < a.yMax - 1;
            if (mismaLinea && a.x < b.xMax - 0.5 && b.x < a.xMax - 0.5) solapadas << a.texto + QStringLiteral(" / ") + b.texto;
        }
    return solapadas;
}

// The four reports with long names, zero and negative amounts and several pages of rows: names
// shown, no cell running into another. The PDFs stay in the temporary folder for a look.
TEST_F(ConsultasTest, TheFourReportsStayReadableWithLongNamesAndManyRows) {
    db::Database& base = ctx.BaseDeclaraciones;
    const QString largo = QStringLiteral("ABASTECEDORA Y COMPAÑÍA ARGENTINA DE INVERSIONES Y MANDATOS FINANCIEROS DEL LITORAL");
    // All 280 inserts go through one transaction, committed after the loop.
    db::Transaction tx(base);
    for (int i = 1; i <= 70; ++i) {
        // Every ninth row uses the first 60 characters of the long name, and the other rows carry
        // their own number in the name.
        const QString nombre = i % 9 == 0 ? largo.left(60) : QStringLiteral("ÁLVAREZ NÚÑEZ MARÍA %1").arg(i);
        // Multiples of 5 are negative: i = 5 gives -7500, printed "-7.500". Other multiples of 4
        // are zero, and the remaining rows get 1234567 times i.
        const double monto = i % 5 == 0 ? -1500.0 * i : (i % 4 == 0 ? 0.0 : 1234567.0 * i);
        base.run(QStringLiteral("INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, "
                                "ApellidoyNombre, Calle, Numero, Piso, Depto, CodPost, Provincia, Localidad, CodigoDocumento, "
                                "NumeroDocumento, Pais, CantidadAcciones, PorcentajeParticipacion, ValorNominal, Valuacion, "
                                "SaldoAcreedores, Edit) VALUES (?1, 2024, 'F', 0, 0, ?2, 'AVENIDA PRESIDENTE ROQUE SAENZ PEÑA', "
                                "'1234', '12', 'B', 'C1035AAB', ?3, 'CIUDAD AUTONOMA DE BUENOS AIRES', 96, ?4, 'ARGENTINA', "
                                "?5, 12.5, ?5, ?5, ?5, ?6)"),
                 {kCuit, nombre, i % 24, 20000000.0 + i, monto, i});
        base.run(QStringLiteral("INSERT INTO Directores (CUIT, Periodoinformado, ApellidoyNombre, Calle, Numero, CodPost, "
                                "Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CodigoCaracter, "
                                "FechaVtoMandato, Edit) VALUES (?1, 2024, ?2, 'AVENIDA DEL LIBERTADOR GENERAL SAN MARTIN', "
                                "'12345', '1636', 1, 'VICENTE LOPEZ', 80, ?3, 'ARGENTINA', ?4, 31122026, ?5)"),
                 {kCuit, nombre, 20300000000.0 + i, 1 + i % 3, i});
        base.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, ApellidoyNombre, Calle, "
                                "Numero, CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CuotaParte, "
                                "ValorNominal, Edit) VALUES (?1, 2024, ?2, ?3, 'BOULEVARD OROÑO', '850', '2000', 12, "
                                "'ROSARIO', 94, ?4, 'REPUBLICA ORIENTAL DEL URUGUAY', ?5, ?5, ?6)"),
                 {kCuit, 1 + i % 3, nombre, 40000000.0 + i, monto, i});
        base.run(QStringLiteral("INSERT INTO Fundaciones (CUIT, Periodoinformado, codigoDocumento, NumeroDocumento, Pais, "
                                "ApellidoyNombre, DenominacionCargo, CaracterAutoridad, FechaInicio, TerminoMandato, FechaCese, "
                                "PatrimonioNeto, PNActividadExenta, TotalesAnuales, TAActividadExenta) VALUES (?1, 2024, 96, ?2, "
                                "'ARGENTINA', ?3, ?4, ?5, 1012020, 24, 0, ?6, ?6, ?6, ?6)"),
                 {kCuit, 25000000.0 + i, i % 9 == 0 ? largo + QStringLiteral(" ASOCIACION CIVIL SIN FINES DE LUCRO") : nombre,
                  1 + i % 3, 1 + i % 2, i == 1 ? -98765432.0 : 0.0});
    }
    tx.commit();
    const QDir guardo(QDir::temp().filePath(QStringLiteral("rg7316-consultas")));
    guardo.mkpath(QStringLiteral("."));
    const struct {
        Consulta consulta;
        const char* archivo;
        QStringList esperado;
    } casos[] = {
        {Consulta::Titulares, "consultatituNeo.pdf", {QStringLiteral("ÁLVAREZ NÚÑEZ MARÍA 1"), QStringLiteral("CAPITAL FEDERAL"), QStringLiteral("DNI 20000001"), QStringLiteral("-7.500")}},
        {Consulta::Representantes, "consultarepreNeo.pdf", {QStringLiteral("Vicepresidente"), QStringLiteral("AIRES"), QStringLiteral("CUIT 20300000001")}},
        {Consulta::Fondos, "consultafondoNeo.pdf", {QStringLiteral("Pasaporte 40000001"), QStringLiteral("SANTA FE"), QStringLiteral("-7.500")}},
        {Consulta::Fundaciones, "consultaFundacionNeo.pdf", {QStringLiteral("Vicepresidente"), QStringLiteral("Temporaria"), QStringLiteral("Permanente"), QStringLiteral("-98.765.432")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QString codigo = reports::PreparoConsulta(ctx, c.consulta);
        const QString pdf = guardo.filePath(QLatin1String(c.archivo));
        reports::PreparoMotor(reports::MotorListado(ctx), ctx, codigo);
        reports::MotorListado(ctx).setArchivoPdf(pdf);
        ASSERT_EQ(reports::GeneroListado(reports::MotorListado(ctx), ctx, codigo, reports::Destino::Pdf), 0);
        // Seventy rows per report must spill onto at least a second page.
        EXPECT_GE(PaginasPdf(pdf), 2);
        // simplified() turns line breaks into single spaces, so text that wraps across cells can
        // still be matched.
        const QString texto = TextoPdf(pdf).simplified();
        for (const QString& e : c.esperado) EXPECT_TRUE(texto.contains(e)) << e.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Prov. ")));
        EXPECT_EQ(Solapadas(PalabrasPdf(pdf)), QStringList());
    }
}

TEST_F(ConsultasTest, ADeclarationWithoutRowsStillGivesTheReport) {
    // With no rows the preparation still returns code 2 and leaves Globales empty.
    ASSERT_EQ(reports::PreparoConsulta(ctx, Consulta::Representantes), QStringLiteral("2"));
    EXPECT_EQ(reportes().scalar(QStringLiteral("SELECT count(*) FROM Globales")).toInt(), 0);
    const QString pdf = folder.root() + QStringLiteral("vacio.pdf");
    reports::PreparoMotor(reports::MotorListado(ctx), ctx, QStringLiteral("2"));
    reports::MotorListado(ctx).setArchivoPdf(pdf);
    // On failure the engine's last error text is printed.
    ASSERT_EQ(reports::GeneroListado(reports::MotorListado(ctx), ctx, QStringLiteral("2"), reports::Destino::Pdf), 0)
        << reports::MotorListado(ctx).ultimoTextoError().toStdString();
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cantidad de representantes: 0")));
    // The entry screen asks for the start of the mandate: the heading says the same.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Fecha de mandato"))) << texto.toStdString();
}

TEST_F(ConsultasTest, ShareHolderReportShowsRowsTotalsAndTheFormulas) {
    agrego(QStringLiteral("Titulares"), QStringLiteral("PEREZ MARIA"), 1);
    agrego(QStringLiteral("Titulares"), QStringLiteral("GARCIA JOSE"), 2);
    reports::PreparoConsulta(ctx, Consulta::Titulares);
    const QString pdf = folder.root() + QStringLiteral("titulares.pdf");
    reports::PreparoMotor(reports::MotorListado(ctx), ctx, QStringLiteral("1"));
    reports::MotorListado(ctx).setArchivoPdf(pdf);
    ASSERT_EQ(reports::GeneroListado(reports::MotorListado(ctx), ctx, QStringLiteral("1"), reports::Destino::Pdf), 0)
        << reports::MotorListado(ctx).ultimoTextoError().toStdString();
    const QString texto = TextoPdf(pdf);
    // Valuacion is 1009 and 2009 in the fixture: the total is 3.018.
    for (const char* esperado : {"PEREZ MARIA", "GARCIA JOSE", "30-50001091-2", "2024", "1.009", "2.009", "3.018",
                                 "Cantidad de titulares: 2", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The engine's formula at index 0 must be empty after the listing is generated.
    EXPECT_TRUE(reports::MotorListado(ctx).formula(0).isEmpty());
}

TEST_F(ConsultasTest, AScratchFileThatCannotBeReplacedIsReported) {
    // A folder in the way of the file stands for a file the system will not let go.
    QDir().mkpath(reports::RutaBaseReportes(ctx.AppFolder) + QStringLiteral("/x"));
    // PreparoConsulta cannot replace the scratch database and throws db::DbError.
    EXPECT_THROW(reports::PreparoConsulta(ctx, Consulta::Titulares), db::DbError);
}

}  // namespace
