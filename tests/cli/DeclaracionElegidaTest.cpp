#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

// Whole runs against the 2024 kind-1 declaration that CreoDeclaracionCli stores.
struct DeclaracionElegida : ::testing::Test {
    ProgramFolder folder;
    QTemporaryDir dir;

    void SetUp() override { ASSERT_TRUE(CreoDeclaracionCli(folder)); }

    void ejecuto(const QString& sql) {
        db::Database base = db::Database::open(folder.declarations(), password());
        base.execute(sql);
    }
    qint64 cuento(const QString& tabla) {
        db::Database base = db::Database::open(folder.declarations(), password());
        return base.scalar(QStringLiteral("SELECT count(*) FROM ") + tabla).toLongLong();
    }
    QString archivo() {
        const QString ruta = dir.filePath(QStringLiteral("Fundaciones.TXT"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write("cualquier cosa\r\n");
        return ruta;
    }
};

QStringList verificar(const char* tipo) { return {"verificar", "--periodo", "2024", "--tipo", tipo}; }

QStringList generar(const char* tipo) {
    return {"generar", "--periodo", "2024", "--tipo", tipo, "--lugar", "Buenos Aires", "--firmante", "PEREZ JUAN",
            "--caracter", "PRESIDENTE", "--dependencia", "101"};
}

// An import, a check or a generation of the other kind finds no declaration to open, and says
// so; nothing is stored.
TEST_F(DeclaracionElegida, AKindTheHeaderDoesNotHaveIsRefused) {
    const QString sinTipo3 = QStringLiteral("No existe la declaración del período 2024, tipo 3.");
    const QList<QStringList> pedidos = {
        {"importar", "--tipo", "3", "--periodo", "2024", "--montos", "0,1000,0", archivo()},
        verificar("3"),
        generar("3"),
    };
    for (const QStringList& pedido : pedidos) {
        SCOPED_TRACE(pedido.join(' ').toStdString());
        const CliResult r = RunCli(folder, pedido);
        // The check says it could not run, the others refuse.
        EXPECT_EQ(r.exitCode, pedido.first() == QLatin1String("verificar") ? 3 : 1);
        EXPECT_TRUE(r.err.contains(sinTipo3)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(cuento(QStringLiteral("Fundaciones")), 0);
}

// Opened as choosing the row opens it: a kind stored with a trailing blank is that kind.
TEST_F(DeclaracionElegida, AKindWithATrailingBlankIsOpened) {
    ejecuto(QStringLiteral("UPDATE Cabecera SET TipoInforme = '1 '"));
    for (const QStringList& pedido : {verificar("1"), generar("1")}) {
        const CliResult r = RunCli(folder, pedido);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("aún no ha cargado datos")) ||
                    r.out.contains(QStringLiteral("aún no ha cargado datos")))
            << r.err.toStdString() << r.out.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("No existe")));
    }
}

// A period with a header of each kind is checked by kind, and the check names the fault.
TEST_F(DeclaracionElegida, APeriodWithBothKindsIsCheckedAndItsFaultListed) {
    ejecuto(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                           "PatrimonioNeto) SELECT CUIT, PeriodoInformado, '00', '3', 'N', 0 FROM Cabecera"));
    const CliResult r = RunCli(folder, verificar("1") << "--secuencia" << "00");
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("más de un Proceso"))) << r.out.toStdString();
    const CliResult g = RunCli(folder, generar("1"));
    EXPECT_EQ(g.exitCode, 1);
    EXPECT_TRUE(g.err.contains(QStringLiteral("aún no ha cargado datos"))) << g.err.toStdString();
}

// The destination year has four digits (else wrong usage, as every year option) and is compared
// as a number, as on the copy screen.
TEST_F(DeclaracionElegida, ACopyToAYearOfOtherThanFourDigitsWritesNothing) {
    const struct {
        const char* anio;
        int estado;
        const char* mensaje;
    } casos[] = {
        {"20255", 2, "El período de destino debe tener cuatro dígitos."},
        {"10000", 2, "El período de destino debe tener cuatro dígitos."},
        {"20a5", 2, "El período de destino debe tener cuatro dígitos."},
        {"9999", 1, "El Período que intenta generar no puede ser mayor al actual."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio);
        const CliResult r = RunCli(folder, {"copiar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1",
                                            "--a-periodo", c.anio});
        EXPECT_EQ(r.exitCode, c.estado);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << r.err.toStdString();
    }
    EXPECT_EQ(cuento(QStringLiteral("Cabecera")), 1);
}

}  // namespace
