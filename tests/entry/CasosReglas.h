#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "shell/Rechazo.h"

// Table-driven tests of the rule classes: each case changes one thing of a valid row and
// expects that refusal (message, title and focus), or none.
template <typename V>
struct CasoRegla {
    const char* nombre;
    std::function<void(V&)> cambio;
    std::optional<Rechazo> esperado;
};

inline Rechazo error(const char* mensaje, const char* foco, const char* titulo = "ERROR") {
    return Rechazo{QString::fromUtf8(mensaje), QString::fromLatin1(titulo), QString::fromLatin1(foco)};
}

// Runs every case on a fresh row from `valido`, judged by `acepto`.
template <typename V, typename Valido, typename Acepto>
void CorroCasos(const std::vector<CasoRegla<V>>& casos, Valido valido, Acepto acepto) {
    for (const CasoRegla<V>& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        V v = valido();
        caso.cambio(v);
        const ResultadoValidacion r = acepto(v);
        ASSERT_EQ(r.has_value(), caso.esperado.has_value()) << (r ? r->mensaje.toStdString() : "aceptado");
        if (!r) continue;
        EXPECT_EQ(r->mensaje, caso.esperado->mensaje);
        EXPECT_EQ(r->titulo, caso.esperado->titulo);
        EXPECT_EQ(r->foco, caso.esperado->foco);
    }
}
