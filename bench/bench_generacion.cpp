// The presentation writer over a kind-1 declaration of 1,000,000 unit holders in 10 funds and
// 100,000 share holders, against the floor: the same rows read with a plain SELECT * and written
// to a file as text lines. Each is run in a child process of its own, so that its peak resident
// memory is its own. Run: build/bench/bench_generacion [unit holders] [share holders]
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

#include "generation/EscritorPresentacion.h"
#include "generation/Totales.h"
#include "platform/Verificador.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

constexpr double kPeriodo = 2024;
constexpr int kFondos = 10;

long maxRssKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

void lleno(AppContext& ctx, int cuotapartistas, int titulares) {
    db::Database& base = ctx.BaseDeclaraciones;
    db::Transaction tx(base);
    base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, "
                            "PatrimonioNeto) VALUES (?1, ?2, '00', '1', 'S', 5000000)"),
             {ctx.InformanteCuit, kPeriodo});
    db::Statement fondo = base.prepare(
        QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Numero, Nombre) VALUES (?1, ?2, ?3, ?4)"));
    for (int f = 1; f <= kFondos; ++f) {
        fondo.reset();
        fondo.bindAll({ctx.InformanteCuit, kPeriodo, f, QStringLiteral("FONDO COMUN DE INVERSION %1").arg(f)});
        fondo.run();
    }
    db::Statement cuotapartista = base.prepare(QStringLiteral(
        "INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, CodigoDocumento, NumeroDocumento, Pais, "
        "ApellidoyNombre, Calle, Numero, Piso, Depto, CodPost, Provincia, Localidad, CuotaParte, ValorNominal, Edit) "
        "VALUES (?1, ?2, ?3, 96, ?4, '', ?5, 'AVENIDA CORRIENTES', '1234', '5', 'B', 'C1043AAZ', 1, "
        "'CIUDAD AUTONOMA DE BUENOS AIRES', ?6, ?7, ?8)"));
    const int porFondo = std::max(1, cuotapartistas / kFondos);  // a small run still fills fund 1
    for (int i = 0; i < cuotapartistas; ++i) {
        cuotapartista.reset();
        cuotapartista.bindAll({ctx.InformanteCuit, kPeriodo, i / porFondo + 1, 10000000.0 + i,
                               QStringLiteral("CUOTAPARTISTA NUÑEZ %1").arg(i), 100.0 + i % 1000, 1000.0 + i % 7,
                               i % porFondo + 1});
        cuotapartista.run();
    }
    db::Statement titular = base.prepare(QStringLiteral(
        "INSERT INTO Titulares (CUIT, Periodoinformado, TipoPersona, Caracter, Entidad, ApellidoyNombre, Calle, Numero, "
        "Piso, Depto, CodPost, Provincia, Localidad, CodigoDocumento, NumeroDocumento, Pais, CantidadAcciones, "
        "PorcentajeParticipacion, ValorNominal, Valuacion, SaldoAcreedores, Edit) VALUES (?1, ?2, 'F', 0, 0, ?3, "
        "'SAN MARTIN', '50', '1', 'A', '1900', 2, 'LA PLATA', 96, ?4, '', 10, 0.01, 100, 120, 0, ?5)"));
    for (int i = 1; i <= titulares; ++i) {
        titular.reset();
        titular.bindAll({ctx.InformanteCuit, kPeriodo, QStringLiteral("TITULAR PEÑA %1").arg(i), 20000000.0 + i, i});
        titular.run();
    }
    tx.commit();
}

// The context of a started program over the filled folder.
AppContext abro(const QString& raiz) {
    AppContext ctx;
    ctx.AppFolder = raiz + QStringLiteral("program/");
    ctx.Password = password();
    ctx.InformanteCuit = 30500010912.0;
    ctx.InformanteNombre = QString::fromLatin1(ProgramFolder::kNombre);
    ctx.BaseDeclaraciones = AbroBase(ctx, ctx.rutaDeclaraciones());
    ctx.CarpetaWindows = raiz + QStringLiteral("sistema/");
    QDir().mkpath(ctx.CarpetaWindows);
    ctx.PeriodoActivo = QStringLiteral("2024");
    ctx.SecuenciaActiva = QStringLiteral("00");
    ctx.TipoInformeActivo = QStringLiteral("1");
    return ctx;
}

int escritor(const QString& raiz) {
    AppContext ctx = abro(raiz);
    generation::DatosGeneracion datos = generation::TotalesPartSoc(ctx.BaseDeclaraciones, ctx.InformanteCuit, kPeriodo);
    datos.lugar = QStringLiteral("BUENOS AIRES");
    datos.apellido = QStringLiteral("PEREZ JUAN");
    datos.caracter = QStringLiteral("PRESIDENTE");
    datos.dependencia = QStringLiteral("101 - Agencia");
    VerificadorLocal verificador;
    generation::EscritorPresentacion e(ctx, verificador);
    e.alAvanzar([](int) {});
    QElapsedTimer reloj;
    reloj.start();
    const generation::Presentacion p = e.escribo(datos);
    const qint64 ms = reloj.elapsed();
    if (p.falla) {
        std::fprintf(stderr, "%d-%s\n", p.falla->numero, qPrintable(p.falla->descripcion));
        return 1;
    }
    std::printf("%lld %ld %lld\n", static_cast<long long>(ms), maxRssKb(), static_cast<long long>(QFile(p.ruta).size()));
    return 0;
}

// The floor: what reading those rows and writing them as text lines costs.
int piso(const QString& raiz) {
    AppContext ctx = abro(raiz);
    QElapsedTimer reloj;
    reloj.start();
    QFile salida(ctx.CarpetaWindows + QStringLiteral("piso.txt"));
    if (!salida.open(QIODevice::WriteOnly)) return 1;
    QByteArray buffer;
    for (const char* tabla : {"Titulares", "DatosGlobal", "Directores", "Fondo", "FonInvTitulares"}) {
        db::Statement st = ctx.BaseDeclaraciones.prepare(
            QStringLiteral("SELECT * FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2").arg(QLatin1String(tabla)));
        st.bind(1, ctx.InformanteCuit).bind(2, kPeriodo);
        const int columnas = st.columnCount();
        while (st.next()) {
            QString linea;
            for (int c = 0; c < columnas; ++c) {
                if (c > 0) linea += QLatin1Char('\t');
                linea += st.value(c).toString();
            }
            linea += QLatin1String("\r\n");
            buffer += linea.toUtf8();
            if (buffer.size() >= 256 * 1024) {
                salida.write(buffer);
                buffer.resize(0);
            }
        }
    }
    salida.write(buffer);
    salida.close();
    std::printf("%lld %ld %lld\n", static_cast<long long>(reloj.elapsed()), maxRssKb(),
                static_cast<long long>(salida.size()));
    return 0;
}

struct Medida {
    qint64 ms = 0;
    long rssKb = 0;
    qint64 bytes = 0;
};

Medida corro(const QString& modo, const QString& raiz) {
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QCoreApplication::applicationFilePath(), {modo, raiz});
    hijo.waitForFinished(-1);
    const QStringList partes = QString::fromLatin1(hijo.readAllStandardOutput()).split(' ');
    if (hijo.exitCode() != 0 || partes.size() != 3) {
        std::fprintf(stderr, "%s failed\n", qPrintable(modo));
        std::exit(1);
    }
    return {partes[0].toLongLong(), partes[1].toLong(), partes[2].trimmed().toLongLong()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--escritor")) return escritor(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--piso")) return piso(args[2]);
    const int cuotapartistas = args.size() > 1 ? args[1].toInt() : 1000000;
    const int titulares = args.size() > 2 ? args[2].toInt() : 100000;

    ProgramFolder folder;
    {
        MessageRecorder mensajes;
        AppContext ctx;
        if (!AbroPrograma(ctx, folder)) return 1;
        QElapsedTimer reloj;
        reloj.start();
        lleno(ctx, cuotapartistas, titulares);
        std::printf("fill %d unit holders in %d funds and %d share holders: %lld ms\n", cuotapartistas, kFondos,
                    titulares, static_cast<long long>(reloj.elapsed()));
    }
    // Alternated twice, the better of each counts, so that neither gains from a warmer cache.
    Medida e, p;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const Medida pp = corro(QStringLiteral("--piso"), folder.root());
        const Medida ee = corro(QStringLiteral("--escritor"), folder.root());
        if (vuelta == 0 || pp.ms < p.ms) p = pp;
        if (vuelta == 0 || ee.ms < e.ms) e = ee;
    }
    std::printf("writer: %lld ms, peak RSS %.1f MB, %lld bytes\n", static_cast<long long>(e.ms), e.rssKb / 1024.0,
                static_cast<long long>(e.bytes));
    std::printf("floor (SELECT * to text lines): %lld ms, peak RSS %.1f MB, %lld bytes\n",
                static_cast<long long>(p.ms), p.rssKb / 1024.0, static_cast<long long>(p.bytes));
    std::printf("ratio writer/floor: %.2f\n", static_cast<double>(e.ms) / static_cast<double>(p.ms));
    return 0;
}
