/*
 * Tests ReglasDatosGlobal from a table of cases. Each case gives the S.C.A. marker, share
 * quantity, participation percentage, nominal value, valuation and creditor balance as text, with
 * a comma as decimal separator, plus the expected refusal or none. The second test builds a row
 * with ArmoFilaDatosGlobal. It then stores that row under the lower-cased column names of
 * DatosGlobal and reads it back with ValoresDeDatosGlobal, checking how empty and decimal fields
 * come back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "entry/DatosGlobal.h"
#include "entry/ReglasDatosGlobal.h"

namespace {

// Each of these three messages is expected by more than one case.
const char* const kSinCantidades =
    "Debe ingresar datos en el campo CANTIDAD DE ACCIONES o en PORCENTAJE DE PARTICIPACION.";
const char* const kNoEsSca = " No es una S.C.A.; No puede ingresar datos en CANTIDAD de ACCIONES y\n"
                             " PORCENTAJE de PARTICIPACION en un mismo registro.";
const char* const kMayorCien = "El PORCENTAJE de PARTICIPACION no puede ser > a 100,00.";

// marca is "S" or "N" and is passed to the rules as the S.C.A. marker.
struct Caso {
    const char* nombre;
    const char* marca;
    const char* acciones;
    const char* porcentaje;
    const char* valorNominal;
    const char* valuacion;
    const char* saldo;
    std::optional<Rechazo> esperado;
};

// Unlike the helper in the other rule tests, this one takes the message, then the title, then the
// focus field.
Rechazo error(const char* mensaje, const char* titulo, const char* foco) {
    return Rechazo{QString::fromUtf8(mensaje), QString::fromLatin1(titulo), QString::fromLatin1(foco)};
}

TEST(ReglasDatosGlobalTest, CantidadesPorcentajeEImportes) {
    // Boundaries pinned here: 100,00 passes and 100,01 is refused. Zero shares with a valid
    // percentage are accepted. Both quantities together are allowed only with marker S. An empty
    // or "-" nominal value counts as missing.
    const std::vector<Caso> casos = {
        {"solo acciones", "N", "1000", "", "100", "200", "0", std::nullopt},
        {"solo porcentaje", "N", "", "10,00", "100", "200", "0", std::nullopt},
        {"acciones 0 sin porcentaje", "N", "0", "", "100", "200", "0",
         error(" Debe ingresar la Cantidad de Acciones ", " ERROR!!! ", "txtcantaccio")},
        {"ambos en 0", "S", "0", "0,00", "100", "200", "0", error(kSinCantidades, "ERROR", "txtcantaccio")},
        {"no S.C.A. con ambos", "N", "1000", "10,00", "100", "200", "0", error(kNoEsSca, "ERROR", "txtcantaccio")},
        {"S.C.A. con ambos", "S", "1000", "10,00", "100", "200", "0", std::nullopt},
        {"S.C.A. con ambos y 100,01", "S", "1000", "100,01", "100", "200", "0",
         error(kMayorCien, "ERROR", "TxtPorcPart")},
        {"S.C.A. con ambos y 100,00", "S", "1000", "100,00", "100", "200", "0", std::nullopt},
        {"ambos vacios", "N", "", "", "100", "200", "0", error(kSinCantidades, "ERROR", "txtcantaccio")},
        {"sin acciones y porcentaje 0", "N", "", "0,00", "100", "200", "0",
         error("Debe ingresar datos en PORCENTAJE de PARTICIPACION.", "ERROR", "TxtPorcPart")},
        {"porcentaje 100,01", "N", "", "100,01", "100", "200", "0", error(kMayorCien, "ERROR", "TxtPorcPart")},
        {"porcentaje 100,00", "N", "", "100,00", "100", "200", "0", std::nullopt},
        {"acciones 0 y porcentaje 100,01", "N", "0", "100,01", "100", "200", "0",
         error(kMayorCien, "ERROR", "TxtPorcPart")},
        {"acciones 0 y porcentaje 50,00", "N", "0", "50,00", "100", "200", "0", std::nullopt},
        {"sin valor nominal", "N", "1000", "", "", "200", "0",
         error("Debe ingresar el VALOR NOMINAL.", " ERROR!!! ", "TxtValorNominal")},
        {"valor nominal guion", "N", "1000", "", "-", "200", "0",
         error("Debe ingresar el VALOR NOMINAL.", " ERROR!!! ", "TxtValorNominal")},
        {"sin valuacion", "N", "1000", "", "100", " ", "0",
         error("Debe ingresar la VALUACION.", " ERROR!!! ", "txtpat")},
        {"sin saldo", "N", "1000", "", "100", "200", "",
         error(" Debe ingresar el SALDO de ACREEDORES ", " ERROR!!! ", "txtacre")},
    };
    // Each case gets fresh values, so fields a case leaves out stay empty.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ValoresDatosGlobal v;
        v.separadorDecimal = QLatin1Char(',');
        v.cantidadAcciones = QString::fromLatin1(c.acciones);
        v.porcentaje = QString::fromLatin1(c.porcentaje);
        v.valorNominal = QString::fromLatin1(c.valorNominal);
        v.valuacion = QString::fromLatin1(c.valuacion);
        v.saldoAcreedores = QString::fromLatin1(c.saldo);
        const ResultadoValidacion r = ReglasDatosGlobal(v, QString::fromLatin1(c.marca));
        // The assertion stops the loop at the first case whose accept or refuse outcome is wrong,
        // and prints the message or "aceptado".
        ASSERT_EQ(r.has_value(), c.esperado.has_value()) << (r ? r->mensaje.toStdString() : "aceptado");
        if (r) {
            // Compares the whole refusal: message, title and focus field.
            EXPECT_EQ(*r, *c.esperado) << r->mensaje.toStdString() << " / " << r->titulo.toStdString();
        }
    }
}

TEST(FilaDatosGlobalTest, CamposVaciosSeGuardanComoCeroYElPorcentajeSeMuestraConDosDecimales) {
    ValoresDatosGlobal v;
    v.separadorDecimal = QLatin1Char(',');
    v.porcentaje = QStringLiteral("12,50");
    v.valorNominal = QStringLiteral("100");
    v.valuacion = QStringLiteral("2500");
    v.saldoAcreedores = QStringLiteral("7");
    const FilaDatosGlobal f = ArmoFilaDatosGlobal(v);
    // The empty share quantity is stored as 0, and "12,50" is read with the comma separator as
    // 12.5.
    EXPECT_EQ(f.cantidadAcciones, 0.0);
    EXPECT_EQ(f.porcentajeParticipacion, 12.5);
    EXPECT_EQ(f.valuacion, 2500.0);

    QHash<QString, QVariant> guardada;
    const QStringList columnas = DatosGlobal::columnas();
    // Rebuilds a stored row: keys are lower-cased column names, and each value sits at the same
    // position in valores() as its column in columnas().
    for (int i = 0; i < columnas.size(); ++i) guardada.insert(columnas[i].toLower(), f.valores().at(i));
    const ValoresDatosGlobal mostrada = ValoresDeDatosGlobal(FilaGrilla(1, guardada), QLatin1Char(','));
    // The stored zero comes back as "0", and the percentage is shown with two decimals using the
    // comma.
    EXPECT_EQ(mostrada.cantidadAcciones, QStringLiteral("0"));
    EXPECT_EQ(mostrada.porcentaje, QStringLiteral("12,50"));
    EXPECT_EQ(mostrada.saldoAcreedores, QStringLiteral("7"));
}

}  // namespace
