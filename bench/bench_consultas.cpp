// The consultation's copy into the report database: 1,000,000 unit holders of 10 funds (or the
// rows given) copied as the menu command copies them, in one transaction; prints the time, the
// transactions the report database committed during the copy and the peak resident memory.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_consultas [rows]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

#include "reports/Consultas.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

long picoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

int cuentoCommit(void* cuenta) {
    ++*static_cast<int*>(cuenta);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2024");
    LlenoCuotapartistas(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, filas, 10000000.0,
                        [](int i) { return 1.0 + i % 10; });
    std::printf("%d unit holders in the declaration, peak RSS so far %ld MB\n", filas, picoMb());
    std::fflush(stdout);

    QElapsedTimer reloj;
    reloj.start();
    db::Database reportes = reports::CreoBaseReportes(ctx.AppFolder);
    reports::CreoGlobales(reportes);
    int commits = 0;
    sqlite3_commit_hook(reportes.handle(), cuentoCommit, &commits);
    const qint64 copiadas = reports::CopioConsulta(ctx.BaseDeclaraciones, ctx.BaseReferencia, reportes, reports::Consulta::Fondos,
                                                   ctx.InformanteCuit, 2024);
    sqlite3_commit_hook(reportes.handle(), nullptr, nullptr);
    std::printf("consultation copy of %lld unit holders into the report database: %lld ms, %d transaction(s) "
                "committed, peak RSS so far %ld MB\n",
                static_cast<long long>(copiadas), static_cast<long long>(reloj.elapsed()), commits, picoMb());
    return copiadas == filas && commits == 1 ? 0 : 1;
}
