#include "shell/CarpetaGuardado.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& recordada() {
    static QString carpeta;
    return carpeta;
}

bool existe(const QString& carpeta) { return !carpeta.isEmpty() && QFileInfo(carpeta).isDir(); }

}  // namespace

QString CarpetaParaGuardar() {
    if (existe(recordada())) return recordada();
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return existe(documentos) ? documentos : QDir::homePath();
}

void RecuerdoCarpeta(const QString& carpeta) {
    if (existe(carpeta)) recordada() = QDir(carpeta).absolutePath();
}

QString RutaSugerida(const QString& sugerido) {
    const QFileInfo info(sugerido);
    const QString nombre = sugerido.endsWith('/') ? QString() : info.fileName();
    if (!existe(recordada()) && info.isAbsolute() && existe(info.absolutePath())) return sugerido;
    return QDir(CarpetaParaGuardar()).filePath(nombre);
}
