/*
 * Sets the program's password on the context, then loads the main databases only if startup
 * succeeded.
 */
#include "support/ProgramaAbierto.h"

#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"

bool AbroPrograma(AppContext& ctx, const ProgramFolder& folder) {
    ctx.Password = password();
    return Arranque(ctx).run(folder.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)) && CargoBasesPrincipales(ctx);
}
