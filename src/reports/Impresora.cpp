/*
 * Keeps one process-wide current printer, which defaults to a static object that fails every print
 * and reports that no printer is installed.
 */
#include "reports/Impresora.h"

namespace reports {

namespace {

class SinImpresora : public Impresora {
public:
    FallaReporte imprimo(const Impreso&) override { return FallaSinImpresora(); }
    bool instalada() const override { return false; }
};

SinImpresora sinImpresora;
Impresora* impresoraActual = &sinImpresora;

}  // namespace

Impresora& Impresora::actual() { return *impresoraActual; }
// The pointer is not owned, so the caller keeps the printer alive while it is installed; nullptr
// falls back to the failing default.
void Impresora::instalo(Impresora* impresora) { impresoraActual = impresora ? impresora : &sinImpresora; }

FallaReporte FallaSinImpresora() {
    return {kSinImpresora, QStringLiteral("No hay ninguna impresora instalada.")};
}

}  // namespace reports
