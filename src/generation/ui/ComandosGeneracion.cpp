/*
 * Runs the generation, verification and comparison commands. Each reads the declaration under the
 * larger generation page cache and shows database errors or a stop as a message box. Only then
 * does it open a window: the generation screen, or the listing window with report code "11" or
 * "12". The data read before the generation screen opens is handed to it, so the screen shows the
 * same totals the checks used.
 */
#include "generation/ui/ComandosGeneracion.h"

#include <optional>

#include "db/CachePaginas.h"
#include "db/DbError.h"
#include "generation/ComparacionReporte.h"
#include "generation/EscritorPresentacion.h"
#include "generation/LectorPresentacion.h"
#include "generation/Preparacion.h"
#include "generation/VerificacionReporte.h"
#include "generation/ui/FrmGeneracion.h"
#include "generation/ui/FrmGeneracionFundacion.h"
#include "reports/ui/FrmListado.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/Pantallas.h"

namespace {

// The kind is set before anything else; a refusal is shown and ends the command. The checks
// read the counts and totals the screen shows; the run keeps a larger page cache.
template <typename Pantalla>
void genero(AppContext& ctx, QWidget* padre, const PasoSalida& salida, int tipo) {
    // Set before the checks so that anything reading the active kind during them sees the new one.
    // It stays set even when the command is refused.
    ctx.TipoInformeActivo = QString::number(tipo);
    // Optional so the cache is made inside the try, after the progress object. It is declared
    // outside the try, so it still lives while the screen runs exec.
    std::optional<db::CachePaginas> cache;
    generation::Preparacion preparada;
    try {
        const shell::Progreso progreso(QStringLiteral("Generar presentación"), generation::TextoGeneracionDetenida());
        cache.emplace(ctx.BaseDeclaraciones, generation::kCacheGeneracionKb);
        // Refuses exactly what "Verificar declaración" lists.
        preparada.rechazo = generation::RechazoDeRevision(ctx);
        // PreparoGeneracion runs only when the check found nothing. Its result replaces the whole
        // Preparacion, its rechazo included.
        if (!preparada.rechazo)
            preparada = generation::PreparoGeneracion(ctx.BaseDeclaraciones, tipo, ctx.InformanteCuit,
                                                      ctx.PeriodoActivo.toDouble());
    } catch (const db::DbError& e) {
        MensajeError(e.description());
        return;
    } catch (const shell::Detenido& d) {
        MensajeInformacion(d.texto);
        return;
    }
    // A refusal from either step is shown with its own icon, title and text, and no screen opens.
    if (const ResultadoValidacion& r = preparada.rechazo) {
        shell::Mensaje(r->icono, r->titulo, r->mensaje);
        return;
    }
    // The screen gets the data already read, so FrmGeneracion shows it without reading the totals
    // again.
    Pantalla pantalla(ctx, padre, nullptr, salida, &preparada.datos);
    pantalla.exec();
}

}  // namespace

void GeneroPartSoc(AppContext& ctx, QWidget* padre, const PasoSalida& salida) {
    genero<FrmGeneracion>(ctx, padre, salida, 1);
}

void GeneroFundaciones(AppContext& ctx, QWidget* padre, const PasoSalida& salida) {
    genero<FrmGeneracionFundacion>(ctx, padre, salida, 3);
}

void VerificoDeclaracion(AppContext& ctx, QWidget* padre) {
    std::vector<generation::Hallazgo> hallazgos;
    const bool hecho = CorroConEstado([&] {
        const db::CachePaginas cache(ctx.BaseDeclaraciones, generation::kCacheGeneracionKb);
        hallazgos = generation::RevisoDeclaracionAbierta(ctx);
        // The listing data is written only when there are findings. An empty check ends in the
        // information box alone.
        if (!hallazgos.empty()) generation::PreparoVerificacion(ctx, hallazgos);
    });
    if (!hecho) return;
    if (hallazgos.empty()) {
        MensajeInformacion(QStringLiteral("La declaración no tiene problemas para generar la presentación."));
        return;
    }
    FrmListado listado(ctx, padre);
    listado.cTpro = QStringLiteral("11");
    listado.Inicializo();
}

void ComparoPresentacionElegida(AppContext& ctx, QWidget* padre) {
    const QString ruta = DialogoAbrirArchivo(padre, QStringLiteral("Presentaciones|*.txt;*.b64|Todos los archivos|*.*"),
                                             QStringLiteral("Comparar con una presentación"), Proposito::Salida);
    if (ruta.isEmpty()) return;
    bool hayDiferencias = false;
    std::optional<QString> rechazo;
    const bool hecho = CorroConEstado([&] {
        const db::CachePaginas cache(ctx.BaseDeclaraciones, generation::kCacheGeneracionKb);
        try {
            hayDiferencias = generation::PreparoComparacion(ctx, ruta);
        } catch (const generation::PresentacionRechazada& r) {
            rechazo = r.mensaje;
        }
    });
    if (!hecho) return;
    if (rechazo) {
        MensajeError(*rechazo);
        return;
    }
    if (!hayDiferencias) {
        MensajeInformacion(QStringLiteral("No hay diferencias con la presentación."));
        return;
    }
    FrmListado listado(ctx, padre);
    listado.cTpro = QStringLiteral("12");
    listado.Inicializo();
}
