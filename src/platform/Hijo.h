#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "shell/InicioProceso.h"

// A program started apart from this one, as each system starts it: in a session (POSIX) or
// process group (Windows) of its own, standard input empty, standard error into a temporary file
// that the system removes once nobody holds it (so that it never fills up as a pipe nobody reads
// would).
namespace platform {

struct Hijo {
    qintptr proceso = -1;  // the process id (POSIX) or handle (Windows)
    qintptr errores = -1;  // its standard error: a file descriptor or handle
};

// Empty and `hijo` filled when the program runs, else why it could not start.
QString StartChild(const QString& programa, const QStringList& argumentos, Hijo* hijo);

// Whether the program has ended, without waiting; `fin` then says how (its standard error aside).
// What the system keeps of an ended program may be gone after it: CollectChild answers true.
bool ChildEnded(Hijo& hijo, shell::FinTemprano* fin);

// What it wrote on its standard error (the first 64 KB).
QString ChildErrors(const Hijo& hijo);

// Stops reading its standard error; the program itself goes on.
void ReleaseErrors(Hijo& hijo);

// For a program nobody watches any more, or one that ended: true once nothing is left to collect
// of it.
bool CollectChild(Hijo& hijo);

}  // namespace platform
