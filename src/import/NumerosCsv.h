#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "import/FormatosCampo.h"

// How the file at hand writes its numbers and dates, as decided from the file itself: the
// decimal mark (the other mark goes between thousands) and the order of "d/m/aaaa" dates.
enum class OrdenFecha { Desconocido, DiaMes, MesDia };
struct ConvencionesCsv {
    QChar decimal;
    QChar miles;
    OrdenFecha orden = OrdenFecha::DiaMes;
};
// The marks a decimal mark implies.
ConvencionesCsv ConvencionesDeDecimal(QChar decimal, OrdenFecha orden = OrdenFecha::DiaMes);

// What one cell tells of the file's decimal mark: a cell with both marks, with one mark
// repeated (that one goes between thousands) or with one mark not followed by a group of three
// digits proves the mark. "1.234" or "10,000" could be either.
enum class PruebaDecimal { Ninguna, Coma, Punto, Ambigua };
PruebaDecimal PruebaDecimalDe(QStringView celda);

// What one cell tells of the order of its slash date: a first number above 12 proves day first,
// a second above 12 month first; "5/1/2021" could be either ("5/5/2021" is the same both ways).
enum class PruebaFecha { Ninguna, DiaMes, MesDia, Ambigua };
PruebaFecha PruebaFechaDe(QStringView celda);

// The digits a fixed-position field holds for a number as a spreadsheet writes it ("1234",
// "1.234", "1234,5", "12,50 %", "$ 1.000,00"): the whole part without its thousands separators,
// which are accepted only between groups of three digits, then exactly `decimales` decimals;
// leading zeros dropped. No digit is dropped on a guess: more decimals than the field takes are
// no such number, zeros included, unless the cell itself shows its mark is the decimal one
// ("1.000,00", "12,5000") and the extra decimals are zeros. A percentage sign may follow when
// the field has decimals, a currency sign may lead. Nothing when the text is no such number (a sign, letters).
std::optional<QString> DigitosDeNumero(QStringView texto, int decimales, const ConvencionesCsv& convenciones);

// The field a fixed-position line would hold for a cell: a number or a date (d/m/aaaa in the
// file's order, or aaaa-mm-dd) as its digits, zero-filled to the field's width; a text as
// written, without blanks at its end; an empty cell as an empty field, or 0 in a field of
// amounts. A number that cannot be converted goes as written, so that the rules refuse it with
// their own message, except where only the file's conventions make it fail: then `mensaje`
// says so. Not `cabe` when the cell does not fit the field: a text is then cut to the width, a
// number keeps every digit so that the rules judge its value.
struct CampoDeCelda {
    bool escrito = false;  // the field is what was appended to `cifras`; else `texto`
    QStringView texto;     // part of the cell: nothing is copied for a field the cell holds as it is
    bool cabe = true;
    QString mensaje;       // the cell is refused for a reason of its own
};
// Digits are appended to `cifras`, which the fields of a row can share.
CampoDeCelda CampoDeCsv(QStringView celda, const FormatoCampo& formato, const ConvencionesCsv& convenciones,
                        QString& cifras);

// A CUIT, CUIL or CDI typed "20-22334455-1": its 11 digits appended to `cifras`; false for any
// other text.
bool DigitosDeCuitConGuiones(QStringView celda, QString& cifras);

// "EL CAMPO <DESCRIPCIÓN> EXCEDE LOS <n> CARACTERES"
QString MensajeExcede(const FormatoCampo& formato);
