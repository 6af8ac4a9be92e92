/*
 * Handles a declaration's row in DatosGlobal. One field list gives the stored values, the column
 * names and the reads from a grid row. Typed texts become stored numbers through
 * ArmoFilaDatosGlobal, and come back as field texts through ValoresDeDatosGlobal. The DatosGlobal
 * class writes through a FilasDeclaracion on that table, with its columns taken from the same
 * list, so values() and columnas() always share one order.
 */
#include "entry/DatosGlobal.h"

#include <cmath>

#include "db/Rutinas.h"
#include "entry/ReglasTitulares.h"

const CamposFila<FilaDatosGlobal>& CamposDatosGlobal() {
    // This order is the stored column order, and both valores() and columnas() follow it.
    static const CamposFila<FilaDatosGlobal> campos{
        {"CantidadAcciones", &FilaDatosGlobal::cantidadAcciones},
        {"PorcentajeParticipacion", &FilaDatosGlobal::porcentajeParticipacion},
        {"ValorNominal", &FilaDatosGlobal::valorNominal},
        {"Valuacion", &FilaDatosGlobal::valuacion},
        {"SaldoAcreedores", &FilaDatosGlobal::saldoAcreedores},
    };
    return campos;
}

QVariantList FilaDatosGlobal::valores() const { return ValoresDe(CamposDatosGlobal(), *this); }

QStringList DatosGlobal::columnas() { return ColumnasDe(CamposDatosGlobal()); }

FilaDatosGlobal ArmoFilaDatosGlobal(const ValoresDatosGlobal& v) {
    FilaDatosGlobal f;
    f.cantidadAcciones = leadingNumber(v.cantidadAcciones);
    // Rounds the percentage to hundredths: 33.336 becomes 3333.6, rounds to 3334, and is stored as
    // 33.34.
    f.porcentajeParticipacion = std::round(ValorPorcentaje(v.porcentaje, v.separadorDecimal) * 100) / 100;
    f.valorNominal = leadingNumber(v.valorNominal);
    f.valuacion = leadingNumber(v.valuacion);
    f.saldoAcreedores = leadingNumber(v.saldoAcreedores);
    return f;
}

ValoresDatosGlobal ValoresDeDatosGlobal(const FilaDatosGlobal& fila, QChar separadorDecimal) {
    // Amounts are shown as whole numbers, with no decimals.
    auto entero = [](double valor) { return NumeroComoTexto(valor, 'f', 0); };
    ValoresDatosGlobal v;
    v.separadorDecimal = separadorDecimal;
    v.cantidadAcciones = entero(fila.cantidadAcciones);
    // Writes two decimals, then swaps the dot for the user's decimal separator: 5 with ',' becomes
    // "5,00".
    v.porcentaje = NumeroComoTexto(fila.porcentajeParticipacion, 'f', 2).replace(QLatin1Char('.'), separadorDecimal);
    v.valorNominal = entero(fila.valorNominal);
    v.valuacion = entero(fila.valuacion);
    v.saldoAcreedores = entero(fila.saldoAcreedores);
    return v;
}

ValoresDatosGlobal ValoresDeDatosGlobal(const FilaGrilla& fila, QChar separadorDecimal) {
    // Reads each value by its column name from the grid row, then formats it as for a stored row.
    return ValoresDeDatosGlobal(LeoFila(CamposDatosGlobal(), fila), separadorDecimal);
}

DefinicionGrilla GrillaDatosGlobal() {
    auto c = [](const char* titulo, const char* columna) {
        // Every column is 150 wide, and the list after the columns is empty.
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), 150};
    };
    return {QStringLiteral("DatosGlobal"),
            {c("Cant. Acciones", "CantidadAcciones"), c("% Participacion", "PorcentajeParticipacion"),
             c("Valor Nominal", "ValorNominal"), c("Valuacion", "Valuacion"), c("Saldo Acreedores", "SaldoAcreedores")},
            {}};
}

DatosGlobal::DatosGlobal(db::Database& base, double cuit, double periodo)
    : filas_(base, QStringLiteral("DatosGlobal"), columnas(), cuit, periodo) {}
