#pragma once

#include "generation/ui/PantallaGeneracion.h"
#include "shell/AppContext.h"

class QWidget;

// The two commands of "Generar presentación": each checks the open declaration and, when it may
// be presented, opens its generation screen modally over `padre`.
void GeneroPartSoc(AppContext& ctx, QWidget* padre, const PasoSalida& salida = {});
void GeneroFundaciones(AppContext& ctx, QWidget* padre, const PasoSalida& salida = {});

// "Verificar declaración": the check of the open declaration, its findings in the listing window
// over `padre`, or an information box when there is none.
void VerificoDeclaracion(AppContext& ctx, QWidget* padre);

// "Comparar con una presentación...": the file chosen in the open dialog compared with the open
// declaration, the differences in the listing window over `padre`, or an information box when
// there is none.
void ComparoPresentacionElegida(AppContext& ctx, QWidget* padre);
