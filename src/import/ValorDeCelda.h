#pragma once

#include <QString>
#include <QStringView>

#include "import/FormatosCampo.h"
#include "import/NumerosCsv.h"

// A cell of an import file as its source holds it: a CSV cell is always a text; a workbook's
// cell is typed by its sheet.
struct CeldaFuente {
    enum class Tipo { Vacia, Texto, Numero, Fecha, Error, FormulaSinValor };
    Tipo tipo = Tipo::Texto;
    // A text as written; a number as its digits with the decimal point, never an exponent
    // ("1500.5", a percentage as shown: "16.96"); a date as AAAA-MM-DD; an error's code.
    QStringView texto;
};

// The field a fixed-position line would hold for a cell: a number or a date as its digits,
// zero-filled to the field's width; a text as written, without blanks at its end; an empty cell
// as an empty field, or 0 in a field of amounts. A number that cannot be converted goes as
// written, so that the rules refuse it with their own message, except where the cell itself is
// the fault: then `mensaje` says so. Not `cabe` when the cell does not fit the field: a text is
// then cut to the width, a number keeps every digit so that the rules judge its value.
struct CampoDeCelda {
    bool escrito = false;  // the field is what was appended to `cifras`; else `texto`
    QStringView texto;     // part of the cell: nothing is copied for a field the cell holds as it is
    bool cabe = true;
    QString mensaje;       // the cell is refused for a reason of its own
};

// The one rule by which a cell of any source (CSV, .xlsx, .ods) becomes a field, so that cells
// meaning the same give the same field or the same message whatever file they came in:
// - a text is read with the file's conventions (its decimal mark, the order of its slash
//   dates, as PruebasArchivo decided them); a number the sheet typed, with the decimal point;
// - a blank amount, quantity or percentage is 0;
// - in a date column, a whole number of 7 or 8 digits is DDMMAAAA and 0 is no date; any other
//   number is no date (a serial day the sheet did not format as a date is not guessed at);
// - an error cell, and a formula saved without its computed value, are refused.
class ValorDeCelda {
public:
    // Digits are appended to `cifras`, which the fields of a row can share.
    static CampoDeCelda campo(const CeldaFuente& celda, const FormatoCampo& formato, const ConvencionesCsv& convenciones,
                              QString& cifras);

    static QString mensajeFormulaSinValor();
    static QString mensajeNoEsFecha(QStringView valor);
    // "EL CAMPO <DESCRIPCIÓN> TIENE EL ERROR <código> DE LA PLANILLA"
    static QString mensajeConError(const FormatoCampo& formato, QStringView codigo);
};

// "EL CAMPO <DESCRIPCIÓN> EXCEDE LOS <n> CARACTERES"
QString MensajeExcede(const FormatoCampo& formato);
