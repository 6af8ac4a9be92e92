#pragma once

#include "generation/ui/PantallaGeneracion.h"

// Generation of a kind-1 presentation: share holders, representatives, global holdings, funds
// and unit holders.
class FrmGeneracion : public PantallaGeneracion {
    Q_OBJECT
public:
    explicit FrmGeneracion(AppContext& ctx, QWidget* parent = nullptr, Verificador* verificador = nullptr,
                           PasoSalida salida = {}, const generation::DatosGeneracion* leidos = nullptr);

protected:
    void construyoTotales(QWidget* marco, QVBoxLayout* dentro) override;
    void muestroTotales(bool hayCabecera) override;
};
