/*
 * Works out where the program reads and writes its files. UbicacionesDe looks for the setting file
 * in the installation folder beside the executable's; when it marks a per-user installation,
 * delivered files come from there and data, host and working files go to the user folder.
 * Otherwise everything stays in the executable's folder, with the host's databases one level up.
 */
#include "shell/Ubicaciones.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString conBarra(const QString& carpeta) {
    const QString limpia = QDir::cleanPath(carpeta);
    // cleanPath drops a trailing slash except on the root, so one is added back; "/" stays "/".
    return limpia.endsWith('/') ? limpia : limpia + '/';
}

// Only what the installation says counts: write permission is no test, root may write anywhere.
bool esInstalacion(const QString& recursos) {
    const QString archivo = recursos + ArchivoConfiguracion();
    if (!QFileInfo::exists(archivo)) return false;
    const QSettings settings(archivo, QSettings::IniFormat);
    return settings.value(QStringLiteral("instalacion/datos")).toString() == QLatin1String("usuario");
}

}  // namespace

QString ArchivoConfiguracion() { return QStringLiteral("rg7316.ini"); }

QString RecursosInstalados(const QString& carpetaEjecutable) {
    return conBarra(carpetaEjecutable + QStringLiteral("/../share/rg7316"));
}

QString CarpetaUsuario() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location from Qt, the usual default under the home folder is used.
    if (carpeta.isEmpty()) carpeta = QDir::homePath() + QStringLiteral("/.local/share");
    return conBarra(carpeta + QStringLiteral("/rg7316"));
}

Ubicaciones UbicacionesDe(const QString& carpetaEjecutable, const QString& carpetaUsuario) {
    Ubicaciones u;
    const QString usuario = conBarra(carpetaUsuario);
    const QString instalados = RecursosInstalados(carpetaEjecutable);
    u.trabajo = usuario;
    if (esInstalacion(instalados)) {
        u.instalado = true;
        u.recursos = instalados;
        u.datos = usuario;
        u.host = usuario;
    } else {
        u.recursos = conBarra(carpetaEjecutable);
        u.datos = u.recursos;
        // Example: an executable in "/srv/vesk/rg7316" gives the host folder "/srv/vesk/".
        u.host = conBarra(carpetaEjecutable + QStringLiteral("/.."));
    }
    return u;
}
