#include "entry/DatosGlobal.h"

#include <cmath>

#include "db/Rutinas.h"
#include "entry/ReglasTitulares.h"

QVariantList FilaDatosGlobal::valores() const {
    return {cantidadAcciones, porcentajeParticipacion, valorNominal, valuacion, saldoAcreedores};
}

QStringList DatosGlobal::columnas() {
    return {QStringLiteral("CantidadAcciones"), QStringLiteral("PorcentajeParticipacion"),
            QStringLiteral("ValorNominal"), QStringLiteral("Valuacion"), QStringLiteral("SaldoAcreedores")};
}

FilaDatosGlobal ArmoFilaDatosGlobal(const ValoresDatosGlobal& v) {
    FilaDatosGlobal f;
    f.cantidadAcciones = leadingNumber(v.cantidadAcciones);
    f.porcentajeParticipacion = std::round(ValorPorcentaje(v.porcentaje, v.separadorDecimal) * 100) / 100;
    f.valorNominal = leadingNumber(v.valorNominal);
    f.valuacion = leadingNumber(v.valuacion);
    f.saldoAcreedores = leadingNumber(v.saldoAcreedores);
    return f;
}

ValoresDatosGlobal ValoresDeDatosGlobal(const FilaGrilla& fila, QChar separadorDecimal) {
    auto entero = [&fila](const char* columna) {
        return QString::number(fila.numero(QLatin1String(columna)), 'f', 0);
    };
    ValoresDatosGlobal v;
    v.separadorDecimal = separadorDecimal;
    v.cantidadAcciones = entero("CantidadAcciones");
    v.porcentaje = QString::number(fila.numero(QStringLiteral("PorcentajeParticipacion")), 'f', 2)
                       .replace(QLatin1Char('.'), separadorDecimal);
    v.valorNominal = entero("ValorNominal");
    v.valuacion = entero("Valuacion");
    v.saldoAcreedores = entero("SaldoAcreedores");
    return v;
}

DefinicionGrilla GrillaDatosGlobal() {
    auto c = [](const char* titulo, const char* columna) {
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), 150};
    };
    return {QStringLiteral("DatosGlobal"),
            {c("Cant. Acciones", "CantidadAcciones"), c("% Participacion", "PorcentajeParticipacion"),
             c("Valor Nominal", "ValorNominal"), c("Valuacion", "Valuacion"), c("Saldo Acreedores", "SaldoAcreedores")},
            {}};
}

DatosGlobal::DatosGlobal(db::Database& base, double cuit, double periodo)
    : filas_(base, QStringLiteral("DatosGlobal"), columnas(), cuit, periodo) {}
