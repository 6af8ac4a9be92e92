#pragma once

#include <QString>

// Compacts "RG7316.mdb" of the program's data folder through a scratch copy beside it: the copy is
// checked (it opens with the password and holds the same tables and row counts) before it
// replaces the original in one rename, with the original's mode, owner and group. Returns an
// empty text on success, else why it failed; on failure the original is left untouched. Stopped
// (shell::Detenido) it leaves the original untouched and no scratch file. The
// database must be closed by the caller.
QString CompactoBaseDeclaraciones(const QString& carpetaDatos, const QString& password);
