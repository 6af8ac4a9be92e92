/*
 * Keeps one folder per dialog purpose in an INI file under the user's configuration folder and
 * chooses where each file dialog opens. A remembered folder is used only while it still exists;
 * otherwise the documents folder is used, then the home folder.
 */
#include "shell/CarpetaGuardado.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Read from the file every time: the folders are the user's, not the site's, and a test may
// point the configuration folder elsewhere.
QString archivo() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/carpetas.ini");
}

QString clave(Proposito proposito) {
    switch (proposito) {
    case Proposito::Importacion: return QStringLiteral("carpetas/importacion");
    case Proposito::Respaldo: return QStringLiteral("carpetas/respaldo");
    case Proposito::Salida: return QStringLiteral("carpetas/salida");
    // Documentos leaves the switch, so this value and any other end on the documents key.
    case Proposito::Documentos: break;
    }
    return QStringLiteral("carpetas/documentos");
}

// An empty path counts as missing, so an unset key never yields a folder.
bool existe(const QString& carpeta) { return !carpeta.isEmpty() && QFileInfo(carpeta).isDir(); }

QString recordada(Proposito proposito) {
    return QSettings(archivo(), QSettings::IniFormat).value(clave(proposito)).toString();
}

}  // namespace

QString CarpetaParaGuardar(Proposito proposito) {
    const QString carpeta = recordada(proposito);
    if (existe(carpeta)) return carpeta;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return existe(documentos) ? documentos : QDir::homePath();
}

void RecuerdoCarpeta(const QString& carpeta, Proposito proposito) {
    if (!existe(carpeta)) return;
    QSettings ajustes(archivo(), QSettings::IniFormat);
    // Stored as an absolute path, so later runs read a full path.
    ajustes.setValue(clave(proposito), QDir(carpeta).absolutePath());
    // Written at once, so the next QSettings opened on this file reads the new value.
    ajustes.sync();
}

QString RutaSugerida(const QString& sugerido, Proposito proposito) {
    const QFileInfo info(sugerido);
    // A suggestion ending in '/' names only a folder: '/tmp/out/' keeps no name, while
    // '/tmp/out/a.pdf' keeps 'a.pdf'.
    const QString nombre = sugerido.endsWith('/') ? QString() : info.fileName();
    // The suggested folder is used only when no remembered folder for this purpose exists.
    if (!existe(recordada(proposito)) && info.isAbsolute() && existe(info.absolutePath())) return sugerido;
    return QDir(CarpetaParaGuardar(proposito)).filePath(nombre);
}
