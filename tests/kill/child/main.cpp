// The child process of the kill trials: starts as the program does, prints "start" on standard
// error when the operation itself begins and runs it on the declaration of 2024, to be killed at any moment.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include "db/Database.h"
#include "declarations/Declaraciones.h"
#include "entry/Fondos.h"
#include "shell/AppContext.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "shell/Compactacion.h"
#include "shell/Respaldo.h"
#include "shell/Settings.h"

namespace {

constexpr double kPeriodo = 2024;

void anuncio() {
    std::fputs("start\n", stderr);
    std::fflush(stderr);
}

int copio(AppContext& ctx) {
    declarations::PedidoCopia pedido;
    pedido.cuit = ctx.InformanteCuit;
    pedido.periodoOrigen = static_cast<int>(kPeriodo);
    pedido.tipoInforme = QStringLiteral("1");
    pedido.periodoDestino = 2023;
    pedido.patrimonioNeto = 5000;
    anuncio();
    declarations::CopioDeclaracion(ctx.BaseDeclaraciones, pedido);
    return 0;
}

int elimino(AppContext& ctx) {
    for (const declarations::CabeceraGuardada& c : declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit)) {
        if (c.periodo != kPeriodo) continue;
        anuncio();
        declarations::EliminoDeclaracion(ctx.BaseDeclaraciones, ctx.InformanteCuit, c);
        return 0;
    }
    std::fputs("no declaration of 2024\n", stderr);
    return 1;
}

int eliminoFondo(AppContext& ctx) {
    const QVariant fila = ctx.BaseDeclaraciones.scalar(
        QStringLiteral("SELECT rowid FROM Fondo WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND Numero = 1"),
        {ctx.InformanteCuit, kPeriodo});
    if (fila.isNull()) {
        std::fputs("no fund 1\n", stderr);
        return 1;
    }
    anuncio();
    Fondos(ctx.BaseDeclaraciones, ctx.InformanteCuit, kPeriodo).elimino(fila.toLongLong());
    return 0;
}

int compacto(AppContext& ctx) {
    ctx.BaseDeclaraciones.close();
    anuncio();
    const QString falla = CompactoBaseDeclaraciones(ctx.AppFolder, ctx.Password);
    if (falla.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(falla));
    return 1;
}

int restauro(AppContext& ctx, const QString& copia) {
    ctx.BaseDeclaraciones.close();
    anuncio();
    const QString falla = RestauroBaseDeclaraciones(ctx, copia);
    if (falla.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(falla));
    return 1;
}

// RG7316_KILL_AT_COMMIT=N: the process kills itself with SIGKILL as its N-th commit (on any
// database it opens) is about to be made; without it the commits are only counted, and their
// number is printed on standard output at the end ("commits N").
long gCommits = 0;
long gMatoEn = 0;

int alConfirmar(void*) {
    if (++gCommits == gMatoEn) ::kill(::getpid(), SIGKILL);
    return 0;
}

int alAbrir(sqlite3* base, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(base, alConfirmar, nullptr);
    return SQLITE_OK;
}

void cuentoCommits() {
    gMatoEn = qEnvironmentVariable("RG7316_KILL_AT_COMMIT").toLong();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(alAbrir));
}

int informo(int salida) {
    std::printf("commits %ld\n", gCommits);
    return salida;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rg7316"));
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() < 3 || argumentos.size() > 4) {
        std::fputs("usage: rg7316-kill-child PROGRAM_FOLDER copy|delete|fund-delete|compact|start|restore [FILE]\n",
                   stderr);
        return 2;
    }
    cuentoCommits();
    const QString appFolder = argumentos.at(1);
    const QString operacion = argumentos.at(2);
    AppContext ctx;
    ctx.Password = Settings(appFolder).databasePassword();
    Arranque arranque(ctx);
    // The start-up alone: creation, or the conversion of an older layout, and the index rebuild.
    if (operacion == QLatin1String("start")) {
        arranque.run(appFolder, QStringLiteral("30-50001091-2"));
        return informo(0);
    }
    if (!arranque.run(appFolder, QStringLiteral("30-50001091-2")) || !CargoBasesPrincipales(ctx)) return 1;
    try {
        if (operacion == QLatin1String("restore") && argumentos.size() == 4)
            return informo(restauro(ctx, argumentos.at(3)));
        if (operacion == QLatin1String("copy")) return copio(ctx);
        if (operacion == QLatin1String("delete")) return elimino(ctx);
        if (operacion == QLatin1String("fund-delete")) return eliminoFondo(ctx);
        if (operacion == QLatin1String("compact")) return compacto(ctx);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s - %d\n", qPrintable(e.description()), e.number());
        return 1;
    }
    std::fprintf(stderr, "unknown operation %s\n", qPrintable(operacion));
    return 2;
}
