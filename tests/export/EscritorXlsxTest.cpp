#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "export/EscritorXlsx.h"
#include "export/XmlXlsx.h"
#include "support/CeldasXlsx.h"

namespace {

using exportacion::Celda;
using exportacion::EscritorXlsx;

Celda texto(const QString& t) {
    Celda c;
    c.clase = Celda::Clase::Texto;
    c.texto = t;
    return c;
}

Celda numero(double valor) {
    Celda c;
    c.clase = Celda::Clase::Numero;
    c.numero = valor;
    return c;
}

Celda fecha(const QDate& dia) {
    Celda c;
    c.clase = Celda::Clase::Fecha;
    c.fecha = dia;
    return c;
}

FormatoCampo campo(const QString& descripcion, int longitud,
                   FormatoCampo::Clase clase = FormatoCampo::Clase::Texto, int decimales = 0) {
    FormatoCampo f;
    f.descripcion = descripcion;
    f.longitud = longitud;
    f.clase = clase;
    f.decimales = decimales;
    return f;
}

// The sheet's XML, and whether it parses as XML 1.0.
struct Hoja {
    QString xml;
    QString error;
};

struct EscritorXlsxTest : ::testing::Test {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));

    // One cell a row, under the header of `formatos`.
    QString escribo(const FormatosCampo& formatos, const QVector<Celda>& celdas, const QString& nombre = QStringLiteral("hoja")) {
        EscritorXlsx escritor(ruta, nombre);
        escritor.encabezado(formatos);
        for (const Celda& c : celdas) escritor.fila({c});
        escritor.cierro();
        return escritor.falla();
    }
    Hoja hoja() const {
        Hoja h{QString::fromUtf8(EntradaZip(ruta, QString::fromLatin1(exportacion::xlsx::kEntradaHoja))), {}};
        QXmlStreamReader xml(h.xml);
        while (!xml.atEnd()) xml.readNext();
        if (xml.hasError()) h.error = xml.errorString();
        return h;
    }
};

// Texts go as a suite reads them: the characters XML 1.0 forbids as _xHHHH_, a text that looks
// like such an escape with its "_" escaped, markup characters as entities, blanks at either end
// kept, every other character as it is; the sheet's name too.
TEST_F(EscritorXlsxTest, TextsAreWrittenAsASuiteReadsThem) {
    const struct {
        QString texto;
        QString leido;  // the cell's text once the XML is parsed
    } casos[] = {
        {QStringLiteral("A\x01" "B\x1f"), QStringLiteral("A_x0001_B_x001F_")},
        {QStringLiteral("linea\r\notra\tcol"), QStringLiteral("linea_x000D_\notra\tcol")},
        {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("x_xFFFE__xFFFF_")},
        {QStringLiteral("_x0041_ y _xab1F_"), QStringLiteral("_x005F_x0041_ y _x005F_xab1F_")},
        {QStringLiteral("_x41_ _X0041_ _x00G1_"), QStringLiteral("_x41_ _X0041_ _x00G1_")},
        {QStringLiteral("P&G <1> \"q\" 'r'"), QStringLiteral("P&G <1> \"q\" 'r'")},
        {QStringLiteral("  dos al borde "), QStringLiteral("  dos al borde ")},
        {QString::fromUtf8("ÑANDÚ € 😀"), QString::fromUtf8("ÑANDÚ € 😀")},
        {QStringLiteral("mitad ") + QChar(0xD800), QStringLiteral("mitad ") + QChar(QChar::ReplacementCharacter)},
    };
    QVector<Celda> celdas;
    for (const auto& c : casos) celdas << texto(c.texto);
    const QString nombre = QStringLiteral("Hoja \"1\" & <2>");
    ASSERT_EQ(escribo({campo(QStringLiteral("Texto"), 20)}, celdas, nombre), QString());
    QXmlStreamReader libro(EntradaZip(ruta, QStringLiteral("xl/workbook.xml")));
    while (libro.readNextStartElement() && libro.name() != QLatin1String("sheet"))
        if (libro.name() != QLatin1String("workbook") && libro.name() != QLatin1String("sheets")) libro.skipCurrentElement();
    EXPECT_EQ(libro.attributes().value(QLatin1String("name")).toString(), nombre) << libro.errorString().toStdString();
    const Hoja h = hoja();
    EXPECT_EQ(h.error, QString()) << h.xml.toStdString();
    const auto leidas = CeldasXlsx(ruta);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].texto.toStdString());
        EXPECT_EQ(leidas.value(QStringLiteral("A%1").arg(i + 2)).valor, casos[i].leido);
    }
    EXPECT_TRUE(h.xml.contains(QStringLiteral("<t xml:space=\"preserve\">  dos al borde </t>"))) << h.xml.toStdString();
}

// Numbers are written in the C locale with the digits that give back the same double; dates are
// the suites' day numbers, the days before their 29/02/1900 counted as they count them, and a
// day before 1900 (which has no number) a text the import reads as that date.
TEST_F(EscritorXlsxTest, NumbersAndDatesReadBackExactly) {
    const double numeros[] = {0.1 + 0.2, 123456789.123456789, 99999999999999.99, -1234.5, 0.1696, 1e20, 5e-324, 1500};
    const struct {
        QDate dia;
        const char* valor;
        const char* formato;
    } fechas[] = {
        {QDate(1900, 1, 1), "1", "dd/mm/yyyy"},         {QDate(1900, 2, 28), "59", "dd/mm/yyyy"},
        {QDate(1900, 3, 1), "61", "dd/mm/yyyy"},        {QDate(2020, 3, 1), "43891", "dd/mm/yyyy"},
        {QDate(1899, 12, 31), "1899-12-31", "@"},
    };
    QVector<Celda> celdas;
    for (double n : numeros) celdas << numero(n);
    for (const auto& f : fechas) celdas << fecha(f.dia);
    ASSERT_EQ(escribo({campo(QStringLiteral("Valor"), 15, FormatoCampo::Clase::Numero, 2)}, celdas), QString());
    const auto leidas = CeldasXlsx(ruta);
    int fila = 2;
    for (double n : numeros) {
        const CeldaXlsx c = leidas.value(QStringLiteral("A%1").arg(fila++));
        SCOPED_TRACE(c.valor.toStdString());
        bool ok = false;
        EXPECT_EQ(c.valor.toDouble(&ok), n);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(c.valor.contains(QLatin1Char(',')));
    }
    for (const auto& f : fechas) {
        SCOPED_TRACE(f.dia.toString().toStdString());
        const CeldaXlsx c = leidas.value(QStringLiteral("A%1").arg(fila++));
        EXPECT_EQ(c.valor, QLatin1String(f.valor));
        EXPECT_EQ(c.formato, QLatin1String(f.formato));
    }
}

// Zip64 only where a sheet at the most rows could pass 4 GB (it keeps the workbook readable by
// the widest range of programs); a field two thousand characters wide takes it, and the workbook
// still reads back.
TEST_F(EscritorXlsxTest, Zip64OnlyWhenTheSheetCouldPassFourGigabytes) {
    const FormatoCampo nombre = campo(QStringLiteral("Apellido y nombre"), 50);
    const FormatoCampo importe = campo(QStringLiteral("Valuación"), 15, FormatoCampo::Clase::Numero, 2);
    const FormatoCampo largo = campo(QStringLiteral("Notas"), 2000);
    const struct {
        FormatosCampo formatos;
        bool zip64;
    } casos[] = {
        {FormatosCampo(8, nombre) + FormatosCampo(10, importe), false},
        {FormatosCampo(30, importe), false},
        {FormatosCampo(20, nombre), true},
        {{largo}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formatos.size());
        EXPECT_EQ(exportacion::xlsx::HojaNecesitaZip64(c.formatos, EscritorXlsx::kFilasMaximas), c.zip64);
    }
    ASSERT_EQ(escribo({largo}, {texto(QStringLiteral("una nota"))}), QString());
    EXPECT_EQ(CeldasXlsx(ruta).value(QStringLiteral("A2")).valor, QStringLiteral("una nota"));
}

// A sheet holds 1,048,576 rows: one more data row than fit under the header is refused.
TEST_F(EscritorXlsxTest, RowsPastTheSheetAreRefused) {
    EscritorXlsx escritor(ruta, QStringLiteral("hoja"));
    escritor.encabezado({campo(QStringLiteral("N"), 1, FormatoCampo::Clase::Numero)});
    const QVector<Celda> fila{numero(1)};
    for (qint64 i = 0; i < EscritorXlsx::kFilasMaximas; ++i) escritor.fila(fila);
    EXPECT_FALSE(escritor.fallo());
    escritor.fila(fila);
    EXPECT_EQ(escritor.falla(), QStringLiteral("La declaración tiene más filas de las 1048575 que admite una hoja "
                                               ".xlsx: expórtela a un archivo .csv."));
    EXPECT_FALSE(escritor.cierro());
}

// A write the system refuses (here past the file-size limit, as a full disk refuses it) is
// reported with its cause in Spanish.
TEST_F(EscritorXlsxTest, AFailedWriteGivesTheSystemsReason) {
    struct LimiteTamanio {
        rlimit previo{};
        explicit LimiteTamanio(rlim_t bytes) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &previo);
            rlimit limite = previo;
            limite.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        ~LimiteTamanio() { setrlimit(RLIMIT_FSIZE, &previo); }
    };
    QVector<Celda> celdas;
    for (int i = 0; i < 200000; ++i) celdas << texto(QStringLiteral("TITULAR %1").arg(i * 7919 % 1000003));
    QString falla;
    {
        const LimiteTamanio limite(64 * 1024);
        falla = escribo({campo(QStringLiteral("Texto"), 20)}, celdas);
    }
    EXPECT_TRUE(falla.startsWith(QStringLiteral("No se puede escribir la planilla ") + ruta)) << falla.toStdString();
    EXPECT_TRUE(falla.endsWith(QStringLiteral(": el archivo pasa del tamaño máximo que el sistema permite escribir")))
        << falla.toStdString();
}

}  // namespace
