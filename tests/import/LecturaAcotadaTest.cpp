#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "import/ArchivoZip.h"
#include "import/CeldasPlanilla.h"
#include "import/FuenteCsv.h"
#include "import/LectorLineas.h"
#include "import/LibroPlanilla.h"
#include "import/TipoImportacion.h"
#include "import/XmlEntrada.h"
#include "support/ImportacionPrueba.h"
#include "support/LibroPrueba.h"
#include "support/QtPrinters.h"

// Files whose counts would make a reader hold memory without end are read in a child process,
// whose peak memory is measured: each is refused holding a bounded amount, whatever the count.

namespace {

using Estado = ResultadoImportacion::Estado;

const QByteArray kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The value of a line of /proc/self/status, in kB.
qint64 estadoKb(const char* clave) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(clave)) return linea.mid(qstrlen(clave)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// How a reading ended in a child process of its own: whether it exited by itself, what it said,
// and the most memory it held beyond what it held when it began.
struct EnHijo {
    bool termino = false;
    QString mensaje;
    qint64 masMb = 0;
};

EnHijo LeoEnHijo(const std::function<QString()>& lectura) {
    const qint64 virtualKb = estadoKb("VmSize:");
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        // Backstops, so that a reader gone wrong fails the test instead of taking the machine:
        // the child dies with its parent, and within bounds of processor time and address space.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const rlimit cpu{300, 300};
        setrlimit(RLIMIT_CPU, &cpu);
        const rlim_t espacio = static_cast<rlim_t>(virtualKb + (2LL << 20)) * 1024;
        const rlimit memoria{espacio, espacio};
        setrlimit(RLIMIT_AS, &memoria);
        // The peak is measured from here: "5" sets it to what is resident now.
        QFile pico(QStringLiteral("/proc/self/clear_refs"));
        if (pico.open(QIODevice::WriteOnly)) pico.write("5");
        pico.close();
        const qint64 antesKb = estadoKb("VmRSS:");
        const QString mensaje = lectura();
        const QByteArray dicho = QByteArray::number((estadoKb("VmHWM:") - antesKb) / 1024) + '\n' + mensaje.toUtf8();
        const bool escrito = write(tubo[1], dicho.constData(), static_cast<size_t>(dicho.size())) == dicho.size();
        _exit(escrito ? 0 : 1);
    }
    close(tubo[1]);
    QByteArray dicho;
    char bloque[4096];
    for (ssize_t n; (n = read(tubo[0], bloque, sizeof bloque)) > 0;) dicho.append(bloque, n);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    const qsizetype salto = dicho.indexOf('\n');
    return {WIFEXITED(estado) && WEXITSTATUS(estado) == 0, QString::fromUtf8(dicho.mid(salto + 1)), dicho.left(salto).toLongLong()};
}

// Every row of every sheet; the workbook's failure, or nothing.
QString LeoLibroEntero(const QString& ruta) {
    QString falla;
    const auto libro = LibroPlanilla::abro(ruta, falla);
    if (!libro) return falla;
    FilaPlanilla fila;
    for (QString nombre; libro->siguienteHoja(nombre);)
        while (libro->siguienteFila(fila)) {
        }
    libro->terminoLectura();
    return libro->falla();
}

// Markup repeated, with a few random letters in a comment now and then, so that it compresses
// as a real part does, well under the archive's ratio cap.
QByteArray repetido(const QByteArray& marca, qint64 veces) {
    QByteArray xml;
    xml.reserve(marca.size() * veces + veces / 2);
    QRandomGenerator azar(7316);
    for (qint64 i = 0; i < veces; ++i) {
        xml += marca;
        if (i % 64 == 63) {
            xml += "<!--";
            for (int k = 0; k < 8; ++k) xml += static_cast<char>('a' + azar.bounded(26));
            xml += "-->";
        }
    }
    return xml;
}

struct LecturaAcotadaTest : ImportacionPrueba {
    QString xlsx(const QString& nombre, const QByteArray& hoja, const QByteArray& compartidas = {}) {
        const QString ruta = dir.filePath(nombre);
        QVector<QPair<QString, QByteArray>> entradas{
            {"xl/workbook.xml", "<workbook " + kNs + "><sheets><sheet name=\"H\" sheetId=\"1\"/></sheets></workbook>"},
            {"xl/worksheets/sheet1.xml", hoja}};
        if (!compartidas.isEmpty()) entradas.append({"xl/sharedStrings.xml", compartidas});
        EscriboZip(ruta, entradas);
        return ruta;
    }
};

// Ten million open elements (30 MB of them) are refused at the 65th level, with
// what little the reader holds.
TEST_F(LecturaAcotadaTest, DeepNestingIsRefusedHoldingLittle) {
    const QString ruta = xlsx("hondo.xlsx", "<worksheet " + kNs + "><sheetData>" + repetido("<a>", 10'000'000));
    const EnHijo r = LeoEnHijo([&] { return LeoLibroEntero(ruta); });
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.mensaje, XmlEntrada::mensajeXml("xl/worksheets/sheet1.xml"));
    EXPECT_LT(r.masMb, 16);
}

// Sixteen empty shared strings for each row a sheet can have are refused: their number is capped
// as their text is, and with it what their index holds.
TEST_F(LecturaAcotadaTest, SharedStringsPastTheirCapAreRefusedHoldingTheCap) {
    const qint64 cuantas = 16 * kFilasMaximas;
    const QString ruta =
        xlsx("compartidas.xlsx", "<worksheet " + kNs + "><sheetData/></worksheet>", "<sst " + kNs + ">" + repetido("<si/>", cuantas) + "</sst>");
    const EnHijo r = LeoEnHijo([&] { return LeoLibroEntero(ruta); });
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.mensaje, ArchivoZip::mensajeDemasiadoGrande("xl/sharedStrings.xml"));
    EXPECT_LT(r.masMb, 96);
    ASSERT_EQ(importo("1", fija({LineaTitularPrueba(11).texto()})).estado, Estado::Importado);
    const QStringList antes = filas("Titulares");
    EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, ArchivoZip::mensajeDemasiadoGrande("xl/sharedStrings.xml")}}));
    EXPECT_EQ(filas("Titulares"), antes);
}

// Rows of a CSV file held back until a later one proves the decimal mark keep only the header's
// columns, and no more bytes than a cap: a thousand rows of 30,000 empty cells each and an
// ambiguous number ("1.234") are read holding little.
TEST_F(LecturaAcotadaTest, CsvRowsHeldBackHoldBoundedMemory) {
    const QVector<FilaDisenio> disenio = LeoDisenio(base(), QStringLiteral("1"));
    const PlanillaCsv planilla(disenio);
    QByteArray csv = planilla.encabezado().toUtf8() + "\r\n";
    const QByteArray fila = QByteArray("1.234;").repeated(disenio.size()) + QByteArray(30000, ';') + "\r\n";
    for (int i = 0; i < 1000; ++i) csv += fila;
    const QString ruta = dir.filePath(QStringLiteral("retenidas.csv"));
    EscriboArchivo(ruta, csv);
    csv.clear();
    csv.squeeze();
    const auto tipo = CreoTipoImportacion(QStringLiteral("1"), declaracion, importes);
    const FuenteCsv fuente(FormatosDeDisenio(disenio));
    const EnHijo r = LeoEnHijo([&] {
        LectorLineas lector;
        if (const auto falla = lector.abro(ruta)) return falla->mensaje;
        const auto registros = fuente.registros(lector, *tipo);
        Registro registro;
        qint64 leidos = 0;
        while (registros->siguiente(registro)) ++leidos;
        return QString::number(leidos);
    });
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.mensaje, "1000");
    EXPECT_LT(r.masMb, 16);
}

// A quoted row that goes on over lines keeps at most a sheet's columns and a few cells' worth of
// characters: past either it is refused at its row, and the rows after it are read.
TEST_F(LecturaAcotadaTest, ACsvRowOverManyLinesIsCappedAndRefused) {
    const PlanillaCsv planilla(LeoDisenio(base(), QStringLiteral("1")));
    const QString valida = planilla.fila(LineaTitularPrueba(11).texto());
    const QString celdas = "\"1\n" + QString("x\"" + QString(10000, ';') + "\"\n").repeated(2) + "x\"";
    const QString texto = "\"" + QString(QString(60000, 'x') + "\";\"\n").repeated(5) + "x\"";
    for (const QString& larga : {celdas, texto}) {
        const QString ruta = dir.filePath(QStringLiteral("larga.csv"));
        EscriboArchivo(ruta, Codifico({planilla.encabezado(), larga, valida}, Codigo::Windows1252, "\n"));
        EXPECT_EQ(importo("1", ruta).estado, Estado::ConErrores);
        EXPECT_EQ(errores().mid(1), (QVector<FilaError>{{2, FuenteCsv::mensajeLarga()}}));
    }
}

// Only days of the years 1 to 9999 are dates: a serial number past them, or none, stays a number
// and is never cast to a count that cannot hold it.
TEST(FechaDeSerieTest, OnlyDaysOfFourDigitYearsAreDates) {
    const double nada = std::numeric_limits<double>::quiet_NaN(), infinito = std::numeric_limits<double>::infinity();
    struct Caso {
        double serie;
        bool base1904;
        QDate dia;
    } const casos[] = {
        {45000, false, QDate(2023, 3, 15)},
        {2958465, false, QDate(9999, 12, 31)},
        {2958466, false, {}},
        {2957003, true, QDate(9999, 12, 31)},
        {2957004, true, {}},
        {-693593, false, QDate(1, 1, 2)},
        {-693596, false, {}},
        {1e300, false, {}},
        {-1e300, true, {}},
        {nada, false, {}},
        {infinito, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        EXPECT_EQ(FechaDeSerie(c.serie, c.base1904), c.dia);
    }
}

}  // namespace
