#include "shell/AppContext.h"

db::Database AbroBase(const AppContext& ctx, const QString& path) { return db::Database::open(path, ctx.clave()); }
