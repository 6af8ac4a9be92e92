// Kill trials of the conversion of an older-layout database of many share holders: the start-up
// (or a restore of an older-layout backup) is killed with SIGKILL as one of its commits is about
// to be made, drawn at random; the next starts must leave the data an uncut conversion leaves.
// Usage: bench_conversion [holders = 200000] [kills = 20] [seed = 7316] [start|restore|both = both]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/KillConversion.h"

namespace {

int corro(const char* nombre, ConversionRoute ruta, int titulares, int muertes, unsigned semilla) {
    QElapsedTimer reloj;
    reloj.start();
    const ConversionKillReport r = RunConversionKills(ruta, titulares, muertes, semilla);
    std::printf("%-8s %9d %8d %7d %8d %9.1f\n", nombre, titulares, r.commits, r.trials, r.partial,
                reloj.elapsed() / 1000.0);
    for (const QString& falla : r.failures) std::printf("    %s\n", qPrintable(falla));
    std::fflush(stdout);
    return r.partial;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int titulares = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int muertes = argc > 2 ? std::atoi(argv[2]) : 20;
    const unsigned semilla = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 7316u;
    const char* ruta = argc > 4 ? argv[4] : "both";
    std::printf("%-8s %9s %8s %7s %8s %9s\n", "route", "holders", "commits", "kills", "partial", "seconds");
    int parciales = 0;
    if (std::strcmp(ruta, "restore") != 0)
        parciales += corro("start", ConversionRoute::StartUp, titulares, muertes, semilla);
    if (std::strcmp(ruta, "start") != 0)
        parciales += corro("restore", ConversionRoute::Restore, titulares, muertes, semilla + 1);
    return parciales == 0 ? 0 : 1;
}
