/*
 * Runs the kind's checks over one summary of the declaration and computes the counts and totals
 * only when no refusal came back. Kind 3 takes the foundations path; any other kind takes the
 * share holdings path.
 */
#include "generation/Preparacion.h"

#include "generation/Totales.h"
#include "generation/Verificaciones.h"

namespace generation {

Preparacion PreparoGeneracion(db::Database& base, int tipo, double cuit, double periodo) {
    Preparacion p;
    if (tipo == 3) {
        const ResumenFundaciones r = ResumoFundaciones(base, cuit, periodo);
        p.rechazo = VerificoFundaciones(r);
        if (!p.rechazo) p.datos = TotalesFundaciones(r);
    } else {
        const ResumenPartSoc r = ResumoPartSoc(base, cuit, periodo);
        p.rechazo = VerificoPartSoc(r);
        if (!p.rechazo) p.datos = TotalesPartSoc(r);
    }
    return p;
}

}  // namespace generation
