// The generation (rg7316-cli generar: checks, totals and writer in one read) and the check alone
// (rg7316-cli verificar) of a kind-1 declaration of 1,000,000 unit holders in 10 funds and 100,000
// share holders, against the floor: the same rows read once with a plain SELECT * and written to a
// file as text lines, as the database's shell does. Each runs in a child process of its own, so
// that its peak resident memory and processor time are its own; the three alternate three times.
// Then the comparison with the presentation just written, the
// export of the same rows to .xlsx and to .csv (rg7316-cli exportar of both kinds), and the
// check over the same declaration with every unit holder failing (one finding a row), with and
// without the listing's PDF.
// Run: build/bench/bench_generacion [unit holders] [share holders]
// BENCH_CARPETA=<dir> keeps a copy of the filled folder there, to profile the CLI on it.
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

#include <sqlite3.h>

#include "support/Cli.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

constexpr double kPeriodo = 2024;
constexpr int kFondos = 10;

long maxRssKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Processor time (user and system) in ms: on a shared machine the comparison that load does not skew.
qint64 cpuMs(const rusage& uso) {
    const auto ms = [](const timeval& t) { return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

void lleno(AppContext& ctx, int cuotapartistas, int titulares) {
    db::Database& base = ctx.BaseDeclaraciones;
    db::Transaction tx(base);
    base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                            "PatrimonioNeto) VALUES (?1, ?2, '00', '1', 'S', 5000000)"),
             {ctx.InformanteCuit, kPeriodo});
    db::Statement fondo = base.prepare(
        QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Numero, Nombre) VALUES (?1, ?2, ?3, ?4)"));
    for (int f = 1; f <= kFondos; ++f) {
        fondo.reset();
        fondo.bindAll({ctx.InformanteCuit, kPeriodo, f, QStringLiteral("FONDO COMUN DE INVERSION %1").arg(f)});
        fondo.run();
    }
    db::Statement cuotapartista = base.prepare(QStringLiteral(
        "INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, CodigoDocumento, NumeroDocumento, Pais, "
        "ApellidoyNombre, Calle, Numero, Piso, Depto, CodPost, Provincia, Localidad, CuotaParte, ValorNominal, Edit) "
        "VALUES (?1, ?2, ?3, 96, ?4, '', ?5, 'AVENIDA CORRIENTES', '1234', '5', 'B', 'C1043AAZ', 0, "
        "'CIUDAD AUTONOMA DE BUENOS AIRES', ?6, ?7, ?8)"));
    const int porFondo = std::max(1, cuotapartistas / kFondos);  // a small run still fills fund 1
    for (int i = 0; i < cuotapartistas; ++i) {
        cuotapartista.reset();
        cuotapartista.bindAll({ctx.InformanteCuit, kPeriodo, i / porFondo + 1, 10000000.0 + i,
                               QStringLiteral("CUOTAPARTISTA NUÑEZ %1").arg(i), 100.0 + i % 1000, 1000.0 + i % 7,
                               i % porFondo + 1});
        cuotapartista.run();
    }
    db::Statement titular = base.prepare(QStringLiteral(
        "INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, ApellidoyNombre, Calle, Numero, "
        "Piso, Depto, CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, "
        "PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores, Edit) VALUES (?1, ?2, 'F', 0, 0, ?3, "
        "'SAN MARTIN', '50', '1', 'A', '1900', 2, 'LA PLATA', 96, ?4, '', 10, 0, 100, 120, 0, ?5)"));
    for (int i = 1; i <= titulares; ++i) {
        titular.reset();
        titular.bindAll({ctx.InformanteCuit, kPeriodo, QStringLiteral("TITULAR PEÑA %1").arg(i), 20000000.0 + i, i});
        titular.run();
    }
    tx.commit();
}

// The context of a started program over the filled folder.
AppContext abro(const QString& raiz) {
    AppContext ctx;
    ctx.AppFolder = raiz + QStringLiteral("program/");
    ctx.Password = password();
    ctx.BaseDeclaraciones = AbroBase(ctx, ctx.rutaDeclaraciones());
    return ctx;
}

struct Medida {
    qint64 ms = 0;
    long rssKb = 0;
    qint64 bytes = 0;
    qint64 cpuMs = 0;
};

// A whole rg7316-cli process over the declaration, as a user runs it; its peak resident memory is
// the greatest among this process's children, its processor time theirs together. `bytes` is the
// size of the file of the first line of its output (0 when there is none). False when it failed.
bool corroCli(const QString& raiz, const QStringList& argumentos, bool rechazoPosible, Medida& m) {
    QProcess cli;
    cli.setProcessEnvironment(FolderEnvironment(raiz));
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer reloj;
    reloj.start();
    cli.start(raiz + QStringLiteral("program/rg7316-cli"), QStringList{QString::fromLatin1(ProgramFolder::kCuit)} + argumentos);
    cli.waitForFinished(-1);
    m.ms += reloj.elapsed();
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() > (rechazoPosible ? 1 : 0)) return false;
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    const QString ruta = QString::fromUtf8(cli.readLine()).trimmed();
    m.rssKb = uso.ru_maxrss;
    m.bytes += QFileInfo(ruta).isFile() ? QFileInfo(ruta).size() : 0;
    m.cpuMs = cpuMs(uso);
    return true;
}

void imprimo(const Medida& m) {
    std::printf("%lld %ld %lld %lld\n", static_cast<long long>(m.ms), m.rssKb, static_cast<long long>(m.bytes),
                static_cast<long long>(m.cpuMs));
}

// One rg7316-cli run, its measure printed.
int cli(const QString& raiz, const QStringList& argumentos, bool rechazoPosible) {
    Medida m;
    if (!corroCli(raiz, argumentos, rechazoPosible, m)) return 1;
    imprimo(m);
    return 0;
}

// The same rows as the generation, exported to workbooks or CSV files: the unit holders, then
// the share holders.
int exportacion(const QString& raiz, const QString& extension) {
    Medida m;
    for (const char* tipo : {"2", "1"}) {
        const QString archivo = raiz + QStringLiteral("exportada-%1.%2").arg(QLatin1String(tipo), extension);
        if (!corroCli(raiz,
                      {QStringLiteral("exportar"), QStringLiteral("--periodo"), QStringLiteral("2024"),
                       QStringLiteral("--tipo"), QLatin1String(tipo), archivo},
                      false, m))
            return 1;
    }
    imprimo(m);
    return 0;
}

// The generation: checks, totals and writer.
int generacion(const QString& raiz) {
    return cli(raiz,
               {QStringLiteral("generar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
                QStringLiteral("1"), QStringLiteral("--lugar"), QStringLiteral("BUENOS AIRES"),
                QStringLiteral("--firmante"), QStringLiteral("PEREZ JUAN"), QStringLiteral("--caracter"),
                QStringLiteral("PRESIDENTE"), QStringLiteral("--dependencia"), QStringLiteral("101")},
               false);
}

// The check before generating, over the same rows (1 when it finds something).
int verificacion(const QString& raiz) {
    return cli(raiz,
               {QStringLiteral("verificar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
                QStringLiteral("1")},
               true);
}

// The comparison of the declaration with the presentation it was just generated into (no difference).
int comparacion(const QString& raiz) {
    return cli(raiz,
               {QStringLiteral("comparar"), QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
                QStringLiteral("1"), raiz + QStringLiteral("datos/rg7316/PartSoc.TXT")},
               false);
}

// Every unit holder's and share holder's document number permuted (a multiplicative permutation
// modulo a prime above the row counts keeps them distinct).
int desordeno(const QString& raiz) {
    AppContext ctx = abro(raiz);
    db::Transaction tx(ctx.BaseDeclaraciones);
    ctx.BaseDeclaraciones.execute(
        QStringLiteral("UPDATE FonInvTitulares SET NumeroDocumento = 10000000 + (rowid * 7919) % 1000003"));
    ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE Titulares SET NumeroDocumento = 20000000 + (rowid * 7919) % 1000003"));
    tx.commit();
    return 0;
}

// The check of a declaration whose every unit holder is refused, writing its findings and, with
// `pdf`, the listing's PDF.
int verificacionFallida(const QString& raiz, bool pdf) {
    QStringList argumentos{QStringLiteral("verificar"), QStringLiteral("--periodo"), QStringLiteral("2024"),
                           QStringLiteral("--tipo"), QStringLiteral("1")};
    if (pdf) argumentos << QStringLiteral("--pdf") << raiz + QStringLiteral("verificacion.pdf");
    return cli(raiz, argumentos, true);
}

// The floor: every row of those tables read once by a plain SELECT * over a 64 MB page cache, and
// written as text lines (the engine's own text of each value) through a buffered file, as the
// database's command-line shell would.
int piso(const QString& raiz) {
    AppContext ctx = abro(raiz);
    ctx.BaseDeclaraciones.execute(QStringLiteral("PRAGMA cache_size = -65536"));
    QElapsedTimer reloj;
    reloj.start();
    QFile salida(raiz + QStringLiteral("piso.txt"));
    if (!salida.open(QIODevice::WriteOnly)) return 1;
    QByteArray buffer;
    for (const char* tabla : {"Titulares", "DatosGlobal", "Directores", "Fondo", "FonInvTitulares"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(ctx.BaseDeclaraciones.handle(), (QByteArray("SELECT * FROM ") + tabla).constData(), -1,
                               &st, nullptr) != SQLITE_OK)
            return 1;
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c) {
                if (c > 0) buffer += '|';
                if (const unsigned char* texto = sqlite3_column_text(st, c))
                    buffer += reinterpret_cast<const char*>(texto);
            }
            buffer += "\r\n";
            if (buffer.size() >= 256 * 1024) {
                salida.write(buffer);
                buffer.resize(0);
            }
        }
        sqlite3_finalize(st);
    }
    salida.write(buffer);
    salida.close();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("%lld %ld %lld %lld\n", static_cast<long long>(reloj.elapsed()), maxRssKb(),
                static_cast<long long>(salida.size()), static_cast<long long>(cpuMs(uso)));
    return 0;
}

Medida corro(const QString& modo, const QString& raiz) {
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QCoreApplication::applicationFilePath(), {modo, raiz});
    hijo.waitForFinished(-1);
    const QStringList partes = QString::fromLatin1(hijo.readAllStandardOutput()).split(' ');
    if (hijo.exitCode() != 0 || partes.size() != 4) {
        std::fprintf(stderr, "%s failed\n", qPrintable(modo));
        std::exit(1);
    }
    return {partes[0].toLongLong(), partes[1].toLong(), partes[2].toLongLong(), partes[3].trimmed().toLongLong()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generacion")) return generacion(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--verificacion")) return verificacion(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--piso")) return piso(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--comparacion")) return comparacion(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--desordeno")) return desordeno(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--fallida")) return verificacionFallida(args[2], false);
    if (args.size() == 3 && args[1] == QLatin1String("--fallida-pdf")) return verificacionFallida(args[2], true);
    if (args.size() == 3 && args[1] == QLatin1String("--exportacion-xlsx")) return exportacion(args[2], "xlsx");
    if (args.size() == 3 && args[1] == QLatin1String("--exportacion-csv")) return exportacion(args[2], "csv");
    const int cuotapartistas = args.size() > 1 ? args[1].toInt() : 1000000;
    const int titulares = args.size() > 2 ? args[2].toInt() : 100000;

    ProgramFolder folder;
    {
        MessageRecorder mensajes;
        AppContext ctx;
        if (!AbroPrograma(ctx, folder)) return 1;
        QElapsedTimer reloj;
        reloj.start();
        lleno(ctx, cuotapartistas, titulares);
        std::printf("fill %d unit holders in %d funds and %d share holders: %lld ms\n", cuotapartistas, kFondos,
                    titulares, static_cast<long long>(reloj.elapsed()));
    }
    InstalledCli(folder);
    const QString guardo = qEnvironmentVariable("BENCH_CARPETA");
    if (!guardo.isEmpty() && QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folder.root(), guardo}) != 0)
        return 1;
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly)) std::printf("load average: %s", carga.readAll().constData());
    // Floor, generation and check alternated three times; of each the best processor time and the
    // best wall time count (apart: on a shared machine they need not come from the same run).
    Medida e, p, v;
    const auto mejor = [](Medida& m, const Medida& nueva, int vuelta) {
        if (vuelta == 0) {
            m = nueva;
            return;
        }
        m.ms = std::min(m.ms, nueva.ms);
        m.cpuMs = std::min(m.cpuMs, nueva.cpuMs);
        m.rssKb = std::max(m.rssKb, nueva.rssKb);
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        mejor(p, corro(QStringLiteral("--piso"), folder.root()), vuelta);
        mejor(e, corro(QStringLiteral("--generacion"), folder.root()), vuelta);
        mejor(v, corro(QStringLiteral("--verificacion"), folder.root()), vuelta);
    }
    std::printf("floor (SELECT * to text lines, 64 MB cache): %lld ms (processor %lld ms), peak RSS %.1f MB, %lld bytes\n",
                static_cast<long long>(p.ms), static_cast<long long>(p.cpuMs), p.rssKb / 1024.0,
                static_cast<long long>(p.bytes));
    std::printf("rg7316-cli generar (checks and writer): %lld ms (processor %lld ms), peak RSS %.1f MB, %lld bytes\n",
                static_cast<long long>(e.ms), static_cast<long long>(e.cpuMs), e.rssKb / 1024.0,
                static_cast<long long>(e.bytes));
    std::printf("rg7316-cli verificar: %lld ms (processor %lld ms), peak RSS %.1f MB\n", static_cast<long long>(v.ms),
                static_cast<long long>(v.cpuMs), v.rssKb / 1024.0);
    const auto razon = [](qint64 a, qint64 b) { return static_cast<double>(a) / static_cast<double>(std::max<qint64>(b, 1)); };
    std::printf("ratio generation/floor: processor %.2f, wall %.2f\n", razon(e.cpuMs, p.cpuMs), razon(e.ms, p.ms));
    std::printf("ratio check/floor: processor %.2f, wall %.2f\n", razon(v.cpuMs, p.cpuMs), razon(v.ms, p.ms));
    const Medida c = corro(QStringLiteral("--comparacion"), folder.root());
    std::printf("rg7316-cli comparar with its own presentation: %lld ms (processor %lld ms), peak RSS %.1f MB\n",
                static_cast<long long>(c.ms), static_cast<long long>(c.cpuMs), c.rssKb / 1024.0);
    std::printf("ratio comparison/generation: %.2f (processor %.2f)\n",
                static_cast<double>(c.ms) / static_cast<double>(e.ms),
                static_cast<double>(c.cpuMs) / static_cast<double>(e.cpuMs));
    for (const char* extension : {"xlsx", "csv"}) {
        const Medida x = corro(QStringLiteral("--exportacion-") + QLatin1String(extension), folder.root());
        std::printf("rg7316-cli exportar, the same rows to .%s (two files): %lld ms (processor %lld ms), peak RSS %.1f "
                    "MB, %lld bytes\n",
                    extension, static_cast<long long>(x.ms), static_cast<long long>(x.cpuMs), x.rssKb / 1024.0,
                    static_cast<long long>(x.bytes));
        std::printf("ratio export/generation: %.2f (processor %.2f)\n",
                    static_cast<double>(x.ms) / static_cast<double>(e.ms),
                    static_cast<double>(x.cpuMs) / static_cast<double>(e.cpuMs));
    }
    // Documents entered in no particular order: the comparison's sorted store then grows at random
    // places instead of at its end.
    desordeno(folder.root());
    corro(QStringLiteral("--generacion"), folder.root());
    const Medida cd = corro(QStringLiteral("--comparacion"), folder.root());
    std::printf("rg7316-cli comparar, documents in no particular order: %lld ms (processor %lld ms), peak RSS %.1f MB\n",
                static_cast<long long>(cd.ms), static_cast<long long>(cd.cpuMs), cd.rssKb / 1024.0);
    {
        AppContext ctx = abro(folder.root());
        ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE FonInvTitulares SET Localidad = ''"));
    }
    const Medida f = corro(QStringLiteral("--fallida"), folder.root());
    std::printf("rg7316-cli verificar, %d failing rows: %lld ms (processor %lld ms), peak RSS %.1f MB\n", cuotapartistas,
                static_cast<long long>(f.ms), static_cast<long long>(f.cpuMs), f.rssKb / 1024.0);
    const Medida fp = corro(QStringLiteral("--fallida-pdf"), folder.root());
    std::printf("rg7316-cli verificar --pdf, %d failing rows: %lld ms (processor %lld ms), peak RSS %.1f MB\n",
                cuotapartistas, static_cast<long long>(fp.ms), static_cast<long long>(fp.cpuMs), fp.rssKb / 1024.0);
    return 0;
}
