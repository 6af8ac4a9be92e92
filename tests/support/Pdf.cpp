/*
 * Runs poppler's command-line tools on a PDF file and turns what they print into what the tests
 * check: its text, its page count, its words with their boxes, a grey raster of its pages and its
 * font names. Every reader goes through salida, so a tool that cannot start, runs past a minute or
 * exits non-zero gives an empty answer, which PaginasPdf turns into 0. SinHerramientasPdf lets a
 * Windows test tell that case apart and skip instead of failing.
 */
#include "support/Pdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// waitForFinished returns false both when the program never started and when the minute ran out.
// Either way, or on a non-zero exit, the result is empty. Standard error is never read.
QByteArray salida(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) return {};
    return proceso.readAllStandardOutput();
}

QString ejecuto(const QString& programa, const QStringList& argumentos) {
    return QString::fromUtf8(salida(programa, argumentos));
}

}  // namespace

bool SinHerramientasPdf(const QString& ruta) {
#ifdef _WIN32
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    // A pdftotext -v that starts and ends within the minute shows the tools are present, so the
    // test reads the file normally.
    if (proceso.waitForStarted() && proceso.waitForFinished(60000)) return false;
    QFile archivo(ruta);
    // EXPECT_TRUE records a failure without stopping, so true still comes back and the test skips,
    // with the path in the message.
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly) && archivo.read(5) == "%PDF-") << ruta.toStdString();
    return true;
#else
    Q_UNUSED(ruta);
    return false;
#endif
}

QString TextoPdf(const QString& ruta) {
    return ejecuto(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

int PaginasPdf(const QString& ruta) {
    const QString info = ejecuto(QStringLiteral("pdfinfo"), {ruta});
    // pdfinfo prints a line such as "Pages:          3", which gives 3.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<PalabraPdf> PalabrasPdf(const QString& ruta) {
    const QString html = ejecuto(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    const QRegularExpression pagina(QStringLiteral("<page "));
    const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PalabraPdf> palabras;
    int numero = 0;
    for (const QString& linea : html.split('\n')) {
        // Each "<page " line of the -bbox output starts a new page. Pages count from 1, so words
        // before the first page line would carry 0.
        if (linea.contains(pagina)) ++numero;
        // Each word element has to sit on one line with its four attributes in this order. The
        // line `<word xMin="72.0" yMin="90.5" xMax="110.2" yMax="102.1">A&amp;B</word>` after the
        // second page line gives "A&B" at 72, 90.5, 110.2, 102.1 on page 2. Only &amp; is
        // unescaped; other entities stay as written.
        const auto m = palabra.match(linea);
        if (m.hasMatch())
            palabras.append({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble(),
                             m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), numero});
    }
    return palabras;
}

QByteArray ImagenPdf(const QString& ruta, int resolucion) {
    // Without an output root, pdftoppm writes the PGM images of all pages to standard output one
    // after the other.
    return salida(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(resolucion), QStringLiteral("-gray"), ruta});
}

QStringList FuentesPdf(const QString& ruta) {
    QStringList fuentes;
    const QStringList lineas = ejecuto(QStringLiteral("pdffonts"), {ruta}).split('\n');
    // The first two lines pdffonts prints are the column titles and a row of dashes. From each
    // later line only the text up to the first space is kept as the font name.
    for (qsizetype i = 2; i < lineas.size(); ++i)
        if (!lineas.at(i).trimmed().isEmpty()) fuentes << lineas.at(i).section(' ', 0, 0);
    return fuentes;
}
