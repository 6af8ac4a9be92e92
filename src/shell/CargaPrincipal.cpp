#include "shell/CargaPrincipal.h"

#include "shell/Seams.h"
#include "shell/Textos.h"

void RegistroInformante(AppContext& ctx) {
    db::Database& base = ctx.BaseDeclaraciones;
    if (base.scalar(QStringLiteral("SELECT count(*) FROM Informantes WHERE CUIT = ?1"), {ctx.InformanteCuit}).toInt() > 0)
        return;
    base.run(QStringLiteral("INSERT INTO Informantes (CUIT, APYN_INF) VALUES (?1, ?2)"),
             {ctx.InformanteCuit, ctx.InformanteNombre.left(25)});
}

bool CargoBasesPrincipales(AppContext& ctx) {
    ctx.SecuenciaActiva = QStringLiteral("00");
    try {
        ctx.BaseDeclaraciones = AbroBase(ctx, ctx.rutaDeclaraciones());
        ctx.BaseReferencia = AbroBase(ctx, ctx.rutaReferencia());
        RegistroInformante(ctx);
        ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE verDB_EXE SET version = ?1"), {Textos::versionMarcador()});
        ctx.VersionSistema = Textos::versionSistema();
    } catch (const db::DbError& e) {
        if (e.isFileInUse()) {
            shell::Mensaje(shell::Icono::Error, QStringLiteral("Error crítico."),
                           QStringLiteral("Se ha producido un error al cargarse el sistema. ") + e.description());
            return false;
        }
        shell::Mensaje(shell::Icono::Ninguno, Textos::tituloAplicacion(),
                       e.description() + QStringLiteral(" - ") + QString::number(e.number()));
    }
    return true;
}
