// The report engine on big listings: the unit-holder consultation (holders in 10 funds, copied
// into the report database as the menu command does) and the import error listing, each at a
// tenth of the rows and at all of them in the same run, twice in turn: written as PDF and opened
// in the listing window's preview. Prints the times, the ratio of the best PDF of each size, the
// preview's first page and its page count, the peak resident memory so far, and how long each
// tenth of the big PDF's painting took against the whole small one.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_reportes [rows (1000000)
// [fondos|errores|ambos|vista|vistafondos|fondospiso [folder to keep the PDFs and pictures of the preview in]]];
// "vista" and "vistafondos" open the error listing's or the unit holders' preview alone;
// "fondospiso" writes the unit holders' PDF once and the same rows as text (the floor), and
// prints both times, their ratio and the peak memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "db/Database.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "reports/Reporte.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/VistaPaginas.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/ProgramaAbierto.h"

namespace {

long picoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

long residenteMb() {
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return residentes * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Processor time of the process so far: on a shared machine steadier than the elapsed time.
long long cpuMs() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000LL + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000;
}

struct Tiempo {
    qint64 ms = 0;
    long long cpu = 0;
};

class Cronometro {
public:
    Cronometro() : cpu_(cpuMs()) { reloj_.start(); }
    Tiempo tiempo() const { return {reloj_.elapsed(), cpuMs() - cpu_}; }

private:
    QElapsedTimer reloj_;
    long long cpu_;
};

void llenoErrores(const AppContext& ctx, int filas) {
    const QStringList detalles = {
        QStringLiteral("El CUIT informado no es válido."),
        QStringLiteral("Falta el apellido y nombre."),
        QStringLiteral("El código postal no corresponde a la provincia informada para el domicilio."),
        QStringLiteral("DUPLICADO: el tipo y número de documento ya figura en otra línea del archivo importado."),
    };
    db::Database base = reports::CreoBaseReportes(ctx.AppFolder);
    base.execute(QStringLiteral("CREATE TABLE tblErrores (Linea FLOAT, Detalle TEXT(100))"));
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral("INSERT INTO tblErrores VALUES (?1, ?2)"));
    for (int i = 1; i <= filas; ++i) {
        insert.reset();
        insert.bindAll({i * 3, detalles.at(i % detalles.size())});
        insert.run();
    }
    tx.commit();
}

// Unit holders of 10 funds in the declaration, then the consultation's copy into the report
// database.
void llenoFondos(AppContext& ctx, int filas) {
    ctx.BaseDeclaraciones.run(QStringLiteral("DELETE FROM FonInvTitulares"));
    LlenoCuotapartistas(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, filas, 10000000.0,
                        [](int i) { return 1.0 + i % 10; });
    const Cronometro cronometro;
    reports::PreparoConsulta(ctx, reports::Consulta::Fondos);
    const Tiempo t = cronometro.tiempo();
    std::printf("  consultation copy of %d unit holders: %lld ms (processor %lld ms), peak RSS so far %ld MB\n", filas,
                static_cast<long long>(t.ms), t.cpu, picoMb());
}

// Bytes the process has written so far; while a PDF is painted it is the only writer.
long long bytesEscritos() {
    long long bytes = 0;
    if (FILE* f = std::fopen("/proc/self/io", "r")) {
        char linea[128];
        while (std::fgets(linea, sizeof linea, f))
            if (std::sscanf(linea, "wchar: %lld", &bytes) == 1) break;
        std::fclose(f);
    }
    return bytes;
}

// Watches the bytes written while a PDF is painted. On a shared machine a 4-minute run and a
// 20-second one never meet the same neighbours, so the end-to-end ratio wanders from run to run;
// the pace of the painting, a tenth of the file at a time, tells whether a page costs more as
// the rows grow.
class RitmoEscritura {
public:
    RitmoEscritura() : hilo_([this] { muestreo(); }) {}
    ~RitmoEscritura() { termino(); }

    void termino() {
        fin_ = true;
        if (hilo_.joinable()) hilo_.join();
    }

    // Milliseconds each tenth of the written bytes took, from the first byte on (the pages are
    // counted before any byte is written).
    std::vector<qint64> decimos() {
        termino();
        std::vector<qint64> duraciones;
        if (muestras_.size() < 2) return duraciones;
        const long long inicio = muestras_.front().bytes, total = muestras_.back().bytes - inicio;
        size_t i = 0;
        while (i + 1 < muestras_.size() && muestras_[i + 1].bytes == inicio) ++i;
        qint64 anterior = muestras_[i].ms;
        for (int k = 1; k <= 10 && total > 0; ++k) {
            while (i + 1 < muestras_.size() && muestras_[i].bytes - inicio < total * k / 10) ++i;
            duraciones.push_back(muestras_[i].ms - anterior);
            anterior = muestras_[i].ms;
        }
        return duraciones;
    }

private:
    struct Muestra {
        qint64 ms;
        long long bytes;
    };

    void muestreo() {
        QElapsedTimer reloj;
        reloj.start();
        do {
            muestras_.push_back({reloj.elapsed(), bytesEscritos()});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (!fin_);
        muestras_.push_back({reloj.elapsed(), bytesEscritos()});
    }

    std::vector<Muestra> muestras_;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

struct Escritura {
    Tiempo tiempo;
    std::vector<qint64> decimos;
    qint64 pintura() const {
        qint64 suma = 0;
        for (const qint64 d : decimos) suma += d;
        return suma;
    }
};

Escritura pdf(AppContext& ctx, const QString& codigo, const QString& ruta, int filas) {
    reports::PreparoMotor(reports::MotorListado(ctx), ctx, codigo);
    reports::MotorListado(ctx).setArchivoPdf(ruta);
    RitmoEscritura ritmo;
    const Cronometro cronometro;
    const int resultado = reports::GeneroListado(reports::MotorListado(ctx), ctx, codigo, reports::Destino::Pdf);
    const Escritura e{cronometro.tiempo(), ritmo.decimos()};
    std::printf("  %d rows, PDF written: %lld ms (processor %lld ms; painting %lld ms), %d pages (result %d), "
                "resident %ld MB, peak RSS so far %ld MB\n",
                filas, static_cast<long long>(e.tiempo.ms), e.tiempo.cpu, static_cast<long long>(e.pintura()),
                PaginasPdf(ruta), resultado, residenteMb(), picoMb());
    std::fflush(stdout);
    return e;
}

// The floor of a listing: the same rows read by a plain SELECT * and written as text lines, one
// column after another separated by "|", as the database's own shell writes them.
Tiempo piso(const QString& appFolder, const QString& tabla, const QString& ruta) {
    const Cronometro cronometro;
    db::Database base = db::Database::open(reports::RutaBaseReportes(appFolder), std::nullopt);
    QFile salida(ruta);
    if (!salida.open(QIODevice::WriteOnly)) return {};
    db::Statement st = base.prepare(QStringLiteral("SELECT * FROM %1").arg(tabla));
    QByteArray linea;
    while (st.next()) {
        linea.clear();
        for (int c = 0; c < st.columnCount(); ++c) {
            if (c > 0) linea += '|';
            linea += st.value(c).toString().toUtf8();
        }
        linea += '\n';
        salida.write(linea);
    }
    salida.close();
    return cronometro.tiempo();
}

// The PDF of all the rows once, against its floor, with the peak memory.
void contraPiso(AppContext& ctx, const ProgramFolder& folder, const QString& codigo, const QString& tabla, int filas) {
    const QString ruta = folder.root() + QStringLiteral("listado_%1.pdf").arg(codigo);
    const Escritura e = pdf(ctx, codigo, ruta, filas);
    QFile::remove(ruta);
    const QString texto = folder.root() + QStringLiteral("listado_%1.txt").arg(codigo);
    const Tiempo t = piso(ctx.AppFolder, tabla, texto);
    QFile::remove(texto);
    std::printf("  %d rows as text (the floor): %lld ms (processor %lld ms); PDF / floor %.1f (processor %.1f), "
                "peak RSS %ld MB\n",
                filas, static_cast<long long>(t.ms), t.cpu, static_cast<double>(e.tiempo.ms) / qMax<qint64>(1, t.ms),
                static_cast<double>(e.tiempo.cpu) / qMax<long long>(1, t.cpu), picoMb());
    std::fflush(stdout);
}

// Each tenth of the big PDF against the whole small one painted just before it.
void comparoDecimos(const Escritura& chica, const Escritura& grande) {
    if (grande.decimos.empty() || chica.pintura() <= 0) return;
    std::printf("  tenths of its painting (ms):");
    for (const qint64 d : grande.decimos) std::printf(" %lld", static_cast<long long>(d));
    std::vector<qint64> orden = grande.decimos;
    std::sort(orden.begin(), orden.end());
    const double base = static_cast<double>(chica.pintura());
    std::printf("\n  a tenth against the tenth-size painting: min %.2f, median %.2f, max %.2f; last tenth / first %.2f\n",
                orden.front() / base, orden[orden.size() / 2] / base, orden.back() / base,
                static_cast<double>(grande.decimos.back()) / qMax<qint64>(1, grande.decimos.front()));
}

// With a folder, the window is kept there as a picture (first page, then the last one).
void vista(AppContext& ctx, const QString& codigo, int filas, const QString& carpeta) {
    const Cronometro cronometro;
    FrmListado pantalla(ctx);
    pantalla.cTpro = codigo;
    pantalla.preparo();
    pantalla.show();
    QApplication::processEvents();
    const QPixmap primera = pantalla.grab();  // paints the first page
    const Tiempo abierta = cronometro.tiempo();
    const auto reporte = pantalla.reporteMostrado();
    std::printf("  %d rows, preview shows its first page: %lld ms (processor %lld ms), resident %ld MB\n", filas,
                static_cast<long long>(abierta.ms), abierta.cpu, residenteMb());
    if (!reporte) return;
    while (!reporte->medido()) QApplication::processEvents();  // the window measures between events
    const Tiempo contada = cronometro.tiempo();
    std::printf("  %d rows, preview has counted its %d pages: %lld ms (processor %lld ms), resident %ld MB, "
                "peak RSS so far %ld MB\n",
                filas, reporte->paginas(), static_cast<long long>(contada.ms), contada.cpu, residenteMb(), picoMb());
    if (!carpeta.isEmpty()) {
        primera.save(carpeta + QStringLiteral("/vista_%1_primera.png").arg(codigo));
        pantalla.findChild<VistaPaginas*>()->voyAPagina(reporte->paginas() - 1);
        QApplication::processEvents();
        pantalla.grab().save(carpeta + QStringLiteral("/vista_%1_ultima.png").arg(codigo));
    }
    std::fflush(stdout);
}

void guardo(const QString& ruta, const QString& carpeta) {
    if (carpeta.isEmpty()) return;
    const QString destino = carpeta + '/' + ruta.section('/', -1);
    QFile::remove(destino);
    QFile::copy(ruta, destino);
}

// The listing at a tenth of the rows and at all of them, twice in turn, keeping the faster run of
// each size: on a shared machine one slow run would otherwise decide the ratio. The preview is
// opened in the first round only.
void mido(AppContext& ctx, const ProgramFolder& folder, const char* que, const QString& codigo, int filas,
          const std::function<void(int)>& lleno, const QString& carpeta) {
    std::printf("%s\n", que);
    Tiempo mejores[2];
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        Escritura escrituras[2];
        for (int i = 0; i < 2; ++i) {
            const int n = i == 0 ? filas / 10 : filas;
            lleno(n);
            const QString ruta = folder.root() + QStringLiteral("listado_%1_%2.pdf").arg(codigo).arg(n);
            escrituras[i] = pdf(ctx, codigo, ruta, n);
            const Tiempo t = escrituras[i].tiempo;
            if (i == 1) comparoDecimos(escrituras[0], escrituras[1]);
            if (vuelta == 0 || t.ms < mejores[i].ms) mejores[i] = t;
            if (vuelta == 0) guardo(ruta, carpeta);
            QFile::remove(ruta);
            if (vuelta == 0) vista(ctx, codigo, n, carpeta);
        }
    }
    std::printf("  best PDF times: %d rows %lld ms (processor %lld ms), %d rows %lld ms (processor %lld ms)\n",
                filas / 10, static_cast<long long>(mejores[0].ms), mejores[0].cpu, filas,
                static_cast<long long>(mejores[1].ms), mejores[1].cpu);
    std::printf("  PDF ratio %d / %d rows: %.2f (processor %.2f), peak RSS %ld MB\n", filas, filas / 10,
                static_cast<double>(mejores[1].ms) / qMax<qint64>(1, mejores[0].ms),
                static_cast<double>(mejores[1].cpu) / qMax<long long>(1, mejores[0].cpu), picoMb());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const char* que = argc > 2 ? argv[2] : "ambos";
    const QString carpeta = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2024");
    if (double carga[3]; getloadavg(carga, 3) == 3)
        std::printf("load average at start: %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);

    const bool ambos = std::strcmp(que, "ambos") == 0;
    if (ambos || std::strcmp(que, "fondos") == 0)
        mido(ctx, folder, "unit-holder consultation (code 3)", QStringLiteral("3"), filas,
             [&](int n) { llenoFondos(ctx, n); }, carpeta);
    if (std::strcmp(que, "fondospiso") == 0) {  // the unit holders' PDF once, against the text floor
        std::printf("unit-holder consultation (code 3), PDF against the text floor\n");
        llenoFondos(ctx, filas);
        contraPiso(ctx, folder, QStringLiteral("3"), QStringLiteral("Globales"), filas);
    }
    if (std::strcmp(que, "vistafondos") == 0) {  // the unit-holder preview alone, at all the rows
        std::printf("unit-holder consultation (code 3), preview only\n");
        llenoFondos(ctx, filas);
        vista(ctx, QStringLiteral("3"), filas, carpeta);
    }
    if (std::strcmp(que, "vista") == 0) {  // the error listing's preview alone, at all the rows
        std::printf("import error listing (code 6), preview only\n");
        llenoErrores(ctx, filas);
        vista(ctx, QStringLiteral("6"), filas, carpeta);
    }
    if (ambos || std::strcmp(que, "errores") == 0)
        mido(ctx, folder, "import error listing (code 6)", QStringLiteral("6"), filas,
             [&](int n) { llenoErrores(ctx, n); }, carpeta);
    return 0;
}
