// Opening the share holders screen over a declaration of 100,000 holders, and adding a row.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_titulares [rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "entry/Titulares.h"
#include "entry/ui/FrmCgaManualTitulares.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

// Exit codes: 1 when the program cannot be opened over the folder, 2 when an added document number
// is already taken, 0 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The row count comes from the first argument, or 100,000 without one; atoi gives 0 for text
    // that is not a number.
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2023");
    ctx.TipoInformeActivo = QStringLiteral("1");

    QElapsedTimer reloj;
    reloj.start();
    LlenoTitulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2023, filas, 10000000.0);
    std::printf("fill %d share holders: %lld ms\n", filas, static_cast<long long>(reloj.elapsed()));

    reloj.restart();
    {
        // The screen lives in its own block, so it is gone before the additions below are timed.
        FrmCgaManualTitulares pantalla(ctx);
        pantalla.show();
        // Processing the events lets the screen show before its first row's field is read, so the
        // time includes showing it.
        QApplication::processEvents();
        const QString primero = pantalla.findChild<QLineEdit*>(QStringLiteral("txtApyNom"))->text();
        std::printf("open the screen and show the first row (%s): %lld ms\n", qPrintable(primero),
                    static_cast<long long>(reloj.elapsed()));
    }

    Titulares titulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2023);
    FilaTitular fila;
    fila.tipoPersona = QStringLiteral("F");
    fila.apellidoyNombre = QStringLiteral("NUEVO");
    // Every added row uses document code 96; the numbers run from 90000000 to 90000199, so no two
    // rows share one.
    fila.codigoDocumento = 96;
    constexpr int kAltas = 200;
    reloj.restart();
    for (int i = 0; i < kAltas; ++i) {
        fila.numeroDocumento = 90000000.0 + i;
        // A number that already exists ends the run with 2, since timing the additions would then
        // also time a duplicate.
        if (titulares.existeDocumento(96, fila.numeroDocumento, std::nullopt)) return 2;
        titulares.agrego(fila);
    }
    std::printf("add one row (duplicate test + next Edit + insert): %.3f ms on average over %d\n",
                static_cast<double>(reloj.nsecsElapsed()) / 1e6 / kAltas, kAltas);
    return 0;
}
