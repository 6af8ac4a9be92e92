/*
 * Checks the pure helpers behind the data-entry screens: which buttons and frame caption
 * EstadoPara gives for each load mode and row presence, which number field CampoParaTipo picks for
 * a document type code, and how ItemLista and CodigoDeItem build and read back code-prefixed list
 * entries. Each test feeds fixed inputs and compares whole results, so a change to any single flag
 * of EstadoBotones shows up in the first test.
 */
#include <gtest/gtest.h>

#include "entry/CicloCarga.h"
#include "entry/ListasReferencia.h"

namespace {

TEST(CicloCargaTest, ButtonsAndCaptionByMode) {
    struct Caso {
        const char* nombre;
        ModoCarga modo;
        bool hayFilas;
        EstadoBotones esperado;
    };
    // Builds the expected state from eleven flags in the column order of the comment below; each
    // list must hold all eleven values in that order, since they are read by position.
    auto estado = [](std::initializer_list<bool> b, const char* titulo) {
        const bool* v = b.begin();
        EstadoBotones e;
        e.agregarVisible = v[0];
        e.agregarHabilitado = v[1];
        e.modificarVisible = v[2];
        e.modificarHabilitado = v[3];
        e.eliminarVisible = v[4];
        e.eliminarHabilitado = v[5];
        e.siVisible = v[6];
        e.noVisible = v[7];
        e.saleVisible = v[8];
        e.marcoHabilitado = v[9];
        e.grillaHabilitada = v[10];
        e.tituloMarco = QString::fromUtf8(titulo);
        return e;
    };
    //                     agr    agrH   mod    modH   eli    eliH   si     no     sale   marco  grilla
    const Caso casos[] = {
        {"browsing, no rows", ModoCarga::Consulta, false,
         estado({true, true, false, true, false, true, false, false, true, false, false}, "Carga de Datos")},
        {"browsing with rows", ModoCarga::Consulta, true,
         estado({true, true, true, true, true, true, false, false, true, false, true}, "Carga de Datos")},
        {"adding", ModoCarga::Alta, true,
         estado({true, false, false, true, false, true, true, true, false, true, false}, "Carga de Datos - ALTA")},
        {"modifying", ModoCarga::Modificacion, true,
         estado({false, true, true, false, false, true, true, true, false, true, false}, "Carga de Datos - MODIFICACION")},
        {"deleting", ModoCarga::Baja, true,
         estado({false, true, false, true, true, false, false, false, false, false, false}, "Carga de Datos")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Compares the whole EstadoBotones at once, so the type needs an equality operator; the
        // table shows the base caption gains a suffix only in add and modify mode.
        EXPECT_EQ(EstadoPara(c.modo, c.hayFilas, QStringLiteral("Carga de Datos")), c.esperado);
    }
}

// A table of one row per declaration offers add only while the row is missing.
TEST(CicloCargaTest, SingleRowScreensOfferNoAddWhileTheRowExists) {
    const QString base = QStringLiteral("Carga de Datos");
    // The fourth argument marks a screen holding one row per declaration; with no row yet, add is
    // still offered.
    EXPECT_TRUE(EstadoPara(ModoCarga::Consulta, false, base, true).agregarVisible);
    const EstadoBotones conFila = EstadoPara(ModoCarga::Consulta, true, base, true);
    EXPECT_FALSE(conFila.agregarVisible);
    EXPECT_TRUE(conFila.modificarVisible);
    EXPECT_TRUE(conFila.eliminarVisible);
    EXPECT_TRUE(conFila.saleVisible);
    // Outside browsing the flag changes nothing: modify mode gives the same state with or without
    // it.
    EXPECT_EQ(EstadoPara(ModoCarga::Modificacion, true, base, true), EstadoPara(ModoCarga::Modificacion, true, base));
}

TEST(CicloCargaTest, DocumentTypeDecidesTheNumberField) {
    // Three codes map to Cuit and one to NumeroYPais; any other code, 0 included, falls back to
    // NumeroDocumento.
    EXPECT_EQ(CampoParaTipo(80), CampoDocumento::Cuit);
    EXPECT_EQ(CampoParaTipo(86), CampoDocumento::Cuit);
    EXPECT_EQ(CampoParaTipo(87), CampoDocumento::Cuit);
    EXPECT_EQ(CampoParaTipo(94), CampoDocumento::NumeroYPais);
    EXPECT_EQ(CampoParaTipo(96), CampoDocumento::NumeroDocumento);
    EXPECT_EQ(CampoParaTipo(0), CampoDocumento::NumeroDocumento);
}

TEST(CicloCargaTest, ListItemsCarryTheirPaddedCode) {
    // The second argument is the code's width: the code is zero-padded to it and joined to the
    // text with a hyphen, so 0 at width 2 gives 00-.
    EXPECT_EQ(ItemLista(0, 2, QStringLiteral("CAPITAL FEDERAL")), QStringLiteral("00-CAPITAL FEDERAL"));
    EXPECT_EQ(ItemLista(19, 3, QStringLiteral("Anónima")), QStringLiteral("019-Anónima"));
    EXPECT_EQ(ItemLista(5, 1, QStringLiteral("Síndico")), QStringLiteral("5-Síndico"));
    EXPECT_EQ(CodigoDeItem(QStringLiteral("019-Anónima"), 3), 19);
    EXPECT_EQ(CodigoDeItem(QStringLiteral("96-DNI"), 2), 96);
    // CodigoDeItem reads the characters before the hyphen back as a number; a non-numeric prefix
    // gives nullopt rather than 0.
    EXPECT_EQ(CodigoDeItem(QStringLiteral("x-DNI"), 2), std::nullopt);
}

}  // namespace
