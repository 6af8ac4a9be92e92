#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What the first sheet of an .xlsx file holds, read back with unzip: each cell by its reference
// ("B2") with its type attribute ("inlineStr", "s", "" for a number), its value (the text of a
// text cell) and its number format (built-in ones by their codes).
struct CeldaXlsx {
    QString tipo;
    QString valor;
    QString formato;
};
QMap<QString, CeldaXlsx> CeldasXlsx(const QString& ruta);

// One entry of a zip archive, empty when it is missing.
QByteArray EntradaZip(const QString& ruta, const QString& entrada);
