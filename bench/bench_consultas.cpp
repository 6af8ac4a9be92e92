// The share-holder consultation over 100,000 holders: the copy into the report database, and
// the report itself written as PDF for a smaller declaration.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_consultas [rows] [report rows]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

// Names run backwards, so that the report's order is not the stored one.
void lleno(AppContext& ctx, int filas) {
    ctx.BaseDeclaraciones.run(QStringLiteral("DELETE FROM Titulares"));
    LlenoTitulares(ctx.BaseDeclaraciones, ctx.InformanteCuit, 2024, filas, 10000000.0,
                   [filas](int i) { return QStringLiteral("TITULAR %1").arg(filas - i); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int filasReporte = argc > 2 ? std::atoi(argv[2]) : 5000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2024");

    lleno(ctx, filas);
    QElapsedTimer reloj;
    reloj.start();
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    std::printf("consultation of %d holders (scratch database, Globales, copy): %lld ms\n", filas,
                static_cast<long long>(reloj.elapsed()));

    lleno(ctx, filasReporte);
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    reports::PreparoMotor(reports::MotorListado(ctx), ctx, QStringLiteral("1"));
    reports::MotorListado(ctx).setArchivoPdf(folder.root() + QStringLiteral("titulares.pdf"));
    reloj.restart();
    const int resultado = reports::GeneroListado(reports::MotorListado(ctx), ctx, QStringLiteral("1"), reports::Destino::Pdf);
    std::printf("share-holder report of %d holders as PDF: %lld ms (result %d)\n", filasReporte,
                static_cast<long long>(reloj.elapsed()), resultado);
    return resultado == 0 ? 0 : 1;
}
