/*
 * Tests writing and converting the transfer file of a presentation. EscriboTransferencia takes a
 * presentation file, a target path and a record count, and writes a header line from
 * CabeceraTransferencia followed by the presentation's lines, each ending in CRLF.
 * TransferenciaLocal::convierto turns a transfer file into a Base64 file named with .B64 beside
 * it, and BuscoArchivo and Convertidos find files by name whatever their letter case. leo and
 * escribo are the file helpers the tests share.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/ArchivoTransferencia.h"
#include "generation/FallaSalida.h"
#include "platform/Transferencia.h"

using namespace generation;

namespace {

QByteArray leo(const QString& ruta) {
    QFile f(ruta);
    // An empty array when the file cannot be opened, so a missing file compares unequal to any
    // real content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    // ASSERT_TRUE in a void helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The transfer file of a freshly written presentation.
QByteArray transferenciaDe(DeclaracionPrueba& d, const Presentacion& p) {
    // Named from the verifier number and written in the system folder, with the count that
    // RegistrosPresentacion works out.
    const QString ruta = d.sistema() + NombreTransferencia(p.nroVerificador);
    EscriboTransferencia(p.ruta, ruta, RegistrosPresentacion(p));
    return leo(ruta);
}

TEST(TransferenciaTest, NamesAndHeaderLine) {
    // The count fills six digits with zeros and takes a seventh when it needs one: 6 becomes
    // 000006, 1234567 stays as it is.
    EXPECT_EQ(NombreTransferencia(QStringLiteral("123456")), QStringLiteral("123456F0583.TXT"));
    EXPECT_EQ(CabeceraTransferencia(6), QStringLiteral("HEAD10 01 01 000006"));
    EXPECT_EQ(CabeceraTransferencia(1234567), QStringLiteral("HEAD10 01 01 1234567"));
    Presentacion p;
    p.tipoGenerado = 1;
    p.cantTitulares = 5;
    p.cantDatosGlobales = 1;
    p.cantDirectores = 2;
    p.cantFondos = 3;
    p.cantCuotapartistas = 4;
    p.cantFundaciones = 99;  // not of this kind
    // Kind 1 adds holders, global data, representatives, funds and unit holders, 5+1+2+3+4 = 17,
    // and leaves the 99 foundations out.
    EXPECT_EQ(RegistrosPresentacion(p), 17);
    p.tipoGenerado = 3;
    EXPECT_EQ(RegistrosPresentacion(p), 102);
}

TEST(TransferenciaTest, KindOneWithThreeHoldersAndOneRepresentative) {
    DeclaracionPrueba d;
    for (int i = 1; i <= 3; ++i) d.inserto(QStringLiteral("Titulares"), d.titular(QStringLiteral("TITULAR %1").arg(i), i));
    d.inserto(QStringLiteral("Directores"), d.director(QStringLiteral("GÓMEZ ANA"), 1));
    VerificadorPrueba verificador;
    const Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    const QByteArray transferencia = transferenciaDe(d, p);
    EXPECT_TRUE(transferencia.startsWith("HEAD10 01 01 000006\r\n"));
    // Then every line of the presentation, unchanged.
    EXPECT_EQ(transferencia.mid(21), leo(p.ruta));
    // One CRLF for the header and one for each of the 6 records.
    EXPECT_EQ(transferencia.count("\r\n"), 7);
}

TEST(TransferenciaTest, KindThreeWithFourAuthorities) {
    DeclaracionPrueba d(QStringLiteral("3"));
    for (const char* nombre : {"NUÑEZ MARTA", "PAZ OSCAR", "RÍOS ANA", "SOSA LUIS"})
        d.inserto(QStringLiteral("Fundaciones"), d.fundacion(QString::fromUtf8(nombre)));
    VerificadorPrueba verificador;
    const Presentacion p = d.genero(verificador);
    ASSERT_TRUE(p.generada());
    const QByteArray transferencia = transferenciaDe(d, p);
    EXPECT_TRUE(transferencia.startsWith("HEAD10 01 01 000007\r\n"));
    // The header still takes 21 bytes, its count keeping six digits.
    EXPECT_EQ(transferencia.mid(21), leo(p.ruta));
    // Windows-1252: one byte per letter.
    EXPECT_TRUE(transferencia.contains("NU\xD1""EZ MARTA"));
}

TEST(TransferenciaTest, ALastLineWithoutItsEndGetsOne) {
    QTemporaryDir dir;
    // The second line lacks its CRLF.
    escribo(dir.filePath("p.txt"), "01ABC\r\n02DEF");
    EscriboTransferencia(dir.filePath("p.txt"), dir.filePath("t.TXT"), 2);
    EXPECT_EQ(leo(dir.filePath("t.TXT")), QByteArray("HEAD10 01 01 000002\r\n01ABC\r\n02DEF\r\n"));
}

TEST(TransferenciaTest, AMissingPresentationIsAFailureAndWritesNothing) {
    QTemporaryDir dir;
    try {
        EscriboTransferencia(dir.filePath("falta.txt"), dir.filePath("t.TXT"), 2);
        ADD_FAILURE() << "no failure";
    } catch (const FallaSalida& f) {
        EXPECT_EQ(f.tipo, TipoFallaSalida::Otra);
        // A missing source is reported as TipoFallaSalida::Otra with the system's ENOENT number.
        EXPECT_EQ(f.numero, ENOENT);
    }
    // Hidden files are listed too, so neither the target nor any partial file may be left behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(TransferenciaTest, StandInConvertsToBase64LinesThatDecodeBack) {
    // Past the stand-in's blocks: ending one or two bytes into a group of three, and on a block's end.
    for (const qsizetype tamanio : {qsizetype(600001), qsizetype(600002), qsizetype(57 * 4096 * 2)}) {
        SCOPED_TRACE(tamanio);
        QTemporaryDir dir;
        QByteArray entrada(tamanio, '\0');
        // A fixed seed gives the same content on every run.
        QRandomGenerator azar(7316);
        for (char& c : entrada) c = static_cast<char>(azar.bounded(256));
        const QString ruta = dir.filePath("123456F0583.TXT");
        escribo(ruta, entrada);

        TransferenciaLocal transferencia;
        QString mensaje;
        ASSERT_EQ(transferencia.convierto(ruta, mensaje), 0) << mensaje.toStdString();
        // Only the .B64 file counts as converted for that source name.
        EXPECT_EQ(Convertidos(dir.path(), QStringLiteral("123456F0583.TXT")), QStringList{QStringLiteral("123456F0583.B64")});
        const QByteArray convertido = leo(dir.filePath("123456F0583.B64"));
        ASSERT_TRUE(convertido.endsWith("\r\n"));
        // The final CRLF is dropped so split yields no empty last piece; every other line must
        // then end in CR.
        const QList<QByteArray> lineas = convertido.chopped(2).split('\n');
        for (int i = 0; i < lineas.size(); ++i) {
            ASSERT_TRUE(lineas[i].endsWith('\r') || i == lineas.size() - 1) << i;
            const qsizetype largo = lineas[i].size() - (lineas[i].endsWith('\r') ? 1 : 0);
            // Every line but the last holds exactly 76 characters; the last may be shorter.
            if (i + 1 < lineas.size()) ASSERT_EQ(largo, 76) << i;
            else ASSERT_LE(largo, 76);
        }
        // With AbortOnBase64DecodingErrors any stray character makes decoding fail, so a match
        // proves the lines hold nothing but the Base64 of the input.
        EXPECT_EQ(QByteArray::fromBase64(QByteArray(convertido).replace("\r\n", ""), QByteArray::AbortOnBase64DecodingErrors),
                  entrada);
    }
}

TEST(TransferenciaTest, ConvertedFileOfAPresentationDecodesToItsTransferFile) {
    DeclaracionPrueba d;
    d.cargoPartSoc();
    VerificadorPrueba verificador;
    const Presentacion p = d.genero(verificador);
    const QByteArray transferencia = transferenciaDe(d, p);
    QString mensaje;
    // The name written here assumes the test verifier number is 654321, as NombreTransferencia
    // builds it.
    ASSERT_EQ(TransferenciaLocal().convierto(d.sistema() + QStringLiteral("654321F0583.TXT"), mensaje), 0);
    const QByteArray convertido = leo(d.sistema() + QStringLiteral("654321F0583.B64"));
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(convertido).replace("\r\n", "")), transferencia);
}

TEST(TransferenciaTest, StandInFailureAnswersANumberAndAMessage) {
    QTemporaryDir dir;
    QString mensaje;
    // A nonzero answer is a failure; the message must name the file.
    EXPECT_NE(TransferenciaLocal().convierto(dir.filePath("999999F0583.TXT"), mensaje), 0);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("999999F0583.TXT"))) << mensaje.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(TransferenciaTest, FilesAreFoundWhateverTheirCase) {
    QTemporaryDir dir;
    // Names differ from the asked one in case, in a -1 before the extension, in the number or in a
    // trailing extension.
    for (const char* nombre : {"PARTSOC.TXT", "123456f0583.b64", "123456F0583-1.B64", "123456F0583.TXT", "654321F0583.B64",
                               "123456F0583.B64.bak"})
        escribo(dir.filePath(QLatin1String(nombre)), "x");
    // The name stored on disk is returned, whatever case was asked for.
    EXPECT_EQ(BuscoArchivo(dir.path(), QStringLiteral("PartSoc.txt")), dir.filePath("PARTSOC.TXT"));
    EXPECT_TRUE(BuscoArchivo(dir.path(), QStringLiteral("Funda.txt")).isEmpty());
    // Only the case-insensitive match and the -1 copy count, in this order; another number and a
    // .bak file are left out.
    EXPECT_EQ(Convertidos(dir.path(), QStringLiteral("123456F0583.TXT")),
              (QStringList{QStringLiteral("123456F0583-1.B64"), QStringLiteral("123456f0583.b64")}));
}

}  // namespace
