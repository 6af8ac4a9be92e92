// The unit holders screen over a fund of 100,000 holders: choosing the fund until its first
// holder shows, and adding a holder.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_fondos [rows]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "entry/Cuotapartistas.h"
#include "entry/Fondos.h"
#include "entry/ui/FrmCgaManualFondo.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

// Fills a declaration with one fund of many unit holders and one of a few, then times three things
// on the unit holders screen: opening it, choosing the big fund until its first holder's name
// shows, and adding holders one by one. The screen is closed before the adds, so that only the
// entity object's duplicate test and insert are timed.
constexpr double kPeriodo = 2023;

// Fund 1 holds `filas` holders; fund 2 a few, so that Edit runs across funds.
void lleno(AppContext& ctx, int filas) {
    Fondos fondos(ctx.BaseDeclaraciones, ctx.InformanteCuit, kPeriodo);
    fondos.agrego(QStringLiteral("FONDO GRANDE"));
    fondos.agrego(QStringLiteral("FONDO CHICO"));
    // Rows whose index is at most `filas` go to fund 1; the extra ten go to fund 2.
    LlenoCuotapartistas(ctx.BaseDeclaraciones, ctx.InformanteCuit, kPeriodo, filas + 10, 10000000.0,
                        [filas](int i) { return i <= filas ? 1.0 : 2.0; });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2023");
    ctx.TipoInformeActivo = QStringLiteral("1");

    QElapsedTimer reloj;
    reloj.start();
    lleno(ctx, filas);
    std::printf("fill %d unit holders: %lld ms\n", filas, static_cast<long long>(reloj.elapsed()));

    {
        // The screen lives only in this block, so it is destroyed before the adds are timed.
        reloj.restart();
        FrmCgaManualFondo pantalla(ctx);
        pantalla.show();
        QApplication::processEvents();
        std::printf("open the screen (fund list only): %lld ms\n", static_cast<long long>(reloj.elapsed()));
        reloj.restart();
        auto* fondos = pantalla.findChild<QComboBox*>(QStringLiteral("CmbFondo"));
        fondos->setCurrentIndex(0);
        // Setting the index does not emit activated, so it is emitted here to run what a user's
        // choice runs.
        emit fondos->activated(0);
        QApplication::processEvents();
        const QString primero = pantalla.findChild<QLineEdit*>(QStringLiteral("txtApyNom"))->text();
        std::printf("choose the fund and show its first holder (%s): %lld ms\n", qPrintable(primero),
                    static_cast<long long>(reloj.elapsed()));
    }

    Cuotapartistas cuotapartistas(ctx.BaseDeclaraciones, ctx.InformanteCuit, kPeriodo);
    FilaCuotapartista fila;
    fila.codigoDocumento = 96;
    fila.apellidoyNombre = QStringLiteral("NUEVO");
    constexpr int kAltas = 200;
    reloj.restart();
    for (int i = 0; i < kAltas; ++i) {
        // Each number is distinct (90000000 + i), so any duplicate found ends the run with 2.
        fila.numeroDocumento = 90000000.0 + i;
        if (cuotapartistas.existeDocumento(1, 96, fila.numeroDocumento, std::nullopt)) return 2;
        cuotapartistas.agrego(1, fila);
    }
    // Average per add: total nanoseconds / 1e6 / 200; for example, 400 ms in all prints 2.000 ms.
    std::printf("add one holder (duplicate test + next Edit + insert): %.3f ms on average over %d\n",
                static_cast<double>(reloj.nsecsElapsed()) / 1e6 / kAltas, kAltas);
    return 0;
}
