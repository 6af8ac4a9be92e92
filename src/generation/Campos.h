#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The field formats of the presentation records. Each appends one field, as Windows-1252
// bytes, to the record being built; widths count characters, and every character is one byte,
// so a record keeps its layout whatever letters it holds.
namespace generation {

// One stored value as the record builders read it. A text is kept as its UTF-8 bytes until a
// field formats it (through the one Windows-1252 conversion, TextoWindows1252).
struct Valor {
    enum class Tipo { Nulo, Entero, Real, Texto, Otro };
    Tipo tipo = Tipo::Nulo;
    qint64 entero = 0;
    double real = 0;
    QByteArray utf8;    // Texto (may point into the engine's row: valid while the row is)
    QVariant otro;      // Otro: any other kind of value, formatted through its text

    static Valor de(const QVariant& valor);
    QVariant variante() const;
};

// The plain decimal text of a stored number or of a total shown on the generation screen
// ("1234", "12.5", "-7"); a text is taken as it is and a null value reads "0".
QString TextoNumero(const QVariant& valor);

// While one lives, it counts the numeric fields written on its thread with a value they cannot
// hold: a text that is no number, or more digits than the field's width. A record with such a
// field is refused by the writer and listed by the check.
class VigiloCampos {
public:
    VigiloCampos();
    ~VigiloCampos();
    VigiloCampos(const VigiloCampos&) = delete;
    VigiloCampos& operator=(const VigiloCampos&) = delete;

    int fallas() const { return fallas_; }
    void anoto() { ++fallas_; }

private:
    VigiloCampos* anterior_;
    int fallas_ = 0;
};

// A: text left-aligned, blank-padded or cut to n; null gives n blanks.
void PongoA(QByteArray& registro, const Valor& valor, int n);
// N: the number's digits without "," and ".", a negative written as its absolute value,
// zero-padded to n; more digits than n are written whole.
void PongoN(QByteArray& registro, const Valor& valor, int n);
// T: as N but without the sign step.
void PongoT(QByteArray& registro, const Valor& valor, int n);
// S12: T12 when zero or positive; "1" and the absolute value's digits zero-padded to 11 when negative.
void PongoS12(QByteArray& registro, const Valor& valor);
// F: the number rounded to a whole and zero-padded to n digits.
void PongoF(QByteArray& registro, const Valor& valor, int n);
// P5: a percentage in hundredths, rounded and zero-padded to 5 (50 gives 05000).
void PongoP5(QByteArray& registro, const Valor& valor);

}  // namespace generation
