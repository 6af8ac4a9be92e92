#include <gtest/gtest.h>

#include <QFile>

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
    if (c.name.compare(QLatin1String("ApellidoyNombre"), Qt::CaseInsensitive) == 0) return nombre;
    if (c.type == db::ColumnType::Text) return QStringLiteral("%1%2").arg(c.name.left(2)).arg(fila).left(c.size);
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
            marcas << QStringLiteral("?%1").arg(marcas.size() + 1);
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

    db::Database reportes() const { return db::Database::open(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt); }
};

TEST_F(ConsultasTest, ShareHoldersAreCopiedInOrderWithTheirColumnsOnly) {
    agrego(QStringLiteral("Titulares"), QStringLiteral("ZAPATA ANA"), 1);
    agrego(QStringLiteral("Titulares"), QStringLiteral("ALVAREZ LUIS"), 2, kCuit, 2024, 30000000);
    agrego(QStringLiteral("Titulares"), QStringLiteral("ALVAREZ LUIS"), 3, kCuit, 2024, 20000000);
    agrego(QStringLiteral("Titulares"), QStringLiteral("OTRO PERIODO"), 4, kCuit, 2023);
    agrego(QStringLiteral("Titulares"), QStringLiteral("OTRO INFORMANTE"), 5, 30711111116.0, 2024);

    EXPECT_EQ(reports::PreparoConsulta(ctx, Consulta::Titulares), QStringLiteral("1"));

    db::Database base = reportes();
    db::Statement filas = base.prepare(QStringLiteral("SELECT * FROM Globales ORDER BY rowid"));
    const reports::DefinicionConsulta& d = reports::DefinicionDe(Consulta::Titulares);
    const QList<int> esperadas = {3, 2, 1};  // by name, then document
    for (int fila : esperadas) {
        ASSERT_TRUE(filas.next());
        db::Statement origen = ctx.BaseDeclaraciones.prepare(
            QStringLiteral("SELECT * FROM Titulares WHERE Edit = ?1"));
        origen.bind(1, fila * 1000 + 4);
        ASSERT_TRUE(origen.next());
        for (int c = 0; c < filas.columnCount(); ++c) {
            const QString columna = filas.columnName(c);
            if (d.columnas.contains(columna, Qt::CaseInsensitive))
                EXPECT_EQ(filas.value(c), origen.value(columna)) << columna.toStdString() << " fila " << fila;
            else
                EXPECT_TRUE(filas.isNull(c)) << columna.toStdString() << " should stay empty";
        }
    }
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
    int fila = 0;
    for (const Caso& c : casos) {
        agrego(QLatin1String(c.tabla), QStringLiteral("PERSONA DE %1").arg(QLatin1String(c.tabla)).toUpper(), ++fila);
        agrego(QLatin1String(c.tabla), QStringLiteral("OTRA DE %1").arg(QLatin1String(c.tabla)).toUpper(), ++fila);
    }
    for (const Caso& c : casos) {
        EXPECT_EQ(reports::PreparoConsulta(ctx, c.consulta), QLatin1String(c.codigo));
        db::Database base = reportes();
        db::Statement nombres = base.prepare(QStringLiteral("SELECT ApellidoyNombre FROM Globales ORDER BY rowid"));
        QStringList leidos;
        while (nombres.next()) leidos << nombres.value(0).toString();
        const QString tabla = QString::fromLatin1(c.tabla).toUpper();
        QStringList esperados{QStringLiteral("OTRA DE ") + tabla, QStringLiteral("PERSONA DE ") + tabla};
        if (c.porFondo) std::swap(esperados[0], esperados[1]);
        EXPECT_EQ(leidos, esperados) << c.tabla;
    }
}

TEST_F(ConsultasTest, ADeclarationWithoutRowsStillGivesTheReport) {
    ASSERT_EQ(reports::PreparoConsulta(ctx, Consulta::Representantes), QStringLiteral("2"));
    EXPECT_EQ(reportes().scalar(QStringLiteral("SELECT count(*) FROM Globales")).toInt(), 0);
    const QString pdf = folder.root() + QStringLiteral("vacio.pdf");
    reports::PreparoMotor(ctx.Listado, ctx, QStringLiteral("2"));
    ctx.Listado.setArchivoPdf(pdf);
    ASSERT_EQ(reports::GeneroListado(ctx.Listado, ctx, QStringLiteral("2"), reports::Destino::Pdf), 0)
        << ctx.Listado.ultimoTextoError().toStdString();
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
    reports::PreparoMotor(ctx.Listado, ctx, QStringLiteral("1"));
    ctx.Listado.setArchivoPdf(pdf);
    ASSERT_EQ(reports::GeneroListado(ctx.Listado, ctx, QStringLiteral("1"), reports::Destino::Pdf), 0)
        << ctx.Listado.ultimoTextoError().toStdString();
    const QString texto = TextoPdf(pdf);
    // Valuacion is 1009 and 2009 in the fixture: the total is 3.018.
    for (const char* esperado : {"PEREZ MARIA", "GARCIA JOSE", "30-50001091-2", "2024", "1.009", "2.009", "3.018",
                                 "Cantidad de titulares: 2", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(ctx.Listado.formula(0).isEmpty());
}

TEST_F(ConsultasTest, AScratchFileThatCannotBeReplacedIsReported) {
    // A folder in the way of the file stands for a file the system will not let go.
    QDir().mkpath(reports::RutaBaseReportes(ctx.AppFolder) + QStringLiteral("/x"));
    EXPECT_THROW(reports::PreparoConsulta(ctx, Consulta::Titulares), db::DbError);
}

}  // namespace
