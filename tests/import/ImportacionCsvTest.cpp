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
#include "support/ProgramaAbierto.h"
#include "support/QtPrinters.h"

inline void PrintTo(const FilaError& e, std::ostream* os) { *os << e.linea << ' ' << e.detalle.toStdString(); }

namespace {

using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

// The same data as a fixed-position file and as the CSV file a spreadsheet saves.
struct ImportacionCsvTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    RelojImportacion reloj;
    AppContext ctx;
    QTemporaryDir dir;
    DeclaracionImportada declaracion;
    ImportesDeclaracion importes{1000, 0, 500, 0};

    void SetUp() override {
        shell::Seams::setReloj(&reloj);
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        declaracion = {ctx.InformanteCuit, 2023};
        for (int numero : {1, 2})
            base().run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, ?2, ?3)"),
                       {ctx.InformanteCuit, QStringLiteral("FONDO %1").arg(numero), numero});
    }
    void TearDown() override { shell::Seams::setReloj(nullptr); }
    db::Database& base() { return ctx.BaseDeclaraciones; }

    QString fija(const QStringList& lineas) {
        const QString ruta = dir.filePath(QStringLiteral("datos.txt"));
        EscriboArchivo(ruta, Codifico(lineas, Codigo::Windows1252));
        return ruta;
    }
    QString csv(const QString& tipo, const QStringList& lineas, QChar separador = QLatin1Char(';')) {
        const PlanillaCsv planilla(LeoDisenio(base(), tipo), separador);
        QStringList filas{planilla.encabezado()};
        for (const QString& l : lineas) filas << planilla.fila(l);
        const QString ruta = dir.filePath(QStringLiteral("datos.CSV"));
        EscriboArchivo(ruta, Codifico(filas, Codigo::Windows1252));
        return ruta;
    }
    ResultadoImportacion importo(const QString& tipo, const QString& ruta, bool reemplaza = true) {
        CargoDisenio(base(), tipo);
        EXPECT_FALSE(GraboDisenio(base()));
        const auto t = CreoTipoImportacion(tipo, declaracion, importes);
        return Importacion(base(), ctx.BaseReferencia, *t, declaracion).Importo({ruta, reemplaza});
    }
    QStringList filas(const QString& tabla) {
        db::Statement st = base().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
        QStringList r;
        while (st.next()) {
            QStringList valores;
            for (int c = 0; c < st.columnCount(); ++c) valores << st.value(c).toString();
            r << valores.join('|');
        }
        return r;
    }
    QVector<FilaError> errores() { return LeoErrores(base()); }
};

struct Tipo {
    const char* tipo;
    const char* tabla;
    QStringList lineas;
};

QList<Tipo> datosValidos() {
    return {
        {"1", "Titulares",
         {L(20111222).con(7, "Peña; José \"Pepe\"").con(9, " 742 ").con(18, "000000000000").con(19, "02550").texto(),
          L::juridica(CuitValido(30, 70000001)).con(7, "ACME & CIA").con(18, "000001234567").texto(),
          L(7).con(10, "3").con(11, "B").con(15, "1043").texto()}},
        {"2", "FonInvTitulares",
         {LineaPrueba::cuotapartista(11).texto(), LineaPrueba::cuotapartista(12).con(1, "0002").texto(),
          LineaPrueba::cuotapartista(11).con(1, "0002").con(16, "000000012345").texto()}},
        {"3", "Fundaciones",
         {LineaPrueba::fundacion(21).texto(), LineaPrueba::fundacion(22).con(9, "00000000").texto()}},
    };
}

TEST_F(ImportacionCsvTest, TheSameValidDataCommitIdenticalRows) {
    for (const Tipo& t : datosValidos()) {
        SCOPED_TRACE(t.tipo);
        const ResultadoImportacion r = importo(t.tipo, fija(t.lineas));
        ASSERT_EQ(r.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
        const QStringList comoFija = filas(t.tabla);
        ASSERT_EQ(comoFija.size(), t.lineas.size());
        for (const QChar separador : {QLatin1Char(';'), QLatin1Char(',')}) {
            SCOPED_TRACE(separador.toLatin1());
            const ResultadoImportacion c = importo(t.tipo, csv(t.tipo, t.lineas, separador));
            ASSERT_EQ(c.estado, Estado::Importado) << errores().value(0).detalle.toStdString();
            EXPECT_EQ(c.lineas, t.lineas.size() + 1);
            EXPECT_EQ(filas(t.tabla), comoFija);
        }
    }
}

TEST_F(ImportacionCsvTest, TheSameBrokenDataGiveTheSameMessagesOneLineBelow) {
    const QStringList lineas{L(2).con(7, "").con(17, "").texto(), L(3).con(18, "X").con(19, "10001").texto(),
                             L(4).con(1, "Q").texto(),  L(5).texto(),
                             L(6).con(16, "01").texto(), L(5).texto()};
    ASSERT_EQ(importo("1", fija(lineas)).estado, Estado::ConErrores);
    QVector<FilaError> esperado = errores();
    ASSERT_GE(esperado.size(), 6);
    for (FilaError& e : esperado)
        if (e.linea > 0) ++e.linea;  // the header is line 1
    EXPECT_EQ(importo("1", csv("1", lineas)).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), esperado);
    EXPECT_TRUE(filas("Titulares").isEmpty());
}

TEST_F(ImportacionCsvTest, TooLongTextsAndHeaderRefusalsAreLoggedAndCommitNothing) {
    ASSERT_EQ(importo("1", fija({L(1).texto()})).estado, Estado::Importado);
    const QStringList antes = filas("Titulares");
    const PlanillaCsv planilla(LeoDisenio(base(), "1"));
    QStringList celdas = planilla.fila(L(2).con(4, "94").texto()).split(';');
    celdas[5] = QString(36, QLatin1Char('X'));  // the passport's country, 35 characters wide
    const QString ruta = dir.filePath("titulares.csv");
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), planilla.fila(L(3).texto()), celdas.join(';')}, Codigo::Windows1252));
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{3, "EL CAMPO PAÍS DEL PASAPORTE EXCEDE LOS 35 CARACTERES"}}));
    EXPECT_EQ(filas("Titulares"), antes);

    QString encabezado = planilla.encabezado();
    encabezado.replace(QStringLiteral(";Calle;"), QStringLiteral(";Calles;"));
    EscriboArchivo(ruta, Codifico({encabezado, planilla.fila(L(2).texto())}, Codigo::Windows1252));
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{1, "LA COLUMNA \"Calles\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION."},
                                            {1, "FALTA LA COLUMNA \"Calle\"."}}));
    EXPECT_EQ(filas("Titulares"), antes);
}

TEST_F(ImportacionCsvTest, AHeaderWithoutDataRowsReadsNoRecord) {
    const PlanillaCsv planilla(LeoDisenio(base(), "3"));
    const QString ruta = dir.filePath("fundaciones.csv");
    EscriboArchivo(ruta, Codifico({planilla.encabezado(), ";;;;;;;;"}, Codigo::Windows1252));
    const ResultadoImportacion r = importo("3", ruta);
    EXPECT_EQ(r.lineas, 0);
    EXPECT_EQ(r.filas, 0);
}

}  // namespace
