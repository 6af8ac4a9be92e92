#pragma once

#include "shell/AppContext.h"

// Before the error listing: a fresh report database "tmp7316.mdb" whose tblErrores holds the
// import's error log in the order of its listing, each row marked an error or a note (one
// transaction). Answers the rows copied;
// throws db::DbError.
qint64 PreparoErroresImportacion(AppContext& ctx);
