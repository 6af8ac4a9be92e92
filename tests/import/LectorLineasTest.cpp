/*
 * Exercises LectorLineas, which opens a text file, refuses empty, binary, over-long or unopenable
 * ones at abro with a FallaLectura holding a line and a message, then hands out lines through
 * siguiente until it returns false. A failure met after opening shows through falla() instead. The
 * fixture writes the bytes to a temporary file and reads every line, expecting no failure at
 * either point. The cases cover CR, LF and CRLF line ends, one encoding chosen per file with a
 * message per stray line, reads that cross the buffer, and a file that shrinks while it is read.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "import/LectorLineas.h"
#include "support/ArchivoTitulares.h"
#include "support/QtPrinters.h"

namespace {

// Each test gets its own temporary directory, and every helper call rewrites the same file at
// ruta, so a second leo call replaces what the first one wrote.
struct LectorLineasTest : ::testing::Test {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("archivo.txt"));

    // abro must succeed before siguiente is called. The reader is taken by reference so a test can
    // query codificacion() or leidos() afterwards.
    QStringList leo(const QByteArray& contenido, LectorLineas& lector) {
        EscriboArchivo(ruta, contenido);
        QStringList lineas;
        const auto falla = lector.abro(ruta);
        EXPECT_FALSE(falla) << (falla ? falla->mensaje.toStdString() : std::string());
        QString l;
        while (lector.siguiente(l)) lineas << l;
        // The streamed message is only evaluated when the expectation fails, so falla() is
        // dereferenced only when it holds a value.
        EXPECT_FALSE(lector.falla()) << lector.falla()->mensaje.toStdString();
        return lineas;
    }
    QStringList leo(const QByteArray& contenido) {
        LectorLineas lector;
        return leo(contenido, lector);
    }
    // Only the result of abro is returned; an empty optional means the file was accepted for
    // reading.
    std::optional<FallaLectura> fallaAlAbrir(const QByteArray& contenido, qint64 largoMaximo = LectorLineas::kLargoMaximo) {
        EscriboArchivo(ruta, contenido);
        LectorLineas lector(largoMaximo);
        return lector.abro(ruta);
    }
};

TEST_F(LectorLineasTest, LineBreaks) {
    EXPECT_EQ(leo("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(leo("a\nb"), (QStringList{"a", "b"}));
    // An empty line between two CRLFs is kept, but a final line end adds no empty line after it.
    EXPECT_EQ(leo("a\r\n\r\nb\n"), (QStringList{"a", "", "b"}));
    // A lone CR ends a line too: a file with only CR line ends must not read as one line.
    EXPECT_EQ(leo("a\rb\r\r\n"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(leo("a\rb\rc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(leo("a\r"), QStringList{"a"});
    // A 0x1A end-of-file mark after the last line end yields no extra line.
    EXPECT_EQ(leo("a\r\nb\r\n\x1A"), (QStringList{"a", "b"}));
}

TEST_F(LectorLineasTest, ACrLfSplitBetweenTwoReadsIsOneLineEnd) {
    // The reads are of 1 MiB: the CR of line 10382 is the last byte of the first read.
    QByteArray contenido = QByteArray(94, 'x') + "\r\n";
    for (int i = 1; i < 10500; ++i) contenido += QByteArray(99, 'y') + "\r\n";
    ASSERT_EQ(contenido.at((1 << 20) - 1), '\r');
    const QStringList lineas = leo(contenido);
    EXPECT_EQ(lineas.size(), 10500);
    // Had the split CRLF counted as two line ends, an empty line would appear and the count would
    // be 10501.
    EXPECT_FALSE(lineas.contains(QString()));
}

TEST_F(LectorLineasTest, EncodingChosenForTheWholeFile) {
    const QStringList nombres{QStringLiteral("PEÑA JOSÉ"), QStringLiteral("MÜLLER")};
    LectorLineas utf8;
    EXPECT_EQ(leo(Codifico(nombres, Codigo::Utf8), utf8), nombres);
    EXPECT_EQ(utf8.codificacion(), LectorLineas::Codificacion::Utf8);
    LectorLineas ansi;
    EXPECT_EQ(leo(Codifico(nombres, Codigo::Windows1252), ansi), nombres);
    EXPECT_EQ(ansi.codificacion(), LectorLineas::Codificacion::Windows1252);
    // These bytes alone cannot be UTF-8, so the file is read as Windows-1252.
    EXPECT_EQ(leo("\x80\x9F\r\n"), (QStringList{QStringLiteral("€Ÿ")}));
    const QString utf16 = QStringLiteral("PEÑA\r\nJOSÉ");
    // The FF FE mark is followed by the QString's UTF-16 code units, two bytes each; the mark does
    // not appear in the first line.
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    LectorLineas unicode;
    EXPECT_EQ(leo(bytes, unicode), (QStringList{"PEÑA", "JOSÉ"}));
    EXPECT_EQ(unicode.codificacion(), LectorLineas::Codificacion::Utf16);
}

// A line that does not fit the file's encoding is that line's error: the file is not read
// another way, whether the line comes in the first block or after it.
TEST_F(LectorLineasTest, ALineOutsideTheFilesEncodingIsThatLinesError) {
    const QString noUtf8 = QStringLiteral("EL REGISTRO NO ESTA CODIFICADO EN UTF-8 COMO EL RESTO DEL ARCHIVO.");
    const QString esUtf8 = QStringLiteral("EL REGISTRO ESTA CODIFICADO EN UTF-8 Y EL ARCHIVO EN WINDOWS-1252.");
    const QByteArray ascii = QByteArray(1200, 'x') + "\r\n";
    QByteArray lejos;
    for (int i = 0; i < 1000; ++i) lejos += ascii;  // past the first block
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QStringList lineas;  // "text|message" of the lines with non-ASCII bytes
    };
    const Caso casos[] = {
        {"one Windows-1252 line among UTF-8 ones", "MU\xC3\x91OZ\r\nIB\xC1\xD1" "EZ\r\nPE\xC3\x91" "A\r\n",
         {"MUÑOZ|", "IB\uFFFD\uFFFDEZ|" + noUtf8, "PEÑA|"}},
        {"one UTF-8 line among Windows-1252 ones", "IB\xC1\xD1" "EZ\r\nMU\xC3\x91OZ\r\nPE\xD1" "A\r\n",
         {"IBÁÑEZ|", "MUÃ‘OZ|" + esUtf8, "PEÑA|"}},
        {"decided past the first block", lejos + "MU\xC3\x91OZ\r\nIB\xC1\xD1" "EZ\r\n", {"MUÑOZ|", "IB\uFFFD\uFFFDEZ|" + noUtf8}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EscriboArchivo(ruta, c.contenido);
        LectorLineas lector;
        ASSERT_FALSE(lector.abro(ruta));
        QStringList leidas;
        QString l;
        while (lector.siguiente(l))
            if (!l.startsWith('x')) leidas << l + '|' + lector.mensajeLinea();
        EXPECT_FALSE(lector.falla());
        EXPECT_EQ(leidas, c.lineas);
    }
}

TEST_F(LectorLineasTest, PositionsCountCharacters) {
    // A leading UTF-8 byte-order mark is dropped from the first line.
    EXPECT_EQ(leo("\xEF\xBB\xBF" "AB\r\n").first(), QStringLiteral("AB"));
    const QStringList lineas = leo("\xF0\x9F\x98\x80" "AB\r\n");
    // The four-byte sequence takes exactly one position ahead of "AB".
    EXPECT_EQ(lineas.first().size(), 3);
    EXPECT_EQ(lineas.first().mid(1), QStringLiteral("AB"));
}

TEST_F(LectorLineasTest, StreamsAcrossItsBuffer) {
    QStringList escritas;
    for (int i = 0; i < 12000; ++i)
        escritas << (QStringLiteral("%1 ÑANDÚ ").arg(i, 6, 10, QChar('0')) + QString(250, QChar('x')));
    LectorLineas lector;
    EXPECT_EQ(leo(Codifico(escritas, Codigo::Windows1252), lector), escritas);
    // After the last line every byte of the file has been consumed.
    EXPECT_EQ(lector.leidos(), lector.tamanio());
}

TEST_F(LectorLineasTest, BadFilesAreRefusedWithAMessage) {
    const auto vacio = fallaAlAbrir(QByteArray());
    ASSERT_TRUE(vacio);
    EXPECT_EQ(vacio->linea, 0);
    EXPECT_EQ(vacio->mensaje, QStringLiteral("El archivo seleccionado está vacío."));

    // Nothing but blanks, a byte-order mark or an end-of-file mark is no record.
    for (const QByteArray& sinRegistro : {QByteArray("\xEF\xBB\xBF"), QByteArray("\x1A"), QByteArray("\r\n  \r\n")}) {
        const auto falla = fallaAlAbrir(sinRegistro);
        ASSERT_TRUE(falla) << sinRegistro.toHex().toStdString();
        EXPECT_EQ(falla->mensaje, QStringLiteral("El archivo seleccionado está vacío."));
    }

    const auto binario = fallaAlAbrir(QByteArray("linea 1\r\nlinea 2\r\n\x89PNG\0\0\x01", 25));
    ASSERT_TRUE(binario);
    EXPECT_EQ(binario->linea, 3);
    EXPECT_EQ(binario->mensaje, QStringLiteral("El Archivo seleccionado tiene formato inválido: no es un archivo de texto."));

    const auto larga = fallaAlAbrir("corta\r\n" + QByteArray(5 * 1024 * 1024, 'x') + "\r\n");
    ASSERT_TRUE(larga);
    EXPECT_EQ(larga->linea, 2);
    EXPECT_EQ(larga->mensaje, QStringLiteral("El Archivo seleccionado tiene formato inválido: la línea es demasiado larga."));
    // The limit is inclusive: a 100-byte line passes a limit of 100, a 101-byte one fails.
    EXPECT_TRUE(fallaAlAbrir("a\n" + QByteArray(101, 'x'), 100));
    EXPECT_FALSE(fallaAlAbrir("a\n" + QByteArray(100, 'x'), 100));

    LectorLineas lector;
    const auto inexistente = lector.abro(dir.filePath(QStringLiteral("no-existe.txt")));
    ASSERT_TRUE(inexistente);
    EXPECT_EQ(inexistente->linea, 0);
    EXPECT_TRUE(inexistente->mensaje.startsWith(QStringLiteral("No se pudo abrir el archivo seleccionado")));
}

TEST_F(LectorLineasTest, AFileThatChangesWhileReadIsAFailure) {
    EscriboArchivo(ruta, "uno\r\ndos\r\ntres\r\n");
    LectorLineas lector;
    ASSERT_FALSE(lector.abro(ruta));
    QString l;
    ASSERT_TRUE(lector.siguiente(l));
    QFile::resize(ruta, 4);
    while (lector.siguiente(l)) {
    }
    ASSERT_TRUE(lector.falla());
    EXPECT_EQ(lector.falla()->linea, 0);
    EXPECT_EQ(lector.falla()->mensaje,
              QStringLiteral("El archivo seleccionado cambió o dejó de estar disponible durante la lectura."));
}

}  // namespace
