#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// On Windows, when poppler's tools (pdftotext, pdfinfo...) cannot be started, as under Wine, where
// they are the host's Linux programs: the file is checked to start as a PDF and true comes back,
// for the test to skip reading it. Elsewhere false, so that a missing tool fails the test.
bool SinHerramientasPdf(const QString& ruta);

// The text of a PDF file as pdftotext reads it (layout kept); empty when it cannot be read.
QString TextoPdf(const QString& ruta);
// Number of pages of a PDF file, 0 when it cannot be read.
int PaginasPdf(const QString& ruta);

// A word of a PDF page with its box in points, as pdftotext -bbox reads it.
struct PalabraPdf {
    QString texto;
    double x = 0, y = 0, xMax = 0, yMax = 0;
    int pagina = 0;  // from 1
};
QList<PalabraPdf> PalabrasPdf(const QString& ruta);
// The pages of a PDF file rendered in grey at `resolucion` dots per inch, one PGM image after
// the other (pdftoppm); empty when it cannot be read.
QByteArray ImagenPdf(const QString& ruta, int resolucion);
// The names of the fonts a PDF file uses (pdffonts).
QStringList FuentesPdf(const QString& ruta);
