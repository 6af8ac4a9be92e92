// Start-up work (everything before the splash: host look-up, database checks, index rebuild,
// purge) on an empty declaration database and on a big one, in one run.
// Run: build/bench/bench_arranque [unit holders] [share holders]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/Database.h"
#include "shell/Arranque.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

bool arranco(const ProgramFolder& folder) {
    AppContext ctx;
    ctx.Password = password();
    return Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit));
}

void lleno(const ProgramFolder& folder, int cuotapartistas, int titulares) {
    db::Database base = db::Database::open(folder.declarations(), password());
    const double cuit = QString::fromLatin1(ProgramFolder::kCuitDigits).toDouble();
    LlenoCuotapartistas(base, cuit, 2023, cuotapartistas, 10000000.0, [](int i) { return double(1 + i % 10); });
    LlenoTitulares(base, cuit, 2023, titulares, 20000000.0);
}

// Median of a few starts, in milliseconds.
double mido(const ProgramFolder& folder) {
    std::vector<double> tiempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        if (!arranco(folder)) return -1;
        tiempos.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cuotapartistas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int titulares = argc > 2 ? std::atoi(argv[2]) : 200000;
    MessageRecorder mensajes;

    ProgramFolder vacia;
    ProgramFolder grande;
    if (!arranco(vacia) || !arranco(grande)) return 1;  // the first start creates the databases
    QElapsedTimer reloj;
    reloj.start();
    lleno(grande, cuotapartistas, titulares);
    std::printf("fill %d unit holders and %d share holders: %lld ms\n", cuotapartistas, titulares,
                static_cast<long long>(reloj.elapsed()));
    arranco(grande);  // the first start after the fill may still find work to do

    const double enVacia = mido(vacia);
    const double enGrande = mido(grande);
    std::printf("start-up work, empty database: %.1f ms\n", enVacia);
    std::printf("start-up work, big database:   %.1f ms\n", enGrande);
    std::printf("ratio: %.2f (goal <= 1.5)\n", enGrande / enVacia);
    return 0;
}
