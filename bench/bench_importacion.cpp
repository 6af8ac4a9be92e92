// Importing a share-holder file of 1,000,000 valid lines into a declaration, against the floor:
// the same rows, already split into fields, inserted into a table of the staging columns in the
// same encrypted database through one prepared INSERT in one transaction.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_importacion [lines]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "db/Database.h"
#include "db/Schema.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/TiposImportacion.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"
#include "support/ArchivoTitulares.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"

namespace {

// One share holder of the generated file, with the values the import stages for it.
struct Fila {
    bool juridica = false;
    QString documento;  // 11 digits
    QString nombre;     // as written in the file
    QString nombreGuardado;
    qint64 acciones = 0;
};

class Generador {
public:
    Fila fila(int i) {
        Fila f;
        f.juridica = i % 10 == 0;
        if (f.juridica) {
            f.documento = CuitValido(30, ultimoCuit_ + 1);
            ultimoCuit_ = f.documento.mid(2, 8).toLongLong();
        } else {
            f.documento = QString::number(10000000 + i).rightJustified(11, '0');
        }
        f.nombre = (i % 7 == 0 ? QStringLiteral("MUÑOZ TITULAR %1") : QStringLiteral("PEREZ TITULAR %1")).arg(i);
        f.nombreGuardado = QString(f.nombre).replace(QChar(u'Ñ'), QChar('N'));
        f.acciones = 100 + i % 1000;
        return f;
    }

private:
    qint64 ultimoCuit_ = 70000000;
};

QString linea(const Fila& f) {
    LineaTitularPrueba l = f.juridica ? LineaTitularPrueba::juridica(f.documento) : LineaTitularPrueba();
    l.con(5, f.documento).con(7, f.nombre).con(8, "AVENIDA CORRIENTES").con(17, "CIUDAD AUTONOMA");
    l.con(18, QString::number(f.acciones).rightJustified(12, '0'));
    return l.texto();
}

void generoArchivo(const QString& ruta, int lineas) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) std::exit(3);
    Generador g;
    QStringList bloque;
    for (int i = 1; i <= lineas; ++i) {
        bloque << linea(g.fila(i));
        if (bloque.size() == 10000 || i == lineas) {
            archivo.write(Codifico(bloque, Codigo::Windows1252));
            bloque.clear();
        }
    }
}

long picoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// The floor: the same rows and columns, values ready, one prepared INSERT, one transaction.
qint64 piso(db::Database& base, double cuit, int lineas) {
    db::TableDef tabla = db::tableDef(QStringLiteral("Dimporta"));
    tabla.name = QStringLiteral("PisoImportacion");
    base.execute(db::createTableSql(tabla));
    const QStringList columnas{"CUIT", "Periodoinformado", "TipoPersona", "Caracter", "Entidad", "ApellidoyNombre",
                               "Calle", "Numero", "Piso", "Depto", "Sector", "Torre", "Manzana", "CodPost", "Provincia",
                               "Localidad", "CodigoDocumento", "NumeroDocumento", "Pais", "CantidadAcciones",
                               "PorcentajeParticipacion", "ValorNominal", "Valuacion", "SaldoAcreedores", "Edit"};
    QStringList marcas;
    for (int i = 1; i <= columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    Generador g;
    QElapsedTimer reloj;
    reloj.start();
    db::Transaction tx(base);
    db::Statement insert = base.prepare(QStringLiteral("INSERT INTO PisoImportacion (%1) VALUES (%2)")
                                            .arg(columnas.join(", "), marcas.join(", ")));
    const QString vacio;
    for (int i = 1; i <= lineas; ++i) {
        const Fila f = g.fila(i);
        insert.reset();
        int c = 0;
        const auto bind = [&](const QVariant& v) { insert.bind(++c, v); };
        bind(cuit);
        bind(2023.0);
        bind(f.juridica ? QStringLiteral("J") : QStringLiteral("F"));
        bind(f.juridica ? 1.0 : 0.0);
        bind(f.juridica ? 19.0 : 0.0);
        bind(f.nombreGuardado);
        bind(QStringLiteral("AVENIDA CORRIENTES"));
        bind(QStringLiteral("1234"));
        for (int k = 0; k < 5; ++k) bind(vacio);
        bind(QStringLiteral("1043"));
        bind(0.0);
        bind(QStringLiteral("CIUDAD AUTONOMA"));
        bind(f.juridica ? 80.0 : 96.0);
        bind(f.documento.toDouble());
        bind(vacio);
        bind(static_cast<double>(f.acciones));
        bind(0.0);
        bind(1000.0);
        bind(1500.0);
        bind(0.0);
        bind(static_cast<double>(i));
        insert.run();
    }
    tx.commit();
    return reloj.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    ProgramFolder folder;
    MessageRecorder mensajes;
    AppContext ctx;
    ctx.Password = password();
    if (!Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)) || !CargoBasesPrincipales(ctx))
        return 1;
    ctx.PeriodoActivo = QStringLiteral("2023");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("titulares.txt"));
    generoArchivo(ruta, lineas);
    std::printf("file: %d lines, %lld bytes\n", lineas, static_cast<long long>(QFile(ruta).size()));
    const long antes = picoMemoriaKb();

    db::Database& base = ctx.BaseDeclaraciones;
    QElapsedTimer reloj;
    reloj.start();
    CargoDisenio(base, TiposImportacion::Titulares);
    if (GraboDisenio(base)) return 4;
    const auto tipo = CreoTipoImportacion(TiposImportacion::Titulares, DeclaracionDe(ctx));
    Importacion importacion(base, ctx.BaseReferencia, *tipo, DeclaracionDe(ctx));
    const CortePorPosiciones fuente(LeoPosiciones(base), tipo->longitudRegistro());
    const ResultadoLectura lectura = importacion.ValidoArchivo(fuente, {ruta, true});
    const qint64 msLectura = reloj.elapsed();
    const qint64 filas = importacion.GraboTablaRegistro(true);
    const qint64 msImportacion = reloj.elapsed();
    const long pico = picoMemoriaKb();
    if (lectura.lineas != lineas || filas != lineas) {
        std::printf("import failed: %lld lines read, %lld rows committed\n", static_cast<long long>(lectura.lineas),
                    static_cast<long long>(filas));
        return 5;
    }
    std::printf("  read, validate, stage and file-wide checks: %lld ms; commit: %lld ms\n",
                static_cast<long long>(msLectura), static_cast<long long>(msImportacion - msLectura));
    const qint64 msPiso = piso(base, ctx.InformanteCuit, lineas);
    std::printf("import (read, validate, stage, file-wide checks, commit): %lld ms\n",
                static_cast<long long>(msImportacion));
    std::printf("floor (one prepared INSERT, one transaction):             %lld ms\n", static_cast<long long>(msPiso));
    std::printf("ratio: %.2f\n", static_cast<double>(msImportacion) / static_cast<double>(msPiso));
    std::printf("peak resident memory: %.1f MB (%.1f MB before the import)\n", pico / 1024.0, antes / 1024.0);
    return 0;
}
