/*
 * Runs the main window's first load: it opens the declaration database unless start-up left it
 * open, opens the reference one, checks the declaration tables, registers the informant once and
 * stamps the version table. Database failures are caught here: a file held by another process ends
 * the run, and any other failure is shown while the run goes on.
 */
#include "shell/CargaPrincipal.h"

#include "shell/Seams.h"
#include "shell/Textos.h"

void RegistroInformante(AppContext& ctx) {
    db::Database& base = ctx.BaseDeclaraciones;
    // The informant is inserted only when no row has its CUIT, so repeated loads add no
    // duplicates; the name is cut to 25 characters.
    if (base.scalar(QStringLiteral("SELECT count(*) FROM Informantes WHERE CUIT = ?1"), {ctx.InformanteCuit}).toInt() > 0)
        return;
    base.run(QStringLiteral("INSERT INTO Informantes (CUIT, APYN_INF) VALUES (?1, ?2)"),
             {ctx.InformanteCuit, ctx.InformanteNombre.left(25)});
}

bool BaseDeclaracionesDaniada(const AppContext& ctx) {
    // All three tables must exist; a single missing one is enough to call the file damaged.
    for (const QString& tabla : {QStringLiteral("Informantes"), QStringLiteral("Cabecera"), QStringLiteral("verDB_EXE")})
        if (!ctx.BaseDeclaraciones.hasTable(tabla)) return true;
    return false;
}

bool CargoBasesPrincipales(AppContext& ctx) {
    ctx.SecuenciaActiva = QStringLiteral("00");
    try {
        // The start-up may have left it open (Arranque).
        if (!ctx.BaseDeclaraciones.isOpen()) ctx.BaseDeclaraciones = AbroBase(ctx, ctx.rutaDeclaraciones());
        ctx.BaseReferencia = AbroReferencia(ctx);
        if (BaseDeclaracionesDaniada(ctx)) {
            // The run goes on so that a backup can be restored over it.
            shell::Mensaje(shell::Icono::Error, Textos::tituloAplicacion(),
                           QStringLiteral("La base de datos %1 está vacía o dañada: no tiene las tablas de las "
                                          "declaraciones. Puede restaurar una copia de seguridad (Archivo, "
                                          "\"Restaurar copia...\").")
                               .arg(ctx.rutaDeclaraciones()));
            return true;
        }
        RegistroInformante(ctx);
        // Sets the version in every row of verDB_EXE, however many there are.
        ctx.BaseDeclaraciones.run(QStringLiteral("UPDATE verDB_EXE SET version = ?1"), {Textos::versionMarcador()});
        ctx.VersionSistema = Textos::versionSistema();
    } catch (const db::DbError& e) {
        if (e.isFileInUse()) {
            shell::Mensaje(shell::Icono::Error, QStringLiteral("Error crítico."),
                           QStringLiteral("Se ha producido un error al cargarse el sistema. ") + e.description());
            return false;
        }
        // The engine's number is shown beside the text; the function still answers true.
        shell::Mensaje(shell::Icono::Ninguno, Textos::tituloAplicacion(),
                       e.description() + QStringLiteral(" - ") + QString::number(e.number()));
    }
    return true;
}
