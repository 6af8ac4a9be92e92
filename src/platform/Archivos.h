#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The few file operations whose system calls differ between POSIX and Windows. Every failure
// comes back as an errno-style number (a Windows error is translated to the nearest one), so
// that db::CausaSistema words it the same on both.
namespace platform {

enum class Creacion { Creado, Existe, Fallo };

// Creates an empty file at `ruta`, failing when anything already has that name.
Creacion CreateExclusive(const QString& ruta, int* numero);

// Appends `bytes` at the end of `ruta`, creating it when missing. False with `numero` set on failure.
bool AppendToFile(const QString& ruta, const QByteArray& bytes, int* numero);

// Puts `nuevo` in place of `destino` in one step that replaces an existing file and lasts once it
// returns. Where the system keeps an owner and a mode per file, `nuevo` first takes those of the
// file it replaces (as far as this user may). 0 on success, else the error number; on failure
// `destino` is untouched.
int MoveIntoPlace(const QString& nuevo, const QString& destino);

// Writes what the system still holds of the open file to the disk. 0 or the error number.
int SyncToDisk(QFileDevice& archivo);

// A second name for an existing file without copying it. False when the disk cannot.
bool HardLink(const QString& existente, const QString& nuevo);

// Creates one folder (its parent must exist). 0 or the error number.
int MakeFolder(const QString& ruta);

// The error number the last failed call left; for a failure inside Qt's file classes on Windows
// (which never set errno) the system's own last error, translated.
int LastSystemError();
// Forgets any earlier error, so that LastSystemError() names only what fails next.
void ClearSystemError();

}  // namespace platform
