#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "import/ValorDeCelda.h"

// One cell of a workbook as its sheet types it. A date is kept as AAAA-MM-DD; a percentage
// holds the fraction the cell stores (0.1696 shown as "16.96 %"); a formula saved without the
// value it computes (as a program that writes workbooks without computing them leaves it) is
// no value at all.
struct CeldaPlanilla {
    enum class Tipo { Vacia, Texto, Numero, Porcentaje, Fecha, Error, FormulaSinValor };
    Tipo tipo = Tipo::Vacia;
    QString texto;  // a text, a date, an error's code ("#N/A"), or a whole number's digits as stored
    double numero = 0;
};

// A number cell from the value its file stores ("742", "0.1696", "2.0123456789E10"); false
// when it is no number. A plain whole number keeps its digits, the usual cell read at no cost.
bool LeoNumero(QStringView valor, CeldaPlanilla& celda);

// A row of a sheet: its number as the suite shows it, its cells from column A. Cells past the
// columns asked for are not kept; whether any of them holds something is. The cells after
// `columnas` are left over from earlier rows: their memory serves the next ones.
struct FilaPlanilla {
    qint64 numero = 0;
    QVector<CeldaPlanilla> celdas;
    int columnas = 0;
    bool masColumnas = false;
    bool oculta = false;  // the suite hides the row

    // An empty cell past the row's columns.
    const CeldaPlanilla& celda(int columna) const;
    // The cell at `columna`, the row made that long; its content is that of an earlier row.
    CeldaPlanilla& celdaEn(int columna);
};

// The text a cell gives its field, viewed where it is or written into `espacio` (whose memory is
// reused row after row): a text as it is, each line break a blank; a number as its digits, never with an
// exponent ("20123456786", "742", "1500.5"); a percentage as the number shown (0.1696 → "16.96");
// a date as AAAA-MM-DD; an error as its code.
QStringView TextoDeCelda(const CeldaPlanilla& celda, QString& espacio);
// The cell as ValorDeCelda reads it, its text as TextoDeCelda gives it.
CeldaFuente CeldaFuenteDe(const CeldaPlanilla& celda, QString& espacio);

// The day a serial number of a spreadsheet stands for: days since 30/12/1899 (with the suite's
// 29/02/1900 that never was) or, in a workbook saved with the 1904 base, since 01/01/1904.
QDate FechaDeSerie(double serie, bool base1904);
