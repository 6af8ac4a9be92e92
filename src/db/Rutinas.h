#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace db {
class Database;
}
class Provincias;

// Small text and number routines shared by entry, import and generation.

// The number written at the start of a text, read the way the old Val() did: blanks are
// skipped, then an optional sign, digits and at most one "." with more digits; reading stops
// at the first other character. 0 when there is none ("30-5..." gives 30).
double leadingNumber(QStringView texto);

// QString::number(valor, formato, precision), whole numbers below 1e15 written from their digits
// without the general formatter, which costs more than the rules of a row.
QString NumeroComoTexto(double valor, char formato, int precision);

// CUIT check digit (weights 5,4,3,2,7,6,5,4,3,2,1 over the first eleven characters; a missing
// or non-digit position counts as 0). When the weighted sum is not a multiple of 11 the host's
// exception lists decide (ExcepcionesCuit); they are read only then, and a missing host
// database means "not listed". An empty text or one whose leading number is 0 is refused.
// The weighted sum of the eleven digits (a missing or non-digit position counts as 0) is a
// multiple of 11.
bool DigitoVerificadorCorrecto(const QString& cuit);
bool VerificoCuit(const QString& cuit);
// The CUIT the entry screens accept (the policy of their CUIT control): eleven digits, not all
// zero, with a right check digit; the host's exception lists do not count here.
bool CuitValida(const QString& digitos);

// Whether the postal code fits the province: four digits ("C", Capital Federal: at most 1599),
// or the letter form "X9999XXX" whose letter is the province's and whose last three characters
// are letters (digits at most 1600 after "C", at least 1600 after any other letter).
// An unknown province or an empty postal code is refused.
bool VerificoCodPost(const Provincias& provincias, const QString& provincia, const QString& codPost);

// Empty or only blanks: what QString::trimmed() leaves empty, without making the copy.
bool EnBlanco(QStringView texto);
// Non-empty and only "0".."9".
bool EsNumerico(QStringView texto);
// Non-empty and, upper-cased, only A-Z, Ñ and "¥" (a DOS-coded Ñ).
bool EsAlfabetico(QStringView texto);

// Replaces every character that Windows-1252 codes above 128 (or cannot code at all), below 32,
// "&" and the apostrophe by ReemplazoCaracter: vowels lose their accent, Ñ becomes N, anything
// else a blank. One character in, one character out, so widths are kept.
QString NormalizoTexto(QStringView texto);
QChar ReemplazoCaracter(QChar c);
// What NormalizoTexto makes of one character outside a surrogate pair (a pair is one blank).
QChar CaracterNormalizado(QChar c);

// Left-pads with "0" up to `ancho`; a longer text is returned whole.
QString CompletoCeros(const QString& texto, int ancho);
// Right-pads with blanks up to `ancho`, or cuts to `ancho`.
QString CompletoBlancos(const QString& texto, int ancho);
// The text without any occurrence of `c`.
QString SacoCaracter(const QString& texto, QChar c);

// Replaces a number written with the locale's separators by its opposite, written back with
// `separadorDecimal` and no group separators (the group separator is the other of "." and ",").
// A text that holds no number is left as it was.
void CambioSigno(QString& texto, QChar separadorDecimal);

// "DD/MM/YYYY" becomes "DDMMYYYY"; any text without "/" at the 3rd and 6th place is returned as is.
QString FechaSinBarras(const QString& texto);
// The date number DDMMYYYY (leading zero may be missing) as "DD/MM/YYYY".
QString FechaConBarras(double fecha);

// Splits at every `separador`; the list always ends with one empty piece ("a,b" gives a, b, "").
QStringList SeparoCadena(const QString& texto, QChar separador);

// Drops the table whose name is exactly `nombre` (case included); true when one was dropped.
bool BorroTabla(db::Database& base, const QString& nombre);
