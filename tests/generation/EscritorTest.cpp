/*
 * Tests of the presentation writer, each on a fresh `DeclaracionPrueba` with a `RelojFijo` so the
 * time fields are fixed, and a `VerificadorPrueba` that records what it is asked. A run goes
 * through `escribo` with the screen's `DatosGeneracion`, or through `escriboRevisando`, which
 * checks the rows while it writes. The resulting file in the system folder is compared byte for
 * byte with the fixtures under `RG_TESTS_DIR`. The tests also check the verifier's request, the
 * counts in the `Presentacion`, the progress reports, and the signer columns left in `Cabecera`.
 * Failure, stop and finding cases check that no new file or signer data is left and that an
 * earlier presentation stays as it was.
 */
#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/EscritorPresentacion.h"
#include "generation/Registros.h"
#include "generation/RevisionDeclaracion.h"
#include "generation/VerificacionReporte.h"
#include "support/AvanceFalso.h"
#include "support/FilasMasivas.h"
#include "support/MessageRecorder.h"

using namespace generation;

namespace {

// Reads the fixture as Latin-1, one char per byte, the same way `DeclaracionPrueba::contenido`
// reads written files, so `QString` equality is byte equality. A missing or unreadable fixture
// yields an empty string, which `comparoConFixture` reports.
QString esperado(const QString& nombre) {
    QFile f(QStringLiteral(RG_TESTS_DIR "/generation/esperado/") + nombre);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The system folder holds exactly these files.
QStringList archivos(const DeclaracionPrueba& d) {
    // Hidden files are listed too, so a scratch file left beside the presentation shows up;
    // sorting by name keeps list comparisons stable.
    return QDir(d.sistema()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct Firma {
    QString lugar, apellido, caracter, fecha;
    double dependencia;
};

// Takes the first row of `Cabecera`, the declaration's single header as `DeclaracionPrueba` sets
// it up.
Firma firmaGuardada(DeclaracionPrueba& d) {
    db::Statement st = d.ctx.BaseDeclaraciones.prepare(
        "SELECT LugaryFecha, ApyNFirma, CaracterFirma, FechaGeneracion, Dependencia FROM Cabecera");
    st.next();
    return {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
            st.value(4).toDouble()};
}

// Compared line by line; the bytes as written are kept for a look when they differ.
void comparoConFixture(const QString& escrito, const QString& nombre) {
    // The written bytes are saved to the temp folder before any assertion, so a mismatch still
    // leaves them for inspection; `toLatin1` restores the original bytes.
    const QString fixture = esperado(nombre);
    if (escrito != fixture) {
        QFile actual(QDir::temp().filePath(nombre + QStringLiteral(".actual")));
        if (actual.open(QIODevice::WriteOnly)) actual.write(escrito.toLatin1());
    }
    // Checked after the dump, so even a missing fixture leaves the written file to compare by
    // hand.
    ASSERT_FALSE(fixture.isEmpty()) << "missing fixture " << nombre.toStdString();
    EXPECT_TRUE(escrito.endsWith(QLatin1String("\r\n")));
    // Both texts end in CRLF, so each split ends with one empty piece and the sizes compare record
    // counts plus one.
    const QStringList lineas = escrito.split(QStringLiteral("\r\n"));
    const QStringList esperadas = fixture.split(QStringLiteral("\r\n"));
    // Sizes are asserted first so that the indexed loop stays in range for both lists.
    ASSERT_EQ(lineas.size(), esperadas.size());
    for (int i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i], esperadas[i]) << "line " << i + 1;
}

TEST(EscritorTest, KindOneFileMatchesTheFixture) {
    RelojFijo reloj;
    // A kind-1 declaration whose header carries a negative net worth of -1234.
    DeclaracionPrueba d(QStringLiteral("1"), -1234);
    d.cargoPartSoc();
    VerificadorPrueba verificador;
    EscritorPresentacion escritor(d.ctx, verificador);
    // Lives across the run; its `cajas` below hold the boxes the writer opened.
    AvanceFalso avance;
    const Presentacion p = escritor.escribo(d.datosGeneracion());
    ASSERT_TRUE(p.generada()) << qPrintable(p.falla->descripcion);

    // Kind 1 is written as `PartSoc.TXT` in the system folder, and it is the only file there.
    EXPECT_EQ(p.ruta, d.sistema() + QStringLiteral("PartSoc.TXT"));
    EXPECT_EQ(archivos(d), QStringList{QStringLiteral("PartSoc.TXT")});
    comparoConFixture(d.contenido(p.ruta), QStringLiteral("PartSoc.TXT"));

    // The verification number is the component's answer as returned, here the default `654321`.
    EXPECT_EQ(p.nroVerificador, QStringLiteral("654321"));
    // One request per run. It holds `kCuit` 30500010912 hyphenated as 30-50001091-2, the period
    // 2024 followed by 00, the sum below (3100 + 31000 + 300 + 37200 + 5500 = 77100) and the fixed
    // clock's 14:05:09.
    ASSERT_EQ(verificador.pedidos.size(), 1);
    // Shares 1500+1500+100, nominal 15000+15000+1000, balances 0+300+0, valuation 18000*2+1200,
    // unit holders 250*2 and 2500*2.
    EXPECT_EQ(verificador.pedidos[0],
              (QStringList{QStringLiteral("30-50001091-2"), QStringLiteral("202400"), QStringLiteral("77100"),
                           QStringLiteral("140509")}));
    // The counts match the rows `cargoPartSoc` loads: 2 holders, 1 global-data row, 1 director, 1
    // fund and 2 unit holders, which are the seven detail records.
    EXPECT_EQ(p.tipoGenerado, 1);
    EXPECT_EQ(p.cantTitulares, 2);
    EXPECT_EQ(p.cantDatosGlobales, 1);
    EXPECT_EQ(p.cantDirectores, 1);
    EXPECT_EQ(p.cantFondos, 1);
    EXPECT_EQ(p.cantCuotapartistas, 2);
    // The result carries the signer's name upper-cased, while the header keeps it as typed
    // (checked further down).
    EXPECT_EQ(p.firmanteApellido, QStringLiteral("PÉREZ, JUAN"));
    EXPECT_EQ(p.tituloPresentacion, QStringLiteral("Participaciones Societarias/Fondo Común de Inversión."));

    // One report a record, counted against the header, the seven rows and the closing record;
    // Cancelar is disabled while the header is updated and the file takes its name.
    ASSERT_EQ(avance.cajas.size(), 1);
    EXPECT_EQ(avance.cajas.first().titulo, QStringLiteral("Generación"));
    EXPECT_EQ(avance.cajas.first().informes.first(), QStringLiteral("Escribiendo el registro 1/9"));
    EXPECT_EQ(avance.cajas.first().informes.last(), QStringLiteral("Escribiendo el registro 9/9"));
    EXPECT_TRUE(avance.cajas.first().inhabilitado);
    EXPECT_TRUE(avance.cajas.first().detenible);

    const Firma f = firmaGuardada(d);
    // The place and date text, the signer's name and the signer's role come from `datosGeneracion`
    // and are stored in `Cabecera` when the run succeeds.
    EXPECT_EQ(f.lugar, QStringLiteral("Buenos Aires, 31 de marzo de 2025"));  // as typed
    EXPECT_EQ(f.apellido, QStringLiteral("Pérez, Juan"));
    EXPECT_EQ(f.caracter, QStringLiteral("Presidente"));
    // The generation date is written as ddMMyyyy from the stopped clock, 31/03/2025.
    EXPECT_EQ(f.fecha, QStringLiteral("31032025"));
    // Office 101, the usual signer's office in `datosGeneracion`.
    EXPECT_EQ(f.dependencia, 101);
}

TEST(EscritorTest, KindThreeFileMatchesTheFixture) {
    RelojFijo reloj;
    // Kind 3 writes `Funda.TXT`, with net worth 5000 in its header.
    DeclaracionPrueba d(QStringLiteral("3"), 5000);
    d.cargoFundaciones();
    VerificadorPrueba verificador;
    const Presentacion p = EscritorPresentacion(d.ctx, verificador).escribo(d.datosGeneracion());
    ASSERT_TRUE(p.generada()) << qPrintable(p.falla->descripcion);
    EXPECT_EQ(p.ruta, d.sistema() + QStringLiteral("Funda.TXT"));
    comparoConFixture(d.contenido(p.ruta), QStringLiteral("Funda.TXT"));
    EXPECT_EQ(verificador.pedidos[0][2], QStringLiteral("1400000"));  // -400000 + 200000 + 1500000 + 100000
    EXPECT_EQ(p.cantTitulares, 2);
    EXPECT_EQ(p.cantFundaciones, 2);
    EXPECT_EQ(p.tituloPresentacion, QStringLiteral("Fundaciones y Asociaciones civiles."));
}

// Names typed on the entry screens or read from UTF-8 files may hold letters the code page lacks:
// each keeps its base letter, anything else is written as "?", and no record changes its width.
TEST(EscritorTest, LettersOutsideTheCodePageKeepTheRecordsWhole) {
    // Four extra holders with names outside Latin-1 are added to the plain kind-1 declaration.
    RelojFijo reloj;
    DeclaracionPrueba d(QStringLiteral("1"), -1234);
    d.cargoPartSoc();
    const struct {
        QString nombre, escrito;
    } nombres[] = {
        {QStringLiteral("ŁUKASZ ŚWIĘTY"), QStringLiteral("LUKASZ SWIETY")},
        {QStringLiteral("ŐRS İNCE ȘTEFAN"), QStringLiteral("ORS INCE STEFAN")},
        {QStringLiteral("JOSE\u0301 PE\u0301REZ"), QStringLiteral("JOSÉ PÉREZ")},
        {QStringLiteral("GRUPO \U0001F600 \U0001D518 SA"), QStringLiteral("GRUPO ? ? SA")},
    };
    // Pre-increment gives the four holders Edit values 11 to 14.
    double edit = 10;
    for (const auto& n : nombres) d.inserto(QStringLiteral("Titulares"), d.titular(n.nombre, ++edit));
    VerificadorPrueba verificador;
    const Presentacion p = EscritorPresentacion(d.ctx, verificador).escribo(d.datosGeneracion());
    ASSERT_TRUE(p.generada()) << qPrintable(p.falla->descripcion);

    QFile archivo(p.ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // Scans the raw bytes: every CR must be followed by LF, and no other control byte or DEL may
    // appear.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            ASSERT_EQ(bytes.at(i + 1), '\n') << "at " << i;
            ++i;
            continue;
        }
        ASSERT_GE(b, 0x20) << "control byte at " << i;
        ASSERT_NE(b, 0x7F) << "at " << i;
    }
    // Every record as wide as the same record of the plain fixture.
    QHash<QString, qsizetype> anchos;
    // Widths are keyed by the two-character record type. When a type repeats in the plain fixture,
    // the last line of that type sets its width.
    for (const QString& linea : esperado(QStringLiteral("PartSoc.TXT")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        anchos.insert(linea.left(2), linea.size());
    const QString escrito = d.contenido(p.ruta);
    for (const QString& linea : escrito.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        ASSERT_TRUE(anchos.contains(linea.left(2))) << linea.toStdString();
        EXPECT_EQ(linea.size(), anchos.value(linea.left(2))) << linea.toStdString();
    }
    // A holder record ("02") is 284 characters wide. The check below finds each name, as the
    // fallback spells it, padded with spaces to a 60-character field.
    EXPECT_EQ(anchos.value(QStringLiteral("02")), 284);
    for (const auto& n : nombres)
        EXPECT_TRUE(escrito.contains(n.escrito.leftJustified(60))) << n.escrito.toStdString();
}

// Larger declarations entered out of order keep their files byte for byte.
TEST(EscritorTest, DeclarationsEnteredOutOfOrderMatchTheirFixtures) {
    struct Caso {
        const char* tipo;
        // A pointer to the loader member, called on each case's own declaration at the
        // `(d.*c.cargo)()` line.
        void (DeclaracionPrueba::*cargo)();
        const char* fixture;
        const char* archivo;
    };
    const Caso casos[] = {
        {"1", &DeclaracionPrueba::cargoPartSocDesordenada, "PartSocDesordenada.TXT", "PartSoc.TXT"},
        {"3", &DeclaracionPrueba::cargoFundacionesDesordenadas, "FundaDesordenada.TXT", "Funda.TXT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fixture);
        RelojFijo reloj;
        // Each case gets its own clock and declaration, with net worth 2500, so the two cases
        // share no state.
        DeclaracionPrueba d(QString::fromLatin1(c.tipo), 2500);
        (d.*c.cargo)();
        VerificadorPrueba verificador;
        const Presentacion p = EscritorPresentacion(d.ctx, verificador).escribo(d.datosGeneracion());
        ASSERT_TRUE(p.generada()) << qPrintable(p.falla->descripcion);
        EXPECT_EQ(p.ruta, d.sistema() + QLatin1String(c.archivo));
        const QString escrito = d.contenido(p.ruta);
        comparoConFixture(escrito, QString::fromLatin1(c.fixture));
        // Every detail record where the rows in their order of entry put it.
        const QStringList lineas = escrito.split(QStringLiteral("\r\n"));
        // For kind 1 the detail records start on the second line; for kind 3 they start one line
        // later.
        int linea = c.tipo[0] == '3' ? 2 : 1;
        const std::vector<Seccion> secciones =
            c.tipo[0] == '3' ? std::vector<Seccion>{SeccionFundaciones()} : SeccionesPartSoc();
        // The 18 characters after the record type of the second line are passed to `armo`, so
        // expected records carry the same key the writer used.
        const QByteArray clave = lineas[1].mid(2, 18).toLatin1();
        for (const Seccion& s : secciones) {
            // Each section's rows are read for this CUIT and period 2024 only, in the section's
            // own order. Rows of another period, which the out-of-order loaders also enter, are
            // left out.
            db::Statement st = d.ctx.BaseDeclaraciones.prepare(
                QStringLiteral("SELECT %1 FROM %2 WHERE CUIT = ?1 AND PeriodoInformado = 2024 ORDER BY %3")
                    .arg(s.columnas.join(QStringLiteral(", ")), s.tabla, s.orden));
            st.bind(1, DeclaracionPrueba::kCuit);
            const FilaSentencia fila(st);
            while (st.next()) EXPECT_EQ(lineas.value(linea++).toLatin1(), s.armo(clave, fila)) << qPrintable(s.tabla);
        }
    }
}

TEST(EscritorTest, SecondRunReplacesTheFileAndAsksForANewNumber) {
    RelojFijo reloj;
    DeclaracionPrueba d;
    d.cargoPartSoc();
    // `VerificadorLocal` is used here, so only the number's width of 6 and its change between runs
    // are checked.
    VerificadorLocal verificador;
    const DatosGeneracion datos = d.datosGeneracion();
    const Presentacion primera = EscritorPresentacion(d.ctx, verificador).escribo(datos);
    ASSERT_TRUE(primera.generada());
    const QString antes = d.contenido(primera.ruta);
    EXPECT_EQ(primera.nroVerificador.size(), 6);

    // An earlier file under another case of the name goes too.
    QFile viejo(d.sistema() + QStringLiteral("PARTSOC.TXT"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.close();
    // One second later, so the header's time field must read 140510 instead of 140509.
    reloj.momento = reloj.momento.addSecs(1);
    const Presentacion segunda = EscritorPresentacion(d.ctx, verificador).escribo(datos);
    ASSERT_TRUE(segunda.generada());
    EXPECT_EQ(archivos(d), QStringList{QStringLiteral("PartSoc.TXT")});
    const QString despues = d.contenido(segunda.ruta);
    EXPECT_NE(segunda.nroVerificador, primera.nroVerificador);
    // The header's time field is the 6 characters at offset 248.
    EXPECT_EQ(despues.mid(248, 6), QStringLiteral("140510"));
    // Only the header's time and number change.
    EXPECT_EQ(despues.mid(276), antes.mid(276));
}

// A declaration generated once, and the signer's data that left in its header.
struct Generada {
    // Members are built before this body runs, in declaration order. So the clock is installed
    // before the declaration, and the earlier presentation and `antes` are made under it.
    Generada() {
        d.cargoPartSoc();
        datos = d.datosGeneracion();
        EXPECT_TRUE(EscritorPresentacion(d.ctx, verificador).escribo(datos).generada());
        antes = firmaGuardada(d);
    }

    RelojFijo reloj;
    DeclaracionPrueba d;
    VerificadorPrueba verificador;
    DatosGeneracion datos;
    Firma antes;
};

TEST(EscritorTest, FailureHalfwayLeavesNoFileAndNoSignerData) {
    Generada g;
    DeclaracionPrueba& d = g.d;
    DatosGeneracion& datos = g.datos;
    const Firma& antes = g.antes;
    VerificadorPrueba& verificador = g.verificador;

    // Changes every signer field, so any signer data written by the failed run would differ from
    // `antes`.
    datos.lugar = QStringLiteral("Rosario");
    datos.apellido = QStringLiteral("Otro");
    datos.dependencia = QStringLiteral("204 - Agencia Sede San Isidro");
    EscritorPresentacion escritor(d.ctx, verificador);
    // The hook runs before each record is written; throwing at record 4 fails the run partway
    // through the file.
    escritor.antesDeRegistro([](qint64 numero) {
        if (numero == 4) throw FallaGeneracion{28, QStringLiteral("No queda espacio en el disco.")};
    });
    // A failure comes back in `Presentacion::falla` rather than as an exception; compare a stop,
    // which throws `shell::Detenido`.
    const Presentacion p = escritor.escribo(datos);
    ASSERT_FALSE(p.generada());
    EXPECT_EQ(p.falla->numero, 28);
    EXPECT_TRUE(p.ruta.isEmpty());
    EXPECT_TRUE(archivos(d).isEmpty()) << qPrintable(archivos(d).join(' '));  // the earlier one is gone too
    const Firma despues = firmaGuardada(d);
    EXPECT_EQ(despues.lugar, antes.lugar);
    EXPECT_EQ(despues.apellido, antes.apellido);
    EXPECT_EQ(despues.dependencia, antes.dependencia);

    MessageRecorder messages;
    // The failure is shown under the title ERROR as "number-description".
    MuestroFalla(*p.falla);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("28-No queda espacio en el disco."));
}

// Stopped at the first record, halfway and at the last one, after an earlier generation: the
// stop reaches the caller, the earlier presentation stays byte for byte and alone (no scratch
// file beside it), and the header's signer data and date do not change.
TEST(EscritorTest, StopLeavesTheEarlierFileAndTheHeaderAsTheyWere) {
    Generada g;
    DeclaracionPrueba& d = g.d;
    const QString ruta = d.sistema() + QStringLiteral("PartSoc.TXT");
    const QString anterior = d.contenido(ruta);
    ASSERT_FALSE(anterior.isEmpty());
    // A new place and a clock three days later, so a header updated by a stopped run would show in
    // `lugar` and `fecha`.
    g.datos.lugar = QStringLiteral("Rosario");
    g.reloj.momento = g.reloj.momento.addDays(3);
    // The stop points are 1, 5 and 9: the first record, the middle one and the last of the nine.
    for (const int en : {1, 5, 9}) {
        SCOPED_TRACE(en);
        // Stops the run at its `en`-th report; afterwards exactly `en` reports were counted.
        AvanceFalso avance(en);
        try {
            EscritorPresentacion(d.ctx, g.verificador).escribo(g.datos);
            ADD_FAILURE() << "not stopped";
        } catch (const shell::Detenido& detenido) {
            EXPECT_EQ(detenido.texto, QStringLiteral("Se canceló la generación: no se escribió la presentación."));
        }
        EXPECT_EQ(avance.informes(), en);
        // Even at record 9 the stop comes before Cancelar is disabled; the full run of
        // `KindOneFileMatchesTheFixture` does disable it.
        EXPECT_FALSE(avance.cajas.first().inhabilitado);
        EXPECT_EQ(archivos(d), QStringList{QStringLiteral("PartSoc.TXT")});
        EXPECT_EQ(d.contenido(ruta), anterior);
        const Firma despues = firmaGuardada(d);
        EXPECT_EQ(despues.lugar, g.antes.lugar);
        EXPECT_EQ(despues.fecha, g.antes.fecha);
    }
}

TEST(EscritorTest, DatabaseFailureIsReportedWithItsNumber) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    VerificadorPrueba verificador;
    const DatosGeneracion datos = d.datosGeneracion();
    // The counts are taken before the table is dropped, so only the writer's own read of
    // `Directores` fails.
    d.ctx.BaseDeclaraciones.execute("DROP TABLE Directores");
    const Presentacion p = EscritorPresentacion(d.ctx, verificador).escribo(datos);
    ASSERT_FALSE(p.generada());
    EXPECT_NE(p.falla->numero, 0);
    EXPECT_TRUE(p.falla->descripcion.contains(QStringLiteral("Directores"))) << qPrintable(p.falla->descripcion);
    EXPECT_TRUE(archivos(d).isEmpty());
    // The declaration was never generated before, so its header has no place, and the failed run
    // wrote none.
    EXPECT_TRUE(firmaGuardada(d).lugar.isEmpty());
}

}  // namespace

namespace {

// The signer's data alone: a run that checks takes its counts and totals from the rows it reads.
DatosGeneracion soloFirmante(const DatosGeneracion& datos) {
    // Only the four signer fields are copied; the counts and totals keep their defaults, so the
    // checking run must find them itself.
    DatosGeneracion firmante;
    firmante.lugar = datos.lugar;
    firmante.apellido = datos.apellido;
    firmante.caracter = datos.caracter;
    firmante.dependencia = datos.dependencia;
    return firmante;
}

}  // namespace

// The run that checks while it writes gives the bytes of the run after the screen, whatever the
// width of the verification number its header waits for; a finding leaves no file and no signer
// data, and is what the check says first.
TEST(EscritorTest, CheckingRunWritesTheScreensFileOrNothing) {
    const struct {
        const char* caso;
        QString respuesta;     // of the verification component
        QString sentencia;     // run on the clean declaration
        QString hallazgo;      // empty: generated
    } casos[] = {
        {"clean", QStringLiteral("654321"), QString(), QString()},
        {"a longer verification number", QStringLiteral("98765432"), QString(), QString()},
        {"a shorter verification number", QStringLiteral("4321"), QString(), QString()},
        {"a fund without name", QStringLiteral("654321"), QStringLiteral("UPDATE Fondo SET Nombre = ''"),
         QStringLiteral("Fondos")},
        {"the last unit holder without locality", QStringLiteral("654321"),
         QStringLiteral("UPDATE FonInvTitulares SET Localidad = '' WHERE Edit = 2"), QStringLiteral("Cuotapartistas")},
        {"unit holders stored out of order", QStringLiteral("654321"),
         QStringLiteral("UPDATE FonInvTitulares SET Edit = 3 - Edit"), QString()},
        {"unit holders stored out of order, the one entered first without locality", QStringLiteral("654321"),
         QStringLiteral("UPDATE FonInvTitulares SET Edit = 3 - Edit, Localidad = CASE WHEN Edit = 2 THEN '' ELSE "
                        "Localidad END"),
         QStringLiteral("Cuotapartistas")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RelojFijo reloj;
        DeclaracionPrueba d;
        d.cargoPartSocSinProblemas();
        // Run before the counts and the signer snapshot are taken, so those reflect the changed
        // rows.
        if (!c.sentencia.isEmpty()) d.ctx.BaseDeclaraciones.execute(c.sentencia);
        VerificadorPrueba verificador;
        verificador.respuesta = c.respuesta;
        const DatosGeneracion datos = d.datosGeneracion();
        const Firma antes = firmaGuardada(d);
        // The standalone check over the same rows; the checking run must reject with its first
        // finding.
        const std::vector<Hallazgo> hallazgos = RevisoDeclaracionAbierta(d.ctx);
        const Presentacion revisada =
            EscritorPresentacion(d.ctx, verificador)
                .escriboRevisando(soloFirmante(datos), ReferenciasRevision::cargar(d.ctx.BaseReferencia),
                                  DeclaracionAbierta(d.ctx));
        if (!c.hallazgo.isEmpty()) {
            ASSERT_FALSE(hallazgos.empty());
            EXPECT_EQ(hallazgos.front().tabla, c.hallazgo);
            ASSERT_TRUE(revisada.rechazo.has_value());
            EXPECT_EQ(*revisada.rechazo, RechazoDeHallazgo(hallazgos.front()));
            EXPECT_TRUE(archivos(d).isEmpty());
            EXPECT_EQ(firmaGuardada(d).lugar, antes.lugar);
            continue;
        }
        EXPECT_TRUE(hallazgos.empty());
        ASSERT_TRUE(revisada.generada());
        EXPECT_EQ(revisada.nroVerificador, c.respuesta);
        const QString escrito = d.contenido(revisada.ruta);
        // A second run the way the screen does it, with the full `DatosGeneracion`. It must give
        // the same bytes as the checking run.
        const Presentacion pantalla = EscritorPresentacion(d.ctx, verificador).escribo(datos);
        ASSERT_TRUE(pantalla.generada());
        EXPECT_EQ(escrito, d.contenido(pantalla.ruta));
        // The same request both times, so the totals the checking run summed from the rows equal
        // those of `datosGeneracion`.
        EXPECT_EQ(verificador.pedidos.first(), verificador.pedidos.last());
        EXPECT_EQ(revisada.cantCuotapartistas, pantalla.cantCuotapartistas);
        EXPECT_EQ(revisada.cantTitulares, pantalla.cantTitulares);
    }
}

// Share holders entered in order but the last one stored, found out of order when the file
// already holds much of the section: the checking run takes the section back and writes each
// record where the order of entry puts it.
TEST(EscritorTest, ARowOutOfOrderLateInABigSectionIsWrittenInItsPlace) {
    RelojFijo reloj;
    DeclaracionPrueba d;
    // 1500 holders from `LlenoTitulares`, then one more inserted last with Edit 1, so the
    // section's order puts it first.
    LlenoTitulares(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024, 1500, 20000000);
    d.inserto(QStringLiteral("Titulares"), d.titularAceptado(QStringLiteral("ULTIMO EN ENTRAR"), 1, 30999888));
    VerificadorPrueba verificador;
    const Presentacion p =
        EscritorPresentacion(d.ctx, verificador)
            .escriboRevisando(soloFirmante(d.datosGeneracion()), ReferenciasRevision::cargar(d.ctx.BaseReferencia),
                              DeclaracionAbierta(d.ctx));
    ASSERT_TRUE(p.generada()) << (p.rechazo ? p.rechazo->mensaje.toStdString() : std::string());
    const QStringList lineas = d.contenido(p.ruta).split(QStringLiteral("\r\n"));
    // The header, 1501 holder records, the closing record, and the empty piece after the last
    // CRLF.
    ASSERT_EQ(lineas.size(), 1 + 1501 + 1 + 1);
    const Seccion& s = SeccionesPartSoc()[0];
    db::Statement st = d.ctx.BaseDeclaraciones.prepare(
        QStringLiteral("SELECT %1 FROM Titulares ORDER BY %2").arg(s.columnas.join(QStringLiteral(", ")), s.orden));
    const FilaSentencia fila(st);
    const QByteArray clave = lineas[1].mid(2, 18).toLatin1();
    for (int linea = 1; st.next(); ++linea) ASSERT_EQ(lineas[linea].toLatin1(), s.armo(clave, fila)) << linea;
}

TEST(EscritorTest, AFindingLeavesTheEarlierPresentationAsItWas) {
    RelojFijo reloj;
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    VerificadorPrueba verificador;
    const DatosGeneracion datos = d.datosGeneracion();
    // The earlier presentation comes from the clean declaration; the update below then makes the
    // checking run reject it.
    const Presentacion anterior = EscritorPresentacion(d.ctx, verificador).escribo(datos);
    ASSERT_TRUE(anterior.generada());
    const QString bytes = d.contenido(anterior.ruta);
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE FonInvTitulares SET Localidad = '' WHERE Edit = 2"));
    const Presentacion revisada =
        EscritorPresentacion(d.ctx, verificador)
            .escriboRevisando(soloFirmante(datos), ReferenciasRevision::cargar(d.ctx.BaseReferencia),
                              DeclaracionAbierta(d.ctx));
    ASSERT_TRUE(revisada.rechazo.has_value());
    // The rejected run leaves only the earlier file, with its bytes unchanged.
    EXPECT_EQ(archivos(d), QStringList{QFileInfo(anterior.ruta).fileName()});
    EXPECT_EQ(d.contenido(anterior.ruta), bytes);
}
