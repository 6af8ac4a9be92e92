#pragma once

#include <QString>

// Where the program's files live. A portable program folder (copied beside the host's
// databases) keeps everything where it always did. An installed program (the Debian package and
// the Windows installer lay "rg7316.ini" with instalacion/datos=usuario in share/rg7316 beside the
// executables' folder)
// reads its delivered files from the installation and writes nothing there: the host's
// databases, the declaration database and the working files go to the per-user data folder.
struct Ubicaciones {
    bool instalado = false;
    QString recursos;  // delivered, read-only: QT820547.mdb, templates, help, rg7316.ini
    QString datos;     // RG7316.mdb, its lock, the scratch-file list, the listings' database
    QString host;      // vesk.mdb and sistema.mdb
    QString trabajo;   // where presentations are staged
    // Every folder ends in "/".
};

// The locations for an executable in `carpetaEjecutable`; `carpetaUsuario` is the per-user data
// folder ($XDG_DATA_HOME/rg7316, on Windows %LOCALAPPDATA%\rg7316), used for the working files
// in both layouts.
Ubicaciones UbicacionesDe(const QString& carpetaEjecutable, const QString& carpetaUsuario);

// The per-user data folder of this user (not created here).
QString CarpetaUsuario();

// The name of the setting file, and the folder of an installation's delivered files relative to
// the executables' folder.
QString ArchivoConfiguracion();
QString RecursosInstalados(const QString& carpetaEjecutable);
