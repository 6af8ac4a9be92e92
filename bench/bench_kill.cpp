// Kill trials: each operation on the declarations runs in a child process killed with SIGKILL at
// a seeded random moment; the next start must find the data wholly before or after it.
// Usage: bench_kill [trials per operation = 50] [rows = 20000] [seed = 7316] [operation name part]
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "support/KillTrials.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pruebas = argc > 1 ? std::atoi(argv[1]) : 50;
    const int filas = argc > 2 ? std::atoi(argv[2]) : 20000;
    const unsigned semilla = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 7316u;
    const QString filtro = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    std::printf("%-36s %7s %8s %14s %13s %15s\n", "operation", "trials", "partial", "killed before",
                "killed after", "finished first");
    int parciales = 0;
    unsigned n = 0;
    for (const KillOperation& op : KillOperations(filas)) {
        if (!op.name.contains(filtro)) {
            ++n;
            continue;
        }
        const KillReport r = RunKillTrials(op, pruebas, semilla + n++);
        std::printf("%-36s %7d %8d %14d %13d %15d\n", qPrintable(r.operation), r.trials, r.partial, r.killedBefore,
                    r.killedAfter, r.finished);
        for (const QString& falla : r.failures) std::printf("    %s\n", qPrintable(falla));
        std::fflush(stdout);
        parciales += r.partial;
    }
    return parciales == 0 ? 0 : 1;
}
