#pragma once

#include <QString>
#include <QVariant>

// The field formats of the presentation records. Each appends one field to the record being
// built; widths count characters, so a record keeps its layout whatever letters it holds.
namespace generation {

// The plain decimal text of a stored number or of a total shown on the generation screen
// ("1234", "12.5", "-7"); a text is taken as it is and a null value reads "0".
QString TextoNumero(const QVariant& valor);

// A: text left-aligned, blank-padded or cut to n; null gives n blanks.
void PongoA(QString& registro, const QVariant& valor, int n);
// N: the number's digits without "," and ".", a negative written as its absolute value,
// zero-padded to n; more digits than n are written whole.
void PongoN(QString& registro, const QVariant& valor, int n);
// T: as N but without the sign step.
void PongoT(QString& registro, const QVariant& valor, int n);
// S12: T12 when zero or positive; "1" and the absolute value's digits zero-padded to 11 when negative.
void PongoS12(QString& registro, const QVariant& valor);
// F: the number rounded to a whole and zero-padded to n digits.
void PongoF(QString& registro, const QVariant& valor, int n);
// P5: a percentage in hundredths, rounded and zero-padded to 5 (50 gives 05000).
void PongoP5(QString& registro, const QVariant& valor);

}  // namespace generation
