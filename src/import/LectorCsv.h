#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVector>

class LectorLineas;

// One row of a CSV file: its cells, quotes taken off.
struct FilaCsv {
    qint64 linea = 0;              // the sheet's row: the header is 1, line breaks inside quotes do not count
    QVector<QStringView> celdas;   // views into the reader, valid until the next row
    bool comillasAbiertas = false; // the row never closed its quotes (the rest of the file is lost)
    bool larga = false;            // the row, over several lines, passed the cells or characters a row keeps
    QString mensajeCodificacion;   // some line of the row is not text of the file's encoding
};

// Splits the lines of a file into the rows a spreadsheet saves as CSV: cells separated by ";",
// "," or a tab (whichever the first row holds most of outside quotes), a cell in '"' may hold the
// separator, doubled quotes and line breaks, each line break read as one blank. Rows are
// numbered as the spreadsheet shows them, so a row's errors point at the row the user sees.
class LectorCsv {
public:
    // A quoted cell keeps at most this many characters (any field is far narrower): the rest
    // of a longer one is not held, and the cell is refused as too long once its quotes close.
    static constexpr qsizetype kLargoMaximo = 65536;
    // A row that goes on over several lines keeps at most the cells of a sheet's row and a few
    // cells' worth of characters; past either the rest is not held and the row is `larga`.
    static constexpr qsizetype kCeldasMaximas = 16384;
    static constexpr qsizetype kLargoFilaMaximo = 4 * kLargoMaximo;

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
    // The next line of a row that goes on; false at the end of the file.
    bool continuacion(FilaCsv& fila);

    LectorLineas& lector_;
    QChar separador_;
    QString linea_;
    QString texto_;                 // the row's cells one after another
    QVector<qsizetype> limites_;    // where each cell ends in texto_
    qint64 filas_ = 0;
    bool comillasAbiertas_ = false;
};
