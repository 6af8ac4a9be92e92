#pragma once

#include <QChar>
#include <QString>

// Key filters and leave-field normalisations of every screen that takes typed values, as pure
// rules: they see the field's text, caret and selection and the typed character, and answer
// what happens. The widget glue lives in shell/ui/FiltrosTeclado.
namespace filtros {

// The character a backspace key delivers.
inline constexpr char16_t Retroceso = u'\b';

// A line edit as a key filter sees it.
struct Campo {
    QString texto;
    int cursor = 0;
    int seleccion = 0;  // number of selected characters

    bool operator==(const Campo& o) const {
        return texto == o.texto && cursor == o.cursor && seleccion == o.seleccion;
    }
};

// The locale's separators (AppContext SeparadorDecimal / SeparadorMiles).
struct Separadores {
    QChar decimal = '.';
    QChar miles = ',';
};

// What a percentage field does with an empty text when it is left.
enum class PorcentajeVacio { Cero, QuedaVacio };

// Amounts, quantities, document numbers: digits and backspace only.
bool FiltroImporte(QChar tecla);

// Amounts that may be negative: like FiltroImporte, plus one "-" typed into an empty or
// wholly selected field that holds no "-" yet.
bool FiltroImporteConSigno(const Campo& campo, QChar tecla);

// Postal codes: ASCII letters, digits and backspace.
bool FiltroCodPost(QChar tecla);

// Percentages of at most three integer and two decimal digits. Returns the field after the
// key; a discarded key leaves it as it was, except that a selection always empties it first.
Campo FiltroPorcentaje(const Campo& campo, QChar tecla, const Separadores& separadores);

// Leaving an amount field: the text becomes the whole number it reads as ("" -> "0",
// "007" -> "7", "-" -> "0").
QString NormalizoEntero(const QString& texto);

// Leaving a percentage field: two decimals with the locale's separator ("12" -> "12,00").
// A lone separator counts as 0; an empty text becomes "0,00" or stays empty as asked.
QString FormateoPorcentaje(const QString& texto, QChar separadorDecimal, PorcentajeVacio vacio);

}  // namespace filtros
