/*
 * Parameterized tests that feed each of the three import kinds damaged or unusual files. Each
 * import must either commit rows or log why and commit nothing. `tipos` gives each kind its table
 * and a builder of a valid line, optionally with one field replaced. `casos` gives each file's
 * content and the rows the Titulares kind must commit. The fixture writes the content to a file,
 * runs ImportacionPrueba::importo and counts the rows stored for the informant and period 2023.
 */
#include <gtest/gtest.h>
#include <functional>

#include "support/ImportacionPrueba.h"

namespace {

using L = LineaTitularPrueba;
using Estado = ResultadoImportacion::Estado;

// One import kind: its valid line (with field `campo` replaced when given) and its table.
struct Tipo {
    QString tipo;
    // Table the kind's rows are stored in; `guardadas` counts in it.
    QString tabla;
    // campo 0 gives the unchanged valid line; otherwise field `campo` (from 1) holds `texto`.
    std::function<QString(qint64 dni, int campo, const QString& texto)> linea;
    // Number of fields: 22 for Titulares; the other kinds take theirs from the positions of their
    // test line.
    int campos = 0;
};

// Built once on first use; the parameter index picks an entry, and Range(0, 3) covers these three.
const QList<Tipo>& tipos() {
    static const QList<Tipo> t = {
        {TiposImportacion::Titulares, QStringLiteral("Titulares"),
         [](qint64 dni, int campo, const QString& texto) {
             L l(dni);
             return (campo > 0 ? l.con(campo, texto) : l).texto();
         },
         22},
        {TiposImportacion::Cuotapartistas, QStringLiteral("FonInvTitulares"),
         [](qint64 dni, int campo, const QString& texto) {
             LineaPrueba l = LineaPrueba::cuotapartista(dni);
             return (campo > 0 ? l.con(campo, texto) : l).texto();
         },
         static_cast<int>(LineaPrueba::cuotapartista().posiciones().size())},
        {TiposImportacion::Fundaciones, QStringLiteral("Fundaciones"),
         [](qint64 dni, int campo, const QString& texto) {
             LineaPrueba l = LineaPrueba::fundacion(dni);
             return (campo > 0 ? l.con(campo, texto) : l).texto();
         },
         static_cast<int>(LineaPrueba::fundacion().posiciones().size())},
    };
    return t;
}

// Windows-1252 text with CRLF breaks unless another break is given.
QByteArray lineas(const QStringList& textos, const QByteArray& salto = "\r\n") {
    return Codifico(textos, Codigo::Windows1252, salto);
}

QString valida(const Tipo& t, qint64 dni) { return t.linea(dni, 0, QString()); }

// Every length from 0 to twice the record, cut from valid records laid end to end.
QByteArray todasLasLongitudes(const Tipo& t) {
    // Two different valid records end to end, so prefixes longer than one record reach into the
    // second.
    const QString materia = valida(t, 30000001) + valida(t, 30000002);
    QStringList textos;
    // Lengths 0 through twice the record length, each prefix on its own line.
    for (int largo = 0; largo <= 2 * valida(t, 1).size(); ++largo) textos << materia.left(largo);
    return lineas(textos);
}

// Each field in turn full of quotes, semicolons and comment marks.
QByteArray camposHostiles(const Tipo& t) {
    const QString veneno = QStringLiteral("'\";--/**/#;'') OR 1=1; DROP TABLE TITULARES;--");
    QStringList textos;
    // One line per field, each with its own DNI from 40000001, with that field replaced by four
    // copies of the text.
    for (int campo = 1; campo <= t.campos; ++campo) textos << t.linea(40000000 + campo, campo, veneno.repeated(4));
    return lineas(textos);
}

struct Caso {
    const char* nombre;
    std::function<QByteArray(const Tipo&)> contenido;
    qint64 filas;  // rows the share-holder file commits; 0: it is refused with a log
};

const std::vector<Caso>& casos() {
    // NulBytes puts three NULs at byte 40 of the first line. InvalidUtf8 overwrites six bytes at
    // offset 70, yet Titulares still commits both lines. Bare CR breaks still split three lines,
    // and a missing final break loses no line.
    static const std::vector<Caso> c = {
        {"NulBytes", [](const Tipo& t) { return lineas({valida(t, 11), valida(t, 12)}).insert(40, QByteArray(3, '\0')); }, 0},
        {"OnlyNulBytes", [](const Tipo&) { return QByteArray(5000, '\0'); }, 0},
        {"InvalidUtf8",
         [](const Tipo& t) {
             QByteArray b = lineas({valida(t, 11), valida(t, 12)});
             b.replace(70, 6, QByteArray("\xC3\x28\xFF\xFE\xE2\x82", 6));  // inside the name of line 1
             return b;
         },
         2},
        {"TruncatedUtf8AtTheEnd", [](const Tipo& t) { return Codifico({valida(t, 11)}, Codigo::Utf8, "\r\n") + "\xE2\x82"; }, 0},
        {"OneLineOf10MB", [](const Tipo&) { return QByteArray(10 * 1024 * 1024, 'A'); }, 0},
        {"OnlyCarriageReturns", [](const Tipo& t) { return lineas({valida(t, 11), valida(t, 12), valida(t, 13)}, "\r"); }, 3},
        {"NoFinalLineBreak", [](const Tipo& t) { return lineas({valida(t, 11), valida(t, 12)}).chopped(2); }, 2},
        {"EveryLengthUpToTwiceTheRecord", todasLasLongitudes, 0},
        {"FieldsFullOfQuotesAndCommentMarks", camposHostiles, 0},
        {"OnlyLineBreaks", [](const Tipo&) { return QByteArray(2000, '\n'); }, 0},
    };
    return c;
}

// The parameter is the index into tipos and the index into casos.
struct HostileInputTest : ImportacionPrueba, ::testing::WithParamInterface<std::tuple<int, size_t>> {
    ResultadoImportacion importo(const Tipo& t, const QByteArray& contenido, bool reemplaza = true) {
        const QString ruta = dir.filePath(QStringLiteral("hostil.txt"));
        EscriboArchivo(ruta, contenido);
        return ImportacionPrueba::importo(t.tipo, ruta, reemplaza);
    }
    qint64 guardadas(const Tipo& t) {
        // Counts only the informant's rows for period 2023, so a refused import must leave this at
        // 0.
        return ctx.BaseDeclaraciones
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = 2023").arg(t.tabla),
                    {ctx.InformanteCuit})
            .toLongLong();
    }
};

// Rows committed, or a log that says why and nothing committed; never a crash. The share-holder
// files end as the case says.
TEST_P(HostileInputTest, EndsWithRowsCommittedOrAClearLog) {
    const Tipo& t = tipos().at(std::get<0>(GetParam()));
    const Caso& caso = casos().at(std::get<1>(GetParam()));
    const ResultadoImportacion r = importo(t, caso.contenido(t));
    const QVector<FilaError> log = LeoErrores(ctx.BaseDeclaraciones);
    // Only Titulares is held to the case's outcome and row count, with the first log detail
    // printed on failure; every kind must still meet the rule below.
    if (t.tipo == TiposImportacion::Titulares) {
        EXPECT_EQ(r.estado, caso.filas > 0 ? Estado::Importado : Estado::ConErrores)
            << (log.isEmpty() ? std::string() : log.first().detalle.toStdString());
        EXPECT_EQ(r.filas, caso.filas);
    }
    // Committed: rows stored match the result and the log is empty. Refused: nothing stored, one
    // log entry per error counted, and no entry with a blank detail.
    if (r.estado == Estado::Importado) {
        EXPECT_GT(r.filas, 0);
        EXPECT_EQ(guardadas(t), r.filas);
        EXPECT_TRUE(log.isEmpty());
    } else {
        EXPECT_EQ(r.estado, Estado::ConErrores);
        EXPECT_EQ(r.filas, 0);
        EXPECT_EQ(guardadas(t), 0);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(r.errores, log.size());
        for (const FilaError& e : log) EXPECT_FALSE(e.detalle.trimmed().isEmpty()) << e.linea;
    }
}

// Every kind crossed with every case; names such as Kind<tipo>_NulBytes come from the kind id and
// the case name.
INSTANTIATE_TEST_SUITE_P(Files, HostileInputTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range<size_t>(0, casos().size())),
                         [](const ::testing::TestParamInfo<std::tuple<int, size_t>>& info) {
                             return "Kind" + tipos().at(std::get<0>(info.param)).tipo.toStdString() + "_" +
                                    casos().at(std::get<1>(info.param)).nombre;
                         });

TEST_F(HostileInputTest, NamesWithQuotesAndCommentMarksAreStoredAsRead) {
    const QStringList nombres = {QStringLiteral("O\"BRIEN \"EL\"; DROP TABLE TITULARES;--"),
                                 QStringLiteral("/* NADA */ -- ; \"\" ;; # %_ \\"),
                                 QStringLiteral("MC'DONALD'S '; --")};
    QStringList textos;
    // Distinct DNIs from 50000000, with the name in field 7.
    for (int i = 0; i < nombres.size(); ++i) textos << L(50000000 + i).con(7, nombres.at(i)).texto();
    const ResultadoImportacion r = importo(tipos().first(), lineas(textos));
    // On failure, the size of the error log is printed.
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
    // The table still exists after names that hold DROP TABLE were stored.
    EXPECT_TRUE(ctx.BaseDeclaraciones.hasTable(QStringLiteral("Titulares")));
}

}  // namespace
