#include "generation/ui/ComandosGeneracion.h"

#include "db/DbError.h"
#include "generation/Verificaciones.h"
#include "generation/ui/FrmGeneracion.h"
#include "generation/ui/FrmGeneracionFundacion.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"

namespace {

// The kind is set before anything else; a refusal is shown and ends the command.
template <typename Pantalla>
void genero(AppContext& ctx, QWidget* padre, const PasoSalida& salida, const char* tipo,
            ResultadoValidacion (*verifico)(db::Database&, double, double)) {
    ctx.TipoInformeActivo = QLatin1String(tipo);
    try {
        if (const ResultadoValidacion r = verifico(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble())) {
            shell::Mensaje(r->icono, r->titulo, r->mensaje);
            return;
        }
    } catch (const db::DbError& e) {
        MensajeError(e.description());
        return;
    }
    Pantalla pantalla(ctx, padre, nullptr, salida);
    pantalla.exec();
}

}  // namespace

void GeneroPartSoc(AppContext& ctx, QWidget* padre, const PasoSalida& salida) {
    genero<FrmGeneracion>(ctx, padre, salida, "1", &generation::VerificoPartSoc);
}

void GeneroFundaciones(AppContext& ctx, QWidget* padre, const PasoSalida& salida) {
    genero<FrmGeneracionFundacion>(ctx, padre, salida, "3", &generation::VerificoFundaciones);
}
