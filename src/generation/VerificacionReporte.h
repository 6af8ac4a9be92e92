#pragma once

#include <vector>

#include "generation/RevisionDeclaracion.h"
#include "shell/AppContext.h"

namespace generation {

// The findings as the open declaration has them, in the order given.
std::vector<Hallazgo> RevisoDeclaracionAbierta(AppContext& ctx);

// Before the check's listing (report code "11"): a fresh report database whose
// tblVerificacion holds the findings in their order and tblVerificacionTablas the count of each
// table, in one transaction. Throws db::DbError.
void PreparoVerificacion(AppContext& ctx, const std::vector<Hallazgo>& hallazgos);

}  // namespace generation
