#pragma once

#include <QString>

// The text of a PDF file as pdftotext reads it (layout kept); empty when it cannot be read.
QString TextoPdf(const QString& ruta);
// Number of pages of a PDF file, 0 when it cannot be read.
int PaginasPdf(const QString& ruta);
