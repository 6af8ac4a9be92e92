/*
 * Declares the foundation screen, which adds only its totals frame and the filling of those totals
 * to the shared generation dialog.
 */
#pragma once

#include "generation/ui/PantallaGeneracion.h"

// Generation of a kind-3 presentation: foundations and civil associations.
class FrmGeneracionFundacion : public PantallaGeneracion {
    Q_OBJECT
public:
    // `leidos` is copied in the constructor, so the pointer only has to stay valid during
    // construction.
    explicit FrmGeneracionFundacion(AppContext& ctx, QWidget* parent = nullptr, Verificador* verificador = nullptr,
                                    PasoSalida salida = {}, const generation::DatosGeneracion* leidos = nullptr);

protected:
    void construyoTotales(QWidget* marco, QVBoxLayout* dentro) override;
    void muestroTotales(bool hayCabecera) override;
};
