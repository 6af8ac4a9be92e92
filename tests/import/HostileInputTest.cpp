#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "support/ArchivoTitulares.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

constexpr int kLargoRegistro = 262;

QByteArray lineas(const QStringList& textos, const QByteArray& salto = "\r\n") {
    return Codifico(textos, Codigo::Windows1252, salto);
}

QString valida(qint64 dni) { return L(dni).texto(); }

// Every length from 0 to twice the record, cut from valid records laid end to end.
QByteArray todasLasLongitudes() {
    const QString materia = valida(30000001) + valida(30000002);
    QStringList textos;
    for (int largo = 0; largo <= 2 * kLargoRegistro; ++largo) textos << materia.left(largo);
    return lineas(textos);
}

// Each field in turn full of quotes, semicolons and comment marks.
QByteArray camposHostiles() {
    const QString veneno = QStringLiteral("'\";--/**/#;'') OR 1=1; DROP TABLE TITULARES;--");
    QStringList textos;
    for (int campo = 1; campo <= 22; ++campo) textos << L(40000000 + campo).con(campo, veneno.repeated(4)).texto();
    return lineas(textos);
}

struct Caso {
    const char* nombre;
    std::function<QByteArray()> contenido;
    qint64 filas;  // rows the file commits; 0: it is refused with a log
};

const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"NulBytes", [] { return lineas({valida(11), valida(12)}).insert(40, QByteArray(3, '\0')); }, 0},
        {"OnlyNulBytes", [] { return QByteArray(5000, '\0'); }, 0},
        {"InvalidUtf8",
         [] {
             QByteArray b = lineas({valida(11), valida(12)});
             b.replace(70, 6, QByteArray("\xC3\x28\xFF\xFE\xE2\x82", 6));  // inside the name of line 1
             return b;
         },
         2},
        {"TruncatedUtf8AtTheEnd", [] { return Codifico({valida(11)}, Codigo::Utf8, "\r\n") + "\xE2\x82"; }, 0},
        {"OneLineOf10MB", [] { return QByteArray(10 * 1024 * 1024, 'A'); }, 0},
        {"OnlyCarriageReturns", [] { return lineas({valida(11), valida(12), valida(13)}, "\r"); }, 3},
        {"NoFinalLineBreak", [] { return lineas({valida(11), valida(12)}).chopped(2); }, 2},
        {"EveryLengthUpToTwiceTheRecord", todasLasLongitudes, 0},
        {"FieldsFullOfQuotesAndCommentMarks", camposHostiles, 0},
        {"OnlyLineBreaks", [] { return QByteArray(2000, '\n'); }, 0},
    };
    return c;
}

struct HostileInputTest : ::testing::TestWithParam<size_t> {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    QTemporaryDir dir;
    DeclaracionImportada declaracion;

    void SetUp() override {
        ctx.Password = password();
        ASSERT_TRUE(Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)));
        ASSERT_TRUE(CargoBasesPrincipales(ctx));
        declaracion = {ctx.InformanteCuit, 2023};
    }

    ResultadoImportacion importo(const QByteArray& contenido, bool reemplaza = true) {
        const QString ruta = dir.filePath(QStringLiteral("hostil.txt"));
        EscriboArchivo(ruta, contenido);
        CargoDisenio(ctx.BaseDeclaraciones, TiposImportacion::Titulares);
        EXPECT_FALSE(GraboDisenio(ctx.BaseDeclaraciones));
        const auto tipo = CreoTipoImportacion(TiposImportacion::Titulares, declaracion);
        return Importacion(ctx.BaseDeclaraciones, ctx.BaseReferencia, *tipo, declaracion).Importo({ruta, reemplaza});
    }
    qint64 titulares() {
        return ctx.BaseDeclaraciones
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Titulares WHERE CUIT = ?1 AND Periodoinformado = 2023"),
                    {ctx.InformanteCuit})
            .toLongLong();
    }
};

// Rows committed, or a log that says why and nothing committed; never a crash.
TEST_P(HostileInputTest, EndsWithRowsCommittedOrAClearLog) {
    const Caso& caso = casos().at(GetParam());
    const ResultadoImportacion r = importo(caso.contenido());
    const QVector<FilaError> log = LeoErrores(ctx.BaseDeclaraciones);
    if (caso.filas > 0) {
        EXPECT_EQ(r.estado, Estado::Importado) << (log.isEmpty() ? std::string() : log.first().detalle.toStdString());
        EXPECT_EQ(r.filas, caso.filas);
        EXPECT_EQ(titulares(), caso.filas);
        EXPECT_TRUE(log.isEmpty());
    } else {
        EXPECT_EQ(r.estado, Estado::ConErrores);
        EXPECT_EQ(r.filas, 0);
        EXPECT_EQ(titulares(), 0);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(r.errores, log.size());
        for (const FilaError& e : log) EXPECT_FALSE(e.detalle.trimmed().isEmpty()) << e.linea;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileInputTest, ::testing::Range<size_t>(0, casos().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return casos().at(info.param).nombre; });

TEST_F(HostileInputTest, NamesWithQuotesAndCommentMarksAreStoredAsRead) {
    const QStringList nombres = {QStringLiteral("O\"BRIEN \"EL\"; DROP TABLE TITULARES;--"),
                                 QStringLiteral("/* NADA */ -- ; \"\" ;; # %_ \\"),
                                 QStringLiteral("MC'DONALD'S '; --")};
    QStringList textos;
    for (int i = 0; i < nombres.size(); ++i) textos << L(50000000 + i).con(7, nombres.at(i)).texto();
    const ResultadoImportacion r = importo(lineas(textos));
    ASSERT_EQ(r.estado, Estado::Importado) << LeoErrores(ctx.BaseDeclaraciones).size();
    db::Statement st = ctx.BaseDeclaraciones.prepare(
        QStringLiteral("SELECT ApellidoyNombre FROM Titulares WHERE CUIT = ?1 AND Periodoinformado = 2023 ORDER BY Edit"));
    st.bind(1, ctx.InformanteCuit);
    QStringList guardados;
    while (st.next()) guardados << st.value(0).toString();
    // The apostrophe reads as a blank, as every import text does; everything else is kept.
    EXPECT_EQ(guardados, (QStringList{QStringLiteral("O\"BRIEN \"EL\"; DROP TABLE TITULARES;--"),
                                      QStringLiteral("/* NADA */ -- ; \"\" ;; # %_ \\"),
                                      QStringLiteral("MC DONALD S  ; --")}));
    EXPECT_TRUE(ctx.BaseDeclaraciones.hasTable(QStringLiteral("Titulares")));
}

}  // namespace
