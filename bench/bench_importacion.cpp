// Importing a share-holder file and a unit-holder file (10 funds) of 1,000,000 valid lines each
// into a declaration, against the floor: the share-holder rows, already split into fields,
// inserted into a table of the staging columns in the same encrypted database through one
// prepared INSERT in one transaction. The share holders are also imported from the CSV file a
// spreadsheet saves of the same rows (";", thousands and decimal separators, quoted names), to
// be compared with the fixed-position run, in time and in the process's CPU time (steadier when
// others share the machine). Each import reports its own peak memory where Linux lets the peak be
// reset; elsewhere the process's so far: run one kind alone for its own ("csv" runs the share
// holders both ways). "xlsx" imports the same share holders from that CSV file and from two
// workbooks (.xlsx) holding them as typed cells, the names as inline strings (as libxlsxwriter
// writes them) and as shared strings (as a suite writes them), and prints the ratio of each to
// the CSV file; the goal is a workbook within twice its CSV file's time, in at most 256 MB.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_importacion [lines] [titulares|cuotapartistas|csv|xlsx|ambos]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>

#include "db/Database.h"
#include "db/Schema.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/ArchivoZip.h"
#include "import/LibroPlanilla.h"
#include "import/XmlEntrada.h"
#include "import/TiposImportacion.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Fixtures.h"
#include "support/LibroPrueba.h"
#include "support/MessageRecorder.h"
#include "support/PlanillaCsv.h"
#include "support/ProgramaAbierto.h"

namespace {

// One share holder of the generated file, with the values the import stages for it.
struct Fila {
    bool juridica = false;
    QString documento;  // 11 digits
    QString nombre;     // as written in the file
    QString nombreGuardado;
    qint64 acciones = 0;
};

class Generador {
public:
    Fila fila(int i) {
        Fila f;
        f.juridica = i % 10 == 0;
        if (f.juridica) {
            f.documento = CuitValido(30, ultimoCuit_ + 1);
            ultimoCuit_ = f.documento.mid(2, 8).toLongLong();
        } else {
            f.documento = QString::number(10000000 + i).rightJustified(11, '0');
        }
        f.nombre = (i % 7 == 0 ? QStringLiteral("MUÑOZ TITULAR %1") : QStringLiteral("PEREZ TITULAR %1")).arg(i);
        f.nombreGuardado = QString(f.nombre).replace(QChar(u'Ñ'), QChar('N'));
        f.acciones = 100 + i % 1000;
        return f;
    }

private:
    qint64 ultimoCuit_ = 70000000;
};

QString linea(const Fila& f) {
    LineaTitularPrueba l = f.juridica ? LineaTitularPrueba::juridica(f.documento) : LineaTitularPrueba();
    l.con(5, f.documento).con(7, f.nombre).con(8, "AVENIDA CORRIENTES").con(17, "CIUDAD AUTONOMA");
    l.con(18, QString::number(f.acciones).rightJustified(12, '0'));
    return l.texto();
}

QString lineaTitular(int i) {
    static Generador g;  // lines are asked for in order
    return linea(g.fila(i));
}

// The same share holders as a spreadsheet's CSV rows; the header row comes first.
const PlanillaCsv* planillaTitulares = nullptr;
QString filaTitular(int i) {
    static Generador g;
    if (i == 0) return planillaTitulares->encabezado();
    Fila f = g.fila(i);
    if (i % 5 == 0) f.nombre.replace(QStringLiteral("PEREZ "), QStringLiteral("PEREZ; "));  // quoted in the file
    return planillaTitulares->fila(linea(f));
}

// The same share holders as a workbook's rows: texts, numbers and the percentage typed, the
// names as inline strings or shared ones (every other text is shared, as a suite shares repeated
// texts).
void generoLibro(const QString& ruta, int lineas, const QVector<FilaDisenio>& disenio, bool nombresCompartidos) {
    const FormatosCampo formatos = FormatosDeDisenio(disenio);
    EscritorXlsx libro(ruta);
    libro.fila(EncabezadoPrueba(disenio));
    Generador g;
    for (int i = 1; i <= lineas; ++i) {
        Fila f = g.fila(i);
        if (i % 5 == 0) f.nombre.replace(QStringLiteral("PEREZ "), QStringLiteral("PEREZ; "));
        FilaPrueba fila = FilaDeLinea(disenio, formatos, linea(f));
        fila[6] = nombresCompartidos ? CeldaPrueba::de(f.nombre)
                                     : CeldaPrueba::crudo("<c r=\"REF\" t=\"inlineStr\"><is><t>" + f.nombre + "</t></is></c>");
        libro.fila(fila);
    }
}

// The floors of a workbook's reading: its sheet inflated, nothing done with the bytes; and every
// token of it taken apart, no cell read.
qint64 soloHoja(const QString& ruta, bool tokens) {
    QElapsedTimer reloj;
    reloj.start();
    ArchivoZip zip;
    if (zip.abro(ruta)) std::exit(6);
    const QString hoja = QStringLiteral("xl/worksheets/sheet1.xml");
    if (tokens) {
        XmlEntrada xml(zip);
        if (!xml.abro(hoja, 1LL << 40)) std::exit(6);
        while (xml.siguiente()) {
        }
        if (!xml.falla().isEmpty()) std::exit(6);
    } else {
        if (!zip.abroEntrada(hoja, 1LL << 40)) std::exit(6);
        for (QByteArray bloque; zip.leo(bloque) && !bloque.isEmpty();) {
        }
    }
    return reloj.elapsed();
}

constexpr int kFondos = 10;

QString lineaCuotapartista(int i) {
    LineaPrueba l = LineaPrueba::cuotapartista(10000000 + i);
    l.con(1, QString::number(i % kFondos + 1).rightJustified(4, '0'));
    l.con(5, (i % 7 == 0 ? QStringLiteral("MUÑOZ CUOTAPARTISTA %1") : QStringLiteral("PEREZ CUOTAPARTISTA %1")).arg(i));
    l.con(16, QString::number(100 + i % 1000).rightJustified(12, '0'));
    return l.texto();
}

// Lines 1 to `lineas`, after line 0 when `encabezado`.
void generoArchivo(const QString& ruta, int lineas, QString (*linea)(int), bool encabezado) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) std::exit(3);
    QStringList bloque;
    if (encabezado) bloque << linea(0);
    for (int i = 1; i <= lineas; ++i) {
        bloque << linea(i);
        if (bloque.size() == 10000 || i == lineas) {
            archivo.write(Codifico(bloque, Codigo::Windows1252));
            bloque.clear();
        }
    }
}

// Linux only: from here on the peak counts what is resident now, not what was before.
bool reinicioPicoMemoria() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

long picoMemoriaKb() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly))
        for (QByteArray l = estado.readLine(); !l.isEmpty(); l = estado.readLine())
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLong();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

qint64 cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The floor: the same rows and columns, values ready, one prepared INSERT, one transaction.
qint64 piso(db::Database& base, double cuit, int lineas) {
    db::TableDef tabla = db::tableDef(QStringLiteral("Dimporta"));
    tabla.name = QStringLiteral("PisoImportacion");
    base.execute(db::createTableSql(tabla));
    const QStringList columnas{"CUIT", "Periodoinformado", "TipoPersona", "Caracter", "Entidad", "ApellidoyNombre",
                               "Calle", "Numero", "Piso", "Depto", "Sector", "Torre", "Manzana", "CodPost", "Provincia",
                               "Localidad", "CodigoDocumento", "NumeroDocumento", "Pais", "CantidadAcciones",
                               "PorcentajeParticipacion", "ValorNominal", "Valuacion", "SaldoAcreedores", "Edit"};
    QStringList marcas;
    for (int i = 1; i <= columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    Generador g;
    QElapsedTimer reloj;
    reloj.start();
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral("INSERT INTO PisoImportacion (%1) VALUES (%2)")
                                            .arg(columnas.join(", "), marcas.join(", ")));
    const QString vacio;
    for (int i = 1; i <= lineas; ++i) {
        const Fila f = g.fila(i);
        insert.reset();
        int c = 0;
        const auto bind = [&](const QVariant& v) { insert.bind(++c, v); };
        bind(cuit);
        bind(2023.0);
        bind(f.juridica ? QStringLiteral("J") : QStringLiteral("F"));
        bind(f.juridica ? 1.0 : 0.0);
        bind(f.juridica ? 19.0 : 0.0);
        bind(f.nombreGuardado);
        bind(QStringLiteral("AVENIDA CORRIENTES"));
        bind(QStringLiteral("1234"));
        for (int k = 0; k < 5; ++k) bind(vacio);
        bind(QStringLiteral("1043"));
        bind(0.0);
        bind(QStringLiteral("CIUDAD AUTONOMA"));
        bind(f.juridica ? 80.0 : 96.0);
        bind(f.documento.toDouble());
        bind(vacio);
        bind(static_cast<double>(f.acciones));
        bind(0.0);
        bind(1000.0);
        bind(1500.0);
        bind(0.0);
        bind(static_cast<double>(i));
        insert.run();
    }
    tx.commit();
    return reloj.elapsed();
}

struct Medida {
    qint64 ms = 0;
    qint64 cpuMs = 0;  // both threads
    long picoKb = 0;
    bool picoPropio = false;  // the peak is the import's own, not the process's so far
};

// One whole import of `tipo` (replacing), timed from the layout to the commit.
Medida importo(AppContext& ctx, const QString& tipo, const QString& ruta, int lineas) {
    db::Database& base = ctx.BaseDeclaraciones;
    const auto t = CreoTipoImportacion(tipo, DeclaracionDe(ctx));
    // Every run starts from an empty table, so a later run of the same kind deletes nothing.
    base.execute(QStringLiteral("DELETE FROM %1").arg(db::Database::quoted(t->tablaFinal())));
    const bool picoPropio = reinicioPicoMemoria();
    const qint64 cpuAntes = cpuMs();
    QElapsedTimer reloj;
    reloj.start();
    CargoDisenio(base, tipo);
    if (GraboDisenio(base)) std::exit(4);
    Importacion importacion(base, ctx.BaseReferencia, *t, DeclaracionDe(ctx));
    const ResultadoLectura lectura = importacion.ValidoArchivo(*CreoFuenteCampos(base, *t, ruta), {ruta, true});
    const qint64 msLectura = reloj.elapsed();
    const qint64 filas = importacion.GraboTablaRegistro(true);
    const Medida m{reloj.elapsed(), cpuMs() - cpuAntes, picoMemoriaKb(), picoPropio};
    const qint64 ultimaLinea = NombraColumnas(ruta) ? lineas + 1 : lineas;  // after the header row
    if (lectura.lineas != ultimaLinea || filas != lineas) {
        std::printf("import of kind %s failed: %lld lines read, %lld rows committed\n", qPrintable(tipo),
                    static_cast<long long>(lectura.lineas), static_cast<long long>(filas));
        std::exit(5);
    }
    std::printf("kind %s%s: read, validate, stage and file-wide checks: %lld ms; commit: %lld ms; CPU time %lld ms\n",
                qPrintable(tipo), EsArchivoCsv(ruta) ? " (CSV)" : EsPlanilla(ruta) ? " (xlsx)" : "", static_cast<long long>(msLectura),
                static_cast<long long>(m.ms - msLectura), static_cast<long long>(m.cpuMs));
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QString modo = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("ambos");
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2023");
    for (int n = 1; n <= kFondos; ++n)
        ctx.BaseDeclaraciones.run(
            QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?1, 2023, ?2, ?3)"),
            {ctx.InformanteCuit, QStringLiteral("FONDO %1").arg(n), n});
    QTemporaryDir dir;
    const long antes = picoMemoriaKb();
    const auto corro = [&](const QString& tipo, const char* nombre, QString (*linea)(int)) {
        const QString ruta = dir.filePath(QLatin1String(nombre));
        generoArchivo(ruta, lineas, linea, EsArchivoCsv(ruta));
        std::printf("%s: %d lines, %lld bytes\n", nombre, lineas, static_cast<long long>(QFile(ruta).size()));
        const Medida m = importo(ctx, tipo, ruta, lineas);
        QFile::remove(ruta);
        return m;
    };
    const PlanillaCsv planilla(LeoDisenio(ctx.BaseDeclaraciones, TiposImportacion::Titulares));
    planillaTitulares = &planilla;
    const bool xlsx = modo == QLatin1String("xlsx");
    std::optional<Medida> titulares, cuotapartistas, csv, libro, libroCompartido;
    if (modo != QLatin1String("cuotapartistas") && !xlsx)
        titulares = corro(TiposImportacion::Titulares, "titulares.txt", lineaTitular);
    if (modo == QLatin1String("csv") || modo == QLatin1String("ambos") || xlsx)
        csv = corro(TiposImportacion::Titulares, "titulares.csv", filaTitular);
    const auto corroLibro = [&](const char* nombre, bool compartidos) {
        const QString ruta = dir.filePath(QLatin1String(nombre));
        QElapsedTimer reloj;
        reloj.start();
        generoLibro(ruta, lineas, LeoDisenio(ctx.BaseDeclaraciones, TiposImportacion::Titulares), compartidos);
        malloc_trim(0);  // the writer's table of shared strings is no part of the import's memory
        std::printf("%s: %d rows, %lld bytes, written in %lld ms\n", nombre, lineas,
                    static_cast<long long>(QFile(ruta).size()), static_cast<long long>(reloj.elapsed()));
        const Medida m = importo(ctx, TiposImportacion::Titulares, ruta, lineas);
        std::printf("inflating the sheet alone: %lld ms; taking its XML apart too (every token, no cell read): %lld ms\n",
                    static_cast<long long>(soloHoja(ruta, false)), static_cast<long long>(soloHoja(ruta, true)));
        QFile::remove(ruta);
        return m;
    };
    if (xlsx) {
        libro = corroLibro("titulares.xlsx", false);
        libroCompartido = corroLibro("titulares-compartidos.xlsx", true);
    }
    if (modo != QLatin1String("titulares") && modo != QLatin1String("csv") && !xlsx)
        cuotapartistas = corro(TiposImportacion::Cuotapartistas, "cuotapartistas.txt", lineaCuotapartista);
    const qint64 msPiso = piso(ctx.BaseDeclaraciones, ctx.InformanteCuit, lineas);
    std::printf("floor (share-holder rows, one prepared INSERT, one transaction): %lld ms\n",
                static_cast<long long>(msPiso));
    const auto informo = [&](const char* nombre, const Medida& m) {
        std::printf("%s import (read, validate, stage, file-wide checks, commit): %lld ms, ratio %.2f, "
                    "peak resident memory %s %.1f MB\n",
                    nombre, static_cast<long long>(m.ms), static_cast<double>(m.ms) / static_cast<double>(msPiso),
                    m.picoPropio ? "of the import" : "so far", m.picoKb / 1024.0);
    };
    if (titulares) informo("share-holder", *titulares);
    if (cuotapartistas) informo("unit-holder", *cuotapartistas);
    if (csv) informo("share-holder CSV", *csv);
    const auto comparoLibro = [&](const char* nombre, const Medida& m) {
        informo(nombre, m);
        std::printf("%s against CSV: ratio %.2f (goal 2.00 at most), CPU time ratio %.2f, "
                    "peak %.1f MB (goal 256 MB at most)\n",
                    nombre, static_cast<double>(m.ms) / static_cast<double>(csv->ms),
                    static_cast<double>(m.cpuMs) / static_cast<double>(csv->cpuMs), m.picoKb / 1024.0);
    };
    if (libro && csv) comparoLibro("share-holder xlsx (inline names)", *libro);
    if (libroCompartido && csv) comparoLibro("share-holder xlsx (shared names)", *libroCompartido);
    if (csv && titulares)
        std::printf("share-holder CSV against fixed positions: ratio %.2f, CPU time ratio %.2f\n",
                    static_cast<double>(csv->ms) / static_cast<double>(titulares->ms),
                    static_cast<double>(csv->cpuMs) / static_cast<double>(titulares->cpuMs));
    std::printf("peak resident memory before the imports: %.1f MB\n", antes / 1024.0);
    return 0;
}
