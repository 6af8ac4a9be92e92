/*
 * Copies the discovered folders into the context and opens the application's databases with its
 * password, the reference one set read-only on an installed copy.
 */
#include "shell/AppContext.h"

#include <QDir>

#include "shell/Ubicaciones.h"

void AppContext::fijoUbicaciones(const Ubicaciones& ubicaciones) {
    AppFolder = ubicaciones.datos;
    CarpetaRecursos = ubicaciones.recursos;
    CarpetaHost = ubicaciones.host;
    Instalado = ubicaciones.instalado;
}

// An installed copy answers the home folder, with the same trailing slash that AppFolder carries.
QString AppContext::carpetaPrograma() const { return Instalado ? QDir::homePath() + QLatin1Char('/') : AppFolder; }

db::Database AbroBase(const AppContext& ctx, const QString& path) { return db::Database::open(path, ctx.clave()); }

db::Database AbroReferencia(const AppContext& ctx) {
    db::Database base = AbroBase(ctx, ctx.rutaReferencia());
    // Root may write anywhere: the connection itself refuses to change an installed file.
    if (ctx.Instalado) base.execute(QStringLiteral("PRAGMA query_only = ON"));
    return base;
}
