#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVector>

class LectorLineas;

// One row of a CSV file: its cells, quotes taken off.
struct FilaCsv {
    qint64 linea = 0;              // the file's line the row begins on
    QVector<QStringView> celdas;   // views into the reader, valid until the next row
    bool comillasAbiertas = false; // the row never closed its quotes (the rest of the file is lost)
};

// Splits the lines of a file into the rows a spreadsheet saves as CSV: cells separated by ";" or
// "," (whichever the first row holds more of outside quotes), a cell in '"' may hold the
// separator, doubled quotes and line breaks, each line break read as one blank. Lines keep
// their numbers in the file, so a row's errors point at the line an editor shows.
class LectorCsv {
public:
    // A row longer than this (characters) is taken for quotes never closed.
    static constexpr qsizetype kLargoMaximo = 65536;

    explicit LectorCsv(LectorLineas& lector);
    // The next row; false at the end of the file or after a failure of the line reader.
    bool siguiente(FilaCsv& fila);
    QChar separador() const { return separador_; }

private:
    static QChar separadorDe(QStringView linea);
    // The usual line, without quotes, is a row of its own: its cells are views into it, nothing
    // is copied. False when the line holds quotes.
    bool sinComillas(FilaCsv& fila) const;
    // Any other row: quotes taken off, cells copied one after another, maybe over several lines.
    void conComillas(FilaCsv& fila);

    LectorLineas& lector_;
    QChar separador_;
    QString linea_;
    QString texto_;                 // the row's cells one after another
    QVector<qsizetype> limites_;    // where each cell ends in texto_
    qint64 lineas_ = 0;
    bool comillasAbiertas_ = false;
};
