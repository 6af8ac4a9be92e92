/*
 * Gathers the decimal mark and the date order that cells prove, one text at a time. A row's Dudas
 * collects what stays open, and resuelto tells whether the proofs so far settle it.
 * decidoSinPruebas fills whatever is still unproved. After that, convenciones is what the readers
 * in NumerosCsv use.
 */
#include "import/PruebasArchivo.h"

void PruebasArchivo::observoNumero(QStringView texto, Dudas& dudas) {
    // Once the mark is proved, later numbers are not examined, so they add no doubt either.
    if (decimal_) return;
    const PruebaDecimal p = PruebaDecimalDe(texto);
    if (p == PruebaDecimal::Coma || p == PruebaDecimal::Punto)
        decimal_ = p == PruebaDecimal::Coma ? QLatin1Char(',') : QLatin1Char('.');
    // Doubts build up over all the cells of a row and are never cleared here.
    dudas.decimal = dudas.decimal || p == PruebaDecimal::Ambigua;
}

void PruebasArchivo::observoFecha(QStringView texto, Dudas& dudas) {
    const PruebaFecha p = PruebaFechaDe(texto);
    dudas.fecha = dudas.fecha || p == PruebaFecha::Ambigua;
    if (p == PruebaFecha::DiaMes || p == PruebaFecha::MesDia) pruebo(p == PruebaFecha::DiaMes ? OrdenFecha::DiaMes : OrdenFecha::MesDia);
}

bool PruebasArchivo::resuelto(const Dudas& dudas) const {
    return (!dudas.decimal || decimal_) && (!dudas.fecha || ordenDecidido_);
}

void PruebasArchivo::pruebo(OrdenFecha orden) {
    // A proof that arrives after decidoSinPruebas settled on Desconocido still sets the order.
    if (!ordenDecidido_ || orden_ == OrdenFecha::Desconocido) {
        orden_ = orden;
        ordenDecidido_ = true;
    } else if (orden != orden_ && !mezcla_) {
        mezcla_ = avisoMezcla_ = true;
    }
}

// A wrong decimal mark can only refuse numbers, never change them.
void PruebasArchivo::decidoSinPruebas() {
    if (!decimal_) decimal_ = usual_;
    if (ordenDecidido_) return;
    // With the decimal point and no proof, the order stays Desconocido, so CifrasDeFecha refuses
    // ambiguous slash dates.
    orden_ = *decimal_ == QLatin1Char(',') ? OrdenFecha::DiaMes : OrdenFecha::Desconocido;
    ordenDecidido_ = true;
}

bool PruebasArchivo::mezclaPorAvisar() {
    // Read and clear, so the mixture is reported only once.
    const bool avisar = avisoMezcla_;
    avisoMezcla_ = false;
    return avisar;
}

QString PruebasArchivo::mensajeFechasMezcladas() {
    return QStringLiteral("EL ARCHIVO TIENE FECHAS DIA/MES Y OTRAS MES/DIA: ESCRIBALAS AAAA-MM-DD.");
}
