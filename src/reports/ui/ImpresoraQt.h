#pragma once

#include "reports/Impresora.h"

namespace reports {

// The system's default printer (the first one when none is marked default).
class ImpresoraQt : public Impresora {
public:
    FallaReporte imprimo(const Impreso& impreso) override;
    bool instalada() const override;
};

}  // namespace reports
