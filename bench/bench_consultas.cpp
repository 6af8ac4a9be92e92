// The share-holder consultation over 100,000 holders: the copy into the report database, and
// the report itself written as PDF for a smaller declaration.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_consultas [rows] [report rows]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

void lleno(AppContext& ctx, int filas) {
    db::Database& base = ctx.BaseDeclaraciones;
    base.run(QStringLiteral("DELETE FROM Titulares"));
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral(
        "INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, ApellidoyNombre, Calle, Numero, "
        "CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, "
        "PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores, Edit) "
        "VALUES (?1, 2024, 'F', 0, 0, ?2, 'CORRIENTES', '1234', '1043', 0, 'CABA', 96, ?3, '', 10, 0, 100, 100, 0, ?4)"));
    for (int i = 1; i <= filas; ++i) {
        insert.reset();
        insert.bindAll({ctx.InformanteCuit, QStringLiteral("TITULAR %1").arg(filas - i), 10000000.0 + i, i});
        insert.run();
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int filasReporte = argc > 2 ? std::atoi(argv[2]) : 5000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    ctx.Password = password();
    if (!Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)) || !CargoBasesPrincipales(ctx))
        return 1;
    ctx.PeriodoActivo = QStringLiteral("2024");

    lleno(ctx, filas);
    QElapsedTimer reloj;
    reloj.start();
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    std::printf("consultation of %d holders (scratch database, Globales, copy): %lld ms\n", filas,
                static_cast<long long>(reloj.elapsed()));

    lleno(ctx, filasReporte);
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    reports::PreparoMotor(ctx.Listado, ctx, QStringLiteral("1"));
    ctx.Listado.setArchivoPdf(folder.root() + QStringLiteral("titulares.pdf"));
    reloj.restart();
    const int resultado = reports::GeneroListado(ctx.Listado, ctx, QStringLiteral("1"), reports::Destino::Pdf);
    std::printf("share-holder report of %d holders as PDF: %lld ms (result %d)\n", filasReporte,
                static_cast<long long>(reloj.elapsed()), resultado);
    return resultado == 0 ? 0 : 1;
}
