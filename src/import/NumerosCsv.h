#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "import/FormatosCampo.h"

// How a spreadsheet writes its numbers into a CSV file. Files separated by ";" come from
// locales with a decimal comma and "." between thousands; files separated by "," from locales
// with a decimal point and "," between thousands.
struct SeparadoresNumero {
    QChar decimal;
    QChar miles;
};
SeparadoresNumero SeparadoresDeCsv(QChar separador);

// The digits a fixed-position field holds for a number as a spreadsheet writes it ("1234",
// "1.234", "1234,5", "12,50 %"): the whole part without its thousands separators, which are
// accepted only between groups of three digits, then exactly `decimales` decimals (further
// ones must be zeros, nothing is rounded); leading zeros dropped. A percentage sign may follow
// when the field has decimals. Nothing when the text is no such number (a sign, letters).
std::optional<QString> DigitosDeNumero(QStringView texto, int decimales, SeparadoresNumero separadores);

// The field a fixed-position line would hold for a cell: a number or a date as its digits,
// zero-filled to the field's width; a text as written, without blanks at its end; an empty
// cell as an empty field. A number that cannot be converted goes as written, so that the rules
// refuse it with their own message. Not `cabe` when the cell does not fit the field: a text is
// then cut to the width, a number keeps every digit so that the rules judge its value.
struct CampoDeCelda {
    bool escrito = false;  // the field is what was appended to `cifras`; else `texto`
    QStringView texto;     // part of the cell: nothing is copied for a field the cell holds as it is
    bool cabe = true;
};
// Digits are appended to `cifras`, which the fields of a row can share.
CampoDeCelda CampoDeCsv(QStringView celda, const FormatoCampo& formato, SeparadoresNumero separadores, QString& cifras);

// "EL CAMPO <DESCRIPCIÓN> EXCEDE LOS <n> CARACTERES"
QString MensajeExcede(const FormatoCampo& formato);
