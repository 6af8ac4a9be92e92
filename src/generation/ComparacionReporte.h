#pragma once

#include <QString>

#include "shell/AppContext.h"

namespace generation {

// The comparison of the open declaration with a presentation file as the listing's data (report
// code "12"): a fresh report database whose tblComparacion holds the differences in their order,
// tblComparacionTablas the rows added, removed and changed of each table and
// tblComparacionTotales the header's amounts and counts filed and now, in one transaction.
// The kind compared is the file's. Answers whether there is any difference. Throws
// PresentacionRechazada and db::DbError; nothing is kept then.
bool PreparoComparacion(AppContext& ctx, const QString& ruta);

}  // namespace generation
