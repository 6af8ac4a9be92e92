#pragma once

#include "reports/Impreso.h"

namespace reports {

// The default printer, as a seam: the window program installs the real one, tests a recorder.
// Without one installed every print fails with kSinImpresora (never waits on anything).
class Impresora {
public:
    virtual ~Impresora() = default;
    virtual FallaReporte imprimo(const Impreso& impreso) = 0;
    // False when the machine has no printer at all: a step that may do without printing asks first.
    virtual bool instalada() const { return true; }

    static Impresora& actual();
    // Not owned; nullptr restores "no printer installed".
    static void instalo(Impresora* impresora);
};

FallaReporte FallaSinImpresora();

}  // namespace reports
