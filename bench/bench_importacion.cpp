// Importing a share-holder file and a unit-holder file (10 funds) of 1,000,000 valid lines each
// into a declaration, against each kind's floor: the same rows, values ready, inserted into a
// copy of the kind's table with its indexes in the same encrypted database through one prepared
// INSERT in one transaction (what the database's own shell does with them). Times are given as
// wall time and as the process's CPU time (steadier when others share the machine); with a run
// count, imports and floors alternate that many times and the best of each is compared. The share
// holders are also imported from the CSV file a spreadsheet saves of the same rows (";",
// thousands and decimal separators, quoted names), to be compared with the fixed-position run.
// Each import and floor reports its own peak memory where Linux lets the peak be reset;
// elsewhere the process's so far. "xlsx" imports the same share holders from that CSV file and
// from two workbooks (.xlsx) holding them as typed cells, the names as inline strings (as
// libxlsxwriter writes them) and as shared strings (as a suite writes them), and prints the ratio
// of each to the CSV file; the goal is a workbook within twice its CSV file's time. Goals: every
// import within 1.3 times its floor, in at most 200 MB.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_importacion [lines] [titulares|cuotapartistas|csv|xlsx|ambos] [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>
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

// Linux only: from here on the peak counts what is resident now, not what was before. What an
// earlier run freed is handed back first, so that it does not count as this run's.
bool reinicioPicoMemoria() {
    malloc_trim(0);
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

struct Medida {
    qint64 ms = 0;
    qint64 cpuMs = 0;  // both threads
    long picoKb = 0;
    bool picoPropio = false;  // the peak is the import's own, not the process's so far
};

// Binds one row's values in column order, without a QVariant between.
class FilaPiso {
public:
    explicit FilaPiso(db::Statement& insert) : insert_(insert) { insert_.reset(); }
    FilaPiso& numero(double v) {
        insert_.bindDouble(++columna_, v);
        return *this;
    }
    FilaPiso& texto(QStringView v) {
        insert_.bindText(++columna_, v);
        return *this;
    }

private:
    db::Statement& insert_;
    int columna_ = 0;
};

// The values the share-holder import stores for line i, in ImportacionTitulares' column order.
void filaPisoTitular(const Fila& f, int i, double cuit, FilaPiso& v) {
    const QString vacio;
    v.numero(cuit).numero(2023).texto(f.juridica ? u"J" : u"F").numero(f.juridica ? 1 : 0).numero(f.juridica ? 19 : 0);
    v.texto(f.nombreGuardado).texto(u"AVENIDA CORRIENTES").texto(u"1234");
    for (int k = 0; k < 5; ++k) v.texto(vacio);
    v.texto(u"1043").numero(0).texto(u"CIUDAD AUTONOMA").numero(f.juridica ? 80 : 96).numero(f.documento.toDouble());
    v.texto(vacio).numero(static_cast<double>(f.acciones)).numero(0).numero(1000).numero(1500).numero(0).numero(i);
}

// The values the unit-holder import stores for line i, in ImportacionCuotapartistas' column order.
void filaPisoCuotapartista(int i, double cuit, FilaPiso& v) {
    const QString vacio;
    v.numero(cuit).numero(2023).numero(i % kFondos + 1).numero(96).numero(10000000 + i).texto(vacio);
    v.texto((i % 7 == 0 ? QStringLiteral("MUNOZ CUOTAPARTISTA %1") : QStringLiteral("PEREZ CUOTAPARTISTA %1")).arg(i));
    v.texto(u"CORRIENTES").texto(u"1234");
    for (int k = 0; k < 5; ++k) v.texto(vacio);
    v.texto(u"1043").numero(0).texto(u"CABA").numero(100 + i % 1000).numero(1500).numero(i);
}

// The floor of a kind: the rows its import stores, values ready, through one prepared INSERT in
// one transaction into a copy of the kind's table with the same indexes, at the database's usual
// page cache: what the database's own shell does with the same rows.
Medida cargoPiso(db::Database& base, const TipoImportacion& tipo, double cuit, int lineas) {
    db::TableDef tabla = db::tableDef(tipo.tablaFinal());
    tabla.name = QStringLiteral("PisoImportacion");
    base.execute(QStringLiteral("DROP TABLE IF EXISTS PisoImportacion"));
    db::creoTabla(base, tabla);
    const QStringList columnas = tipo.columnasFinal();
    QStringList marcas;
    for (int i = 1; i <= columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    const bool titulares = tipo.tipo() == TiposImportacion::Titulares;
    Generador g;
    const bool picoPropio = reinicioPicoMemoria();
    const qint64 cpuAntes = cpuMs();
    QElapsedTimer reloj;
    reloj.start();
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral("INSERT INTO PisoImportacion (%1) VALUES (%2)")
                                            .arg(columnas.join(", "), marcas.join(", ")));
    for (int i = 1; i <= lineas; ++i) {
        FilaPiso v(insert);
        if (titulares)
            filaPisoTitular(g.fila(i), i, cuit, v);
        else
            filaPisoCuotapartista(i, cuit, v);
        insert.run();
    }
    tx.commit();
    return Medida{reloj.elapsed(), cpuMs() - cpuAntes, picoMemoriaKb(), picoPropio};
}

// The floor's rows against those the last import of the kind stored (all but the name, which
// the CSV file writes otherwise on purpose); the copy goes.
void comparoPiso(db::Database& base, const TipoImportacion& tipo) {
    QStringList comparadas = tipo.columnasFinal();
    comparadas.removeAll(QStringLiteral("ApellidoyNombre"));
    const QString lista = comparadas.join(", ");
    const qint64 distintas =
        base.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM PisoImportacion EXCEPT SELECT %1 FROM %2)")
                        .arg(lista, db::Database::quoted(tipo.tablaFinal())))
            .toLongLong();
    if (distintas != 0) {
        std::printf("the floor of kind %s holds %lld rows the import did not store\n", qPrintable(tipo.tipo()),
                    static_cast<long long>(distintas));
        std::exit(7);
    }
    base.execute(QStringLiteral("DROP TABLE PisoImportacion"));
}

Medida piso(db::Database& base, const TipoImportacion& tipo, double cuit, int lineas) {
    const Medida m = cargoPiso(base, tipo, cuit, lineas);
    comparoPiso(base, tipo);
    return m;
}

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

// The best of repeated runs: the least time and CPU time, the greatest peak.
void guardoMejor(std::optional<Medida>& mejor, const Medida& m) {
    if (!mejor) {
        mejor = m;
        return;
    }
    mejor->ms = std::min(mejor->ms, m.ms);
    mejor->cpuMs = std::min(mejor->cpuMs, m.cpuMs);
    mejor->picoKb = std::max(mejor->picoKb, m.picoKb);
    mejor->picoPropio = mejor->picoPropio && m.picoPropio;
}

// One import file of the run and the best of its imports.
struct Caso {
    QString tipo;
    const char* titulo;
    QString ruta;
    bool libro = false;
    std::optional<Medida> medida;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QString modo = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("ambos");
    const int veces = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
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
    const PlanillaCsv planilla(LeoDisenio(ctx.BaseDeclaraciones, TiposImportacion::Titulares));
    planillaTitulares = &planilla;
    const bool xlsx = modo == QLatin1String("xlsx");

    std::vector<Caso> casos;
    const auto archivo = [&](const QString& tipo, const char* titulo, const char* nombre, QString (*linea)(int)) {
        const QString ruta = dir.filePath(QLatin1String(nombre));
        generoArchivo(ruta, lineas, linea, EsArchivoCsv(ruta));
        std::printf("%s: %d lines, %lld bytes\n", nombre, lineas, static_cast<long long>(QFile(ruta).size()));
        casos.push_back(Caso{tipo, titulo, ruta, false, std::nullopt});
    };
    const auto libro = [&](const char* titulo, const char* nombre, bool compartidos) {
        const QString ruta = dir.filePath(QLatin1String(nombre));
        QElapsedTimer reloj;
        reloj.start();
        generoLibro(ruta, lineas, LeoDisenio(ctx.BaseDeclaraciones, TiposImportacion::Titulares), compartidos);
        malloc_trim(0);  // the writer's table of shared strings is no part of the import's memory
        std::printf("%s: %d rows, %lld bytes, written in %lld ms\n", nombre, lineas,
                    static_cast<long long>(QFile(ruta).size()), static_cast<long long>(reloj.elapsed()));
        casos.push_back(Caso{TiposImportacion::Titulares, titulo, ruta, true, std::nullopt});
    };
    if (modo != QLatin1String("cuotapartistas") && !xlsx)
        archivo(TiposImportacion::Titulares, "share-holder", "titulares.txt", lineaTitular);
    if (modo == QLatin1String("csv") || modo == QLatin1String("ambos") || xlsx)
        archivo(TiposImportacion::Titulares, "share-holder CSV", "titulares.csv", filaTitular);
    if (xlsx) {
        libro("share-holder xlsx (inline names)", "titulares.xlsx", false);
        libro("share-holder xlsx (shared names)", "titulares-compartidos.xlsx", true);
    }
    if (modo != QLatin1String("titulares") && modo != QLatin1String("csv") && !xlsx)
        archivo(TiposImportacion::Cuotapartistas, "unit-holder", "cuotapartistas.txt", lineaCuotapartista);

    // Imports and floors alternate, so that a change in the machine's load reaches both.
    std::map<QString, std::optional<Medida>> pisos;
    for (int vez = 0; vez < veces; ++vez) {
        for (Caso& caso : casos) {
            guardoMejor(caso.medida, importo(ctx, caso.tipo, caso.ruta, lineas));
            if (caso.libro && vez == 0)
                std::printf("inflating the sheet alone: %lld ms; taking its XML apart too (every token, no cell read): %lld ms\n",
                            static_cast<long long>(soloHoja(caso.ruta, false)), static_cast<long long>(soloHoja(caso.ruta, true)));
        }
        std::set<QString> medidos;
        for (const Caso& caso : casos) {
            if (!medidos.insert(caso.tipo).second) continue;
            const auto t = CreoTipoImportacion(caso.tipo, DeclaracionDe(ctx));
            const Medida m = piso(ctx.BaseDeclaraciones, *t, ctx.InformanteCuit, lineas);
            std::printf("floor of kind %s (the same rows ready-made, one prepared INSERT, one transaction, the "
                        "table's indexes): %lld ms; CPU time %lld ms\n",
                        qPrintable(caso.tipo), static_cast<long long>(m.ms), static_cast<long long>(m.cpuMs));
            guardoMejor(pisos[caso.tipo], m);
        }
    }
    for (const Caso& caso : casos) QFile::remove(caso.ruta);

    std::printf("best of %d:\n", veces);
    const auto pico = [](const Medida& m) {
        return QStringLiteral("%1 %2 MB").arg(m.picoPropio ? "of its own" : "so far").arg(m.picoKb / 1024.0, 0, 'f', 1);
    };
    for (const Caso& caso : casos) {
        const Medida& m = *caso.medida;
        const Medida& p = *pisos[caso.tipo];
        std::printf("%s import (read, validate, stage, file-wide checks, commit): %lld ms, CPU time %lld ms; "
                    "floor %lld ms, CPU time %lld ms; ratio %.2f, CPU time ratio %.2f (goal 1.30 at most); "
                    "peak resident memory %s (goal 200 MB at most), the floor's %s\n",
                    caso.titulo, static_cast<long long>(m.ms), static_cast<long long>(m.cpuMs),
                    static_cast<long long>(p.ms), static_cast<long long>(p.cpuMs),
                    static_cast<double>(m.ms) / static_cast<double>(p.ms),
                    static_cast<double>(m.cpuMs) / static_cast<double>(p.cpuMs), qPrintable(pico(m)), qPrintable(pico(p)));
    }
    const auto buscado = [&](const char* titulo) -> const Caso* {
        for (const Caso& caso : casos)
            if (qstrcmp(caso.titulo, titulo) == 0) return &caso;
        return nullptr;
    };
    const Caso* csv = buscado("share-holder CSV");
    for (const Caso& caso : casos) {
        if (!caso.libro || !csv) continue;
        const Medida& m = *caso.medida;
        std::printf("%s against CSV: ratio %.2f (goal 2.00 at most), CPU time ratio %.2f\n", caso.titulo,
                    static_cast<double>(m.ms) / static_cast<double>(csv->medida->ms),
                    static_cast<double>(m.cpuMs) / static_cast<double>(csv->medida->cpuMs));
    }
    if (const Caso* fijo = buscado("share-holder"); fijo && csv)
        std::printf("share-holder CSV against fixed positions: ratio %.2f, CPU time ratio %.2f\n",
                    static_cast<double>(csv->medida->ms) / static_cast<double>(fijo->medida->ms),
                    static_cast<double>(csv->medida->cpuMs) / static_cast<double>(fijo->medida->cpuMs));
    std::printf("peak resident memory before the imports: %.1f MB\n", antes / 1024.0);
    return 0;
}
