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

// A date as a spreadsheet writes it, "d/m/aaaa", as the layout's DDMMAAAA.
std::optional<QString> DigitosDeFecha(QStringView texto);

// Appends the field a fixed-position line would hold for this cell: a number or a date as its
// digits, zero-filled to the field's width; a text as written, without blanks at its end; an
// empty cell as an empty field. A number that cannot be converted goes as written, so that the
// rules refuse it with their own message. False when the cell does not fit the field: a text
// is then cut to the width, a number keeps every digit so that the rules judge its value.
bool AgregoCampo(QStringView celda, const FormatoCampo& formato, SeparadoresNumero separadores, QString& salida);

// "EL CAMPO <DESCRIPCIÓN> EXCEDE LOS <n> CARACTERES"
QString MensajeExcede(const FormatoCampo& formato);
