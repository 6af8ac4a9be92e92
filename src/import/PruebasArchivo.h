#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "import/NumerosCsv.h"

// What the texts of a file written by a person prove of how it writes numbers and dates: the
// decimal mark a number proves ("1.234,56", "12,5") and the order a slash date proves
// ("13/5/2021" day first, "5/13/2021" month first). Shared by every source whose cells hold
// such texts (a CSV file, a workbook's text cells), so that one text is read one way. A row
// whose texts could be read two ways waits until a later row proves the mark or the order, or
// no proof will come; then the mark is the file's usual one, and slash dates are day first in a
// file with the decimal comma and, with the decimal point, an ambiguous one is refused.
class PruebasArchivo {
public:
    // A row is held back at most while this many rows, or these bytes, wait for proof; past
    // either everything is decided as if no proof will come.
    static constexpr size_t kPendientesMaximo = 10000;
    static constexpr qint64 kRetenidoMaximo = 64 << 20;

    // What of a row could still be read two ways.
    struct Dudas {
        bool decimal = false;
        bool fecha = false;
    };

    // `usual`: the decimal mark taken without proof.
    explicit PruebasArchivo(QChar usual = QLatin1Char('.')) : usual_(usual) {}
    void usual(QChar marca) { usual_ = marca; }

    // Takes what a text of a number or of a date column proves, and adds what it leaves open.
    void observoNumero(QStringView texto, Dudas& dudas);
    void observoFecha(QStringView texto, Dudas& dudas);
    bool resuelto(const Dudas& dudas) const;
    // No proof will come: the end of the file, or too much held back.
    void decidoSinPruebas();
    // True once, when the file has proved both orders of dates: the file is refused with
    // mensajeFechasMezcladas() and its dates read in the first order proved.
    bool mezclaPorAvisar();

    QChar decimal() const { return decimal_.value_or(usual_); }
    ConvencionesCsv convenciones() const { return ConvencionesDeDecimal(decimal(), orden_); }

    static QString mensajeFechasMezcladas();

private:
    void pruebo(OrdenFecha orden);

    QChar usual_;
    std::optional<QChar> decimal_;
    OrdenFecha orden_ = OrdenFecha::Desconocido;
    bool ordenDecidido_ = false;
    bool mezcla_ = false, avisoMezcla_ = false;
};
