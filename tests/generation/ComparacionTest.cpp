/*
 * Tests reading a filed presentation back and comparing it with the declaration as it now stands
 * in the database. Generada writes a presentation through DeclaracionPrueba::genero, then its
 * transfer file, then that file converted to Base64, so the same records can be read in all three
 * forms. comparo turns each reported Diferencia into a tab-joined line, and rechazo turns a
 * PresentacionRechazada into its message. The tests cover an exact round trip, the lines each kind
 * of edit produces, the refusal message for each kind of malformed file, and limits on line length
 * and on counts too large for 64 bits.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/ArchivoTransferencia.h"
#include "generation/Comparacion.h"
#include "platform/Transferencia.h"
#include "support/ArchivoTitulares.h"
#include "support/QtPrinters.h"

using namespace generation;

namespace {

// An empty list means the declaration matches the file; every difference becomes "table, document,
// name, description" joined by tabs, in the order the callback reports them.
QStringList comparo(AppContext& ctx, const QString& ruta) {
    QStringList lineas;
    ComparoConPresentacion(ctx, ruta, [&](const Diferencia& d) {
        lineas << QStringList{d.tabla, d.documento, d.nombre, d.diferencia}.join(QLatin1Char('\t'));
    });
    return lineas;
}

// The refusal's message, or nothing when the file was taken.
QString rechazo(AppContext& ctx, const QString& ruta) {
    // Only PresentacionRechazada is caught, so any other exception escapes and fails the calling
    // test.
    try {
        comparo(ctx, ruta);
    } catch (const PresentacionRechazada& r) {
        return r.mensaje;
    }
    return {};
}

// A generated presentation, its transfer file and the transfer file as converted to Base64.
struct Generada {
    // The fixed clock and the test verifier exist only while the presentation is generated. The
    // transfer file goes in the fixture's system folder under a name built from the verification
    // number.
    explicit Generada(DeclaracionPrueba& d) {
        RelojFijo reloj;
        VerificadorPrueba verificador;
        p = d.genero(verificador);
        transferencia = d.sistema() + NombreTransferencia(p.nroVerificador);
        EscriboTransferencia(p.ruta, transferencia, RegistrosPresentacion(p));
        QString mensaje;
        // The conversion's message is ignored; the Base64 file is expected at the transfer path
        // with its last four characters replaced by ".B64".
        TransferenciaLocal().convierto(transferencia, mensaje);
        b64 = transferencia.chopped(4) + QStringLiteral(".B64");
    }
    Presentacion p;
    QString transferencia;
    QString b64;
};

TEST(ComparacionTest, TheReaderGivesBackTheRecordsTheWriterWroteInEveryForm) {
    for (const QString& tipo : {QStringLiteral("1"), QStringLiteral("3")}) {
        // Each kind is run with a negative net worth in the header, so a signed amount also has to
        // survive the round trip.
        DeclaracionPrueba d(tipo, -1234);
        if (tipo == QLatin1String("1"))
            d.cargoPartSoc();
        else
            d.cargoFundaciones();
        const Generada g(d);
        ASSERT_TRUE(g.p.generada());
        const QByteArray escrito = LeoArchivo(g.p.ruta);
        for (const QString& ruta : {g.p.ruta, g.transferencia, g.b64}) {
            QByteArray leido;
            QStringList nombres;
            // The callback appends each record plus CRLF, so the reader must hand back every byte
            // the writer wrote, in all three forms. The return value is the declaration kind,
            // which must equal the kind the fixture was built with.
            const int kind = LeoPresentacion(ruta, [&](const DisenioRegistro& disenio, const QByteArray& registro) {
                leido += registro + "\r\n";
                const auto campos = PartoRegistro(disenio, registro);
                ASSERT_TRUE(campos);
                // Names are collected in file order from every record whose layout has
                // ApellidoyNombre, except the header.
                const int nombre = disenio.campo(QStringLiteral("ApellidoyNombre"));
                if (nombre >= 0 && disenio.tabla != QLatin1String("Cabecera"))
                    nombres << TextoCampo(disenio.campos[nombre], campos->at(nombre));
            });
            EXPECT_EQ(kind, tipo.toInt());
            EXPECT_EQ(leido, escrito) << ruta.toStdString();
            // Names with accents come back as the writer wrote them.
            const QStringList esperados = tipo == QLatin1String("1")
                                              ? QStringList{"LA ANÓNIMA S.A.", "PEÑA JUAN", "GÓMEZ ANA", "RUIZ LUIS", "DÍAZ EVA"}
                                              : QStringList{"NUÑEZ MARTA", "PAZ OSCAR"};
            EXPECT_EQ(nombres, esperados) << ruta.toStdString();
            // The declaration it was written from has no difference with it.
            EXPECT_EQ(comparo(d.ctx, ruta), QStringList()) << ruta.toStdString();
        }
    }
}

// Each change to the declaration after filing, and the lines it gives.
TEST(ComparacionTest, EveryChangeGivesItsLines) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    const Generada g(d);
    const QString informante = d.ctx.InformanteNombre;
    // Header lines carry the informant's name in the name column and an empty document column.
    const QString cabecera = QStringLiteral("Cabecera\t\t") + informante + QLatin1Char('\t');
    struct Caso {
        const char* nombre;
        QStringList sentencias;
        QStringList lineas;
    };
    // "a repeated key": both unit holders get the fixture's default document 96 30111222 in fund
    // 7, so they can only be paired in order. Raising one from 250 to 300 also moves the header
    // total from 500 to 550.
    const std::vector<Caso> casos{
        {"removed",
         {"DELETE FROM Directores"},
         {cabecera + "Cantidad de registros: presentado \"7\", ahora \"6\"",
          "Directores\t80 20111111112\tGÓMEZ ANA\tQUITADO",
          "Cabecera\t\t\tCantidad de representantes: presentado \"1\", ahora \"0\""}},
        {"added",
         {"INSERT INTO Directores (CUIT, PeriodoInformado, ApellidoyNombre, CodigoDocumento, NumeroDocumento, "
          "CodigoCaracter, Provincia, FechaVtoMandato, Edit) SELECT CUIT, PeriodoInformado, 'SOSA RAÚL', 80, "
          "20222222223, 1, 2, 5032026, 2 FROM Directores"},
         {cabecera + "Cantidad de registros: presentado \"7\", ahora \"8\"",
          "Directores\t80 20222222223\tSOSA RAÚL\tAGREGADO",
          "Cabecera\t\t\tCantidad de representantes: presentado \"1\", ahora \"2\""}},
        {"one field changed",
         {"UPDATE Titulares SET Calle = 'AV. CORRIENTES' WHERE ApellidoyNombre = 'PEÑA JUAN'"},
         {"Titulares\t96 20123456\tPEÑA JUAN\tCalle: presentado \"AV. RIVADAVIA\", ahora \"AV. CORRIENTES\""}},
        {"a repeated key, matched in order",
         {"UPDATE FonInvTitulares SET CuotaParte = 300 WHERE ApellidoyNombre = 'DÍAZ EVA'"},
         {"FonInvTitulares\t7 96 30111222\tDÍAZ EVA\tCuotapartes: presentado \"250\", ahora \"300\"",
          "Cabecera\t\t\tTotal de cuotapartes: presentado \"500\", ahora \"550\""}},
        {"a header amount",
         {"UPDATE Cabecera SET PatrimonioNeto = 2500"},
         {cabecera + "Patrimonio neto: presentado \"1000\", ahora \"2500\""}},
    };
    // Each case runs inside a transaction that is rolled back afterwards, so no case sees
    // another's changes and all of them compare against the same generated file.
    for (const Caso& c : casos) {
        d.ctx.BaseDeclaraciones.begin();
        for (const QString& sql : c.sentencias) d.ctx.BaseDeclaraciones.execute(sql);
        EXPECT_EQ(comparo(d.ctx, g.b64), c.lineas) << c.nombre;
        d.ctx.BaseDeclaraciones.rollback();
    }
}

TEST(ComparacionTest, AFileOfAnotherPeriodDiffersInItsPeriodOnly) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    const Generada g(d);
    // The period is changed in six tables and in the active context, so the only difference left
    // is the header's period line.
    for (const char* tabla : {"Cabecera", "Titulares", "DatosGlobal", "Directores", "Fondo", "FonInvTitulares"})
        d.ctx.BaseDeclaraciones.execute(QStringLiteral("UPDATE %1 SET PeriodoInformado = 2025").arg(QLatin1String(tabla)));
    d.ctx.PeriodoActivo = QStringLiteral("2025");
    EXPECT_EQ(comparo(d.ctx, g.p.ruta),
              QStringList{QStringLiteral("Cabecera\t\t") + d.ctx.InformanteNombre +
                          QStringLiteral("\tPeríodo: presentado \"2024\", ahora \"2025\"")});
}

TEST(ComparacionTest, FilesThatAreNotOurPresentationsAreRefused) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    const Generada g(d);
    const QByteArray presentacion = LeoArchivo(g.p.ruta);
    const QByteArray transferencia = LeoArchivo(g.transferencia);
    const QByteArray b64 = LeoArchivo(g.b64);
    // Splitting on '\n' keeps each '\r', so joining the lines with '\n' again restores CRLF
    // endings with one record fewer.
    QList<QByteArray> lineas = presentacion.split('\n');
    lineas.removeAt(1);  // a share holder's record
    QTemporaryDir dir;
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QString mensaje;
    };
    // "a record of another width" keeps the CRLF before record 02 and 38 of its bytes. Base64
    // lines here are 76 characters plus CRLF, so rounding half the size down to a multiple of 78
    // cuts the file exactly on a line boundary. The transfer line's count, written zero-padded to
    // six digits, is changed from 9 to 5.
    const std::vector<Caso> casos{
        {"garbage", QByteArray("\x00\x01\xff\xfe garbage", 13),
         "El archivo caso.txt no es una presentación de este sistema ni un archivo de transferencia que pueda "
         "decodificarse."},
        {"a foreign text file", "Nombre;Documento\r\nJUAN;20123456\r\n",
         "El archivo caso.txt no es una presentación de este sistema ni un archivo de transferencia que pueda "
         "decodificarse."},
        {"a record of another width", presentacion.left(presentacion.indexOf("\r\n02") + 40) + "\r\n",
         "El archivo caso.txt no es una presentación válida: el registro 02 de la línea 2 no tiene el diseño de su "
         "tipo."},
        {"a transfer file cut short", b64.left(b64.size() / 2 - b64.size() / 2 % 78),
         "El archivo caso.txt no es una presentación válida: el registro 03 de la línea 5 no tiene el diseño de su "
         "tipo."},
        {"a presentation cut before its totals", presentacion.left(presentacion.indexOf("\r\n08") + 2),
         "El archivo caso.txt está incompleto: le falta el registro 08."},
        {"a header count that disagrees", lineas.join('\n'),
         "El archivo caso.txt no es una presentación válida: la cabecera anuncia 7 registros de detalle y el archivo "
         "tiene 6."},
        {"a transfer line that disagrees", QByteArray(transferencia).replace("HEAD10 01 01 000009", "HEAD10 01 01 000005"),
         "El archivo caso.txt no es una presentación válida: la línea de transferencia anuncia 5 registros y el archivo "
         "tiene 9."},
    };
    for (const Caso& c : casos) {
        // Every case is written to the same name, which is why each expected message mentions
        // caso.txt.
        const QString ruta = dir.filePath(QStringLiteral("caso.txt"));
        EscriboArchivo(ruta, c.contenido);
        EXPECT_EQ(rechazo(d.ctx, ruta), c.mensaje) << c.nombre;
    }
    // A presentation of the other kind.
    d.ctx.TipoInformeActivo = QStringLiteral("3");
    EXPECT_EQ(rechazo(d.ctx, g.p.ruta),
              QStringLiteral("El archivo PartSoc.TXT es la presentación de otro tipo de declaración."));
}

// The record with one field's text replaced; the record has its layout's widths.
QByteArray conCampo(const DisenioRegistro& d, QByteArray registro, const char* columna, const QByteArray& valor) {
    // Record layout: two characters for the record type, then 18 for the common key when the
    // layout has one, then each field at its width. Because valor replaces exactly the field's
    // width and may be longer or shorter, the record's width changes by the difference.
    const int i = d.campo(QString::fromLatin1(columna));
    int desde = 2 + (d.conClaveComun ? 18 : 0);  // the type, and the common key (CUIT, period, sequence, kind)
    for (int k = 0; k < i; ++k) desde += d.campos[k].ancho;
    return registro.replace(desde, d.campos[i].ancho, valor);
}

QByteArray junto(const QList<QByteArray>& registros) {
    QByteArray texto;
    for (const QByteArray& r : registros) texto += r + "\r\n";
    return texto;
}

QByteArray comoTransferencia(const QList<QByteArray>& registros) {
    // The transfer line is "HEAD10 01 01 " followed by the record count zero-padded to six digits;
    // 9 records give "000009".
    return "HEAD10 01 01 " + QByteArray::number(registros.size()).rightJustified(6, '0') + "\r\n" + junto(registros);
}

// In Base64 lines of `ancho` characters.
QByteArray enBase64(const QByteArray& bytes, int ancho) {
    // The encoded text is cut every `ancho` characters; the last line may be shorter.
    const QByteArray b = bytes.toBase64();
    QByteArray lineas;
    for (qsizetype i = 0; i < b.size(); i += ancho) lineas += b.mid(i, ancho) + "\r\n";
    return lineas;
}

// A line is never taken past the widest record a presentation holds (a record that long is
// refused as one of the wrong width), nor a Base64 line past 76 characters; a count that does
// not fit 64 bits is shown as written, never read as another number.
TEST(ComparacionTest, NoLineIsTakenPastTheWidestRecordNorACountPast64Bits) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    const Generada g(d);
    // The trailing CRLF leaves an empty last element after the split, which is dropped; each
    // remaining record then loses its CR.
    QList<QByteArray> registros = LeoArchivo(g.p.ruta).split('\n');
    registros.removeLast();
    for (QByteArray& r : registros) r.chop(1);  // CR
    const auto con = [&](int i, const QByteArray& registro) {
        QList<QByteArray> otros = registros;
        // A negative index counts from the end, so -1 replaces the totals record.
        otros[i < 0 ? otros.size() + i : i] = registro;
        return otros;
    };
    // A verification number of `digitos` makes the header that much wider than its layout.
    const auto cabecera = [&](int digitos) {
        return conCampo(Disenio01(), registros.first(), "NroVerificador", QByteArray(digitos, '7'));
    };
    // How much wider than its layout a header may grow before it passes the longest line a
    // presentation may hold, after taking 2 off LineaMasLarga.
    const int sobra = LineaMasLarga() - 2 - Disenio01().ancho();
    // A verification number of 2^20 digits makes a header about a megabyte long.
    const QByteArray enorme = cabecera(1 << 20);
    // 23 digits cannot fit in 64 bits, whose largest unsigned value has 20 digits, so the count
    // must be reported as the text written.
    const QByteArray sinFin = "99999999999999999999999";
    const QString ajena = QStringLiteral("El archivo caso.txt no es una presentación de este sistema (línea %1).");
    const QString invalida = QStringLiteral("El archivo caso.txt no es una presentación válida: ");
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QString mensaje;  // empty: taken
    };
    const std::vector<Caso> casos{
        {"the widest header", junto(con(0, cabecera(6 + sobra))), {}},
        {"a header one character wider", junto(con(0, cabecera(6 + sobra + 1))), ajena.arg(1)},
        {"a header of a megabyte in a transfer file", comoTransferencia(con(0, enorme)), ajena.arg(2)},
        {"the same in Base64", enBase64(comoTransferencia(con(0, enorme)), 76), ajena.arg(2)},
        {"a share holder's record of a megabyte", junto(con(1, registros.at(1) + QByteArray(1 << 20, '5'))),
         invalida + "el registro 02 de la línea 2 no tiene el diseño de su tipo."},
        {"Base64 in lines of 80 characters", enBase64(LeoArchivo(g.transferencia), 80),
         "El archivo caso.txt no es una presentación de este sistema ni un archivo de transferencia que pueda "
         "decodificarse."},
        {"a header count past 64 bits", junto(con(0, conCampo(Disenio01(), registros.first(), "CantidadRegistros", sinFin))),
         invalida + "la cabecera anuncia 99999999999999999999999 registros de detalle y el archivo tiene 7."},
        {"a totals count past 64 bits", junto(con(-1, conCampo(Disenio08(), registros.last(), "CantTitulares", sinFin))),
         invalida + "el registro 08 anuncia 99999999999999999999999 titulares y el archivo tiene 2."},
        {"a transfer count past 64 bits", "HEAD10 01 01 " + sinFin + "\r\n" + junto(registros), ajena.arg(1)},
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("caso.txt"));
    for (const Caso& c : casos) {
        EscriboArchivo(ruta, c.contenido);
        EXPECT_EQ(rechazo(d.ctx, ruta), c.mensaje) << c.nombre;
    }
}

}  // namespace

namespace {

// Returns "(no se parte)" when the record does not split, so the failure shows up as a mismatch in
// the EXPECT output instead of an access to a missing field.
QString campoDe(const DisenioRegistro& d, const QByteArray& registro, const char* columna) {
    const auto campos = PartoRegistro(d, registro);
    if (!campos) return QStringLiteral("(no se parte)");
    const int i = d.campo(QString::fromLatin1(columna));
    return TextoCampo(d.campos[i], campos->at(i));
}

// Counts past 999999 are written whole; such a record, and a longer verification number, still split.
TEST(ComparacionTest, ANumberWrittenWiderThanItsFieldIsReadBack) {
    // 1100012 has seven digits, and so does the verification number 6543210; both still have to
    // read back whole.
    const QByteArray clave = ClaveComun(30500010912.0, QStringLiteral("2024"), QStringLiteral("00"), QStringLiteral("1"));
    DatosRegistro01 cabecera{QStringLiteral("EMPRESA"), 30500010912.0, QStringLiteral("2024"), QStringLiteral("00"),
                             QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("S"), 1000.0, 1100012,
                             QStringLiteral("140509"), QStringLiteral("654321")};
    EXPECT_EQ(campoDe(Disenio01(), Registro01(cabecera), "CantidadRegistros"), QStringLiteral("1100012"));
    cabecera.cantidadRegistros = 12;
    cabecera.nroVerificador = QStringLiteral("6543210");
    EXPECT_EQ(campoDe(Disenio01(), Registro01(cabecera), "NroVerificador"), QStringLiteral("6543210"));
    // The totals record carries 1000000 unit holders and 100000 share holders, the first one past
    // six digits; both fields must read back as written.
    const QByteArray totales = Registro08(clave, {QStringLiteral("250000000"), QStringLiteral("2500000000"), 10, 1000000,
                                                  QStringLiteral("1500"), QStringLiteral("15000"), QStringLiteral("0"),
                                                  QStringLiteral("18000"), 100000, 3});
    EXPECT_EQ(campoDe(Disenio08(), totales, "CantCuotapartistas"), QStringLiteral("1000000"));
    EXPECT_EQ(campoDe(Disenio08(), totales, "CantTitulares"), QStringLiteral("100000"));
}

}  // namespace
