#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include "shell/AppContext.h"

// Backups of the declaration database: whole copies keyed with the program's password, so a
// copy is as unreadable without it as the database itself.

// The extension of a backup file: ".r7316".
QString ExtensionRespaldo();

// "RG7316-30500010912-20261213-1015.r7316": the informant and the moment in the name.
QString NombreRespaldo(double cuit, const QDateTime& momento);

// Copies the open declaration database into `destino`: written into a scratch file beside it,
// checked (it opens with the password and passes integrity_check) and only then renamed. A name
// the program uses for its own files is refused. `reemplaza`: an existing file of that name may
// be replaced (the user said so). Returns an empty text on success, else why not; on failure
// nothing is left under `destino`. Stopped, it throws shell::Detenido and leaves nothing either.
QString RespaldoBaseDeclaraciones(AppContext& ctx, const QString& destino, bool reemplaza);

// The two paths name the same existing file.
bool MismoArchivo(const QString& a, const QString& b);
// A name the program gives its own files (its databases and their journals, its lock, settings
// and scratch files) in its data folder or among its delivered files: a file written for the
// user never takes one.
bool EsArchivoDeTrabajo(const AppContext& ctx, const QFileInfo& destino);

// Replaces the program's declaration database with the backup `copia`. The backup is taken in
// as a new file, which must open with the password, pass integrity_check and hold the tables of
// a declaration database (an older layout goes through the start-up migration); then it takes
// the database's name in one rename (with the mode, owner and group of the file it replaces),
// the current file keeping a second name until then.
// Returns an empty text on success, else why not, the database being left as it was. The caller
// holds the program's lock and has closed the database. Stopped before the rename, it throws
// shell::Detenido and leaves the database as it was.
QString RestauroBaseDeclaraciones(const AppContext& ctx, const QString& copia);

// What the user is told once the backup `copia` has been restored.
QString TextoRestaurada(const QString& copia);
