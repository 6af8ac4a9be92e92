#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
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

// A number's digits while they are read: on the stack for any cell a spreadsheet writes.
using Cifras = QVarLengthArray<QChar, 64>;
enum class Lectura { Bien, NoEs, DecimalesDeMas, FechaAmbigua };
// DigitosDeNumero's digits appended to `cifras`, leading zeros kept; or why they are not.
Lectura CifrasDeNumero(QStringView texto, int decimales, const ConvencionesCsv& convenciones, Cifras& cifras);
// A date as a spreadsheet writes it, "d/m/aaaa" in the file's order or "aaaa-mm-dd", appended
// as the layout's DDMMAAAA; an ambiguous slash date with no order known is FechaAmbigua.
Lectura CifrasDeFecha(QStringView texto, OrdenFecha orden, Cifras& cifras);

// A CUIT, CUIL or CDI typed "20-22334455-1": its 11 digits appended to `cifras`; false for any
// other text.
bool DigitosDeCuitConGuiones(QStringView celda, QString& cifras);
