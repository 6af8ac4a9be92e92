// The report engine on big listings: 100,000 import errors and 100,000 share holders, each
// written as PDF and opened in the listing window's preview. Prints times, page counts and the
// peak resident memory so far.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_reportes [rows [folder to keep the PDFs and
// pictures of the preview in]]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

#include "db/Database.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "reports/Reporte.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/VistaPaginas.h"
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

// Processor time of the process so far: on a shared machine steadier than the elapsed time.
long long cpuMs() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000LL + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000;
}

void llenoErrores(const AppContext& ctx, int filas) {
    const QStringList detalles = {
        QStringLiteral("El CUIT informado no es válido."),
        QStringLiteral("Falta el apellido y nombre."),
        QStringLiteral("El código postal no corresponde a la provincia informada para el domicilio."),
        QStringLiteral("DUPLICADO: el tipo y número de documento ya figura en otra línea del archivo importado."),
    };
    db::Database base = db::Database::create(reports::RutaBaseReportes(ctx.AppFolder), std::nullopt);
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

void llenoTitulares(AppContext& ctx, int filas) {
    db::Database& base = ctx.BaseDeclaraciones;
    base.run(QStringLiteral("DELETE FROM Titulares"));
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral(
        "INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, ApellidoyNombre, Calle, Numero, "
        "CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, "
        "PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores, Edit) "
        "VALUES (?1, 2024, 'F', 0, 0, ?2, 'AVENIDA CORRIENTES', '1234', '1043', 0, ?6, 96, ?3, "
        "'ARGENTINA', ?4, 0.01, 100, 1500.5, 0, ?5)"));
    for (int i = 1; i <= filas; ++i) {
        // Every 50th holder has a long company name and every 7th a long town: they wrap inside their columns.
        const QString nombre = i % 50 == 0 ? QStringLiteral("COMPAÑIA ARGENTINA DE INVERSIONES Y MANDATOS "
                                                            "FINANCIEROS DEL LITORAL SOCIEDAD ANONIMA %1").arg(i)
                                           : QStringLiteral("TITULAR NUMERO %1").arg(filas - i);
        insert.reset();
        const QString localidad = i % 7 == 0 ? QStringLiteral("CIUDAD AUTONOMA DE BUENOS AIRES") : QStringLiteral("SAN ISIDRO");
        insert.bindAll({ctx.InformanteCuit, nombre, 10000000.0 + i, i * 10, i, localidad});
        insert.run();
    }
    tx.commit();
}

void pdf(AppContext& ctx, const QString& codigo, const QString& ruta, const char* que, int filas) {
    reports::PreparoMotor(reports::MotorListado(ctx), ctx, codigo);
    reports::MotorListado(ctx).setArchivoPdf(ruta);
    QElapsedTimer reloj;
    reloj.start();
    const long long cpu = cpuMs();
    const int resultado = reports::GeneroListado(reports::MotorListado(ctx), ctx, codigo, reports::Destino::Pdf);
    std::printf("%s, %d rows, PDF written: %lld ms (processor %lld ms), %d pages (result %d), peak RSS so far %ld MB\n",
                que, filas, static_cast<long long>(reloj.elapsed()), cpuMs() - cpu, PaginasPdf(ruta), resultado, picoMb());
    std::fflush(stdout);
}

// With a folder, the window is kept there as a picture (first page, then the last one).
void vista(AppContext& ctx, const QString& codigo, const char* que, const QString& carpeta) {
    QElapsedTimer reloj;
    reloj.start();
    const long long cpu = cpuMs();
    {
        FrmListado pantalla(ctx);
        pantalla.cTpro = codigo;
        pantalla.preparo();
        pantalla.show();
        QApplication::processEvents();
        const auto reporte = pantalla.reporteMostrado();
        std::printf("%s, preview open: %lld ms (processor %lld ms), %d pages, peak RSS so far %ld MB\n", que,
                    static_cast<long long>(reloj.elapsed()), cpuMs() - cpu, reporte ? reporte->paginas() : 0, picoMb());
        if (!carpeta.isEmpty() && reporte) {
            auto* paginas = pantalla.findChild<VistaPaginas*>();
            pantalla.grab().save(carpeta + QStringLiteral("/vista_%1_primera.png").arg(codigo));
            paginas->voyAPagina(reporte->paginas() - 1);
            QApplication::processEvents();
            pantalla.grab().save(carpeta + QStringLiteral("/vista_%1_ultima.png").arg(codigo));
        }
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    if (!AbroPrograma(ctx, folder)) return 1;
    ctx.PeriodoActivo = QStringLiteral("2024");

    llenoErrores(ctx, filas);
    pdf(ctx, QStringLiteral("6"), folder.root() + QStringLiteral("errores.pdf"), "error listing", filas);
    vista(ctx, QStringLiteral("6"), "error listing", carpeta);

    llenoTitulares(ctx, filas);
    reports::PreparoConsulta(ctx, reports::Consulta::Titulares);
    pdf(ctx, QStringLiteral("1"), folder.root() + QStringLiteral("titulares.pdf"), "share-holder consultation", filas);
    vista(ctx, QStringLiteral("1"), "share-holder consultation", carpeta);
    if (!carpeta.isEmpty()) {
        // The PDFs too, for a look at their pages.
        QFile::remove(carpeta + QStringLiteral("/errores.pdf"));
        QFile::remove(carpeta + QStringLiteral("/titulares.pdf"));
        QFile::copy(folder.root() + QStringLiteral("errores.pdf"), carpeta + QStringLiteral("/errores.pdf"));
        QFile::copy(folder.root() + QStringLiteral("titulares.pdf"), carpeta + QStringLiteral("/titulares.pdf"));
    }
    return 0;
}
