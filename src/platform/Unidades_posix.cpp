#include "platform/Unidades.h"

// Every mounted volume is a drive; its kind comes from its file system and its block device.

QStringList ListoUnidades() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid()) roots << volume.rootPath();
    return roots;
}

TipoUnidad tipoDeUnidad(const QStorageInfo& volumen) {
    if (!volumen.isValid()) return TipoUnidad::Desconocida;
    return tipoDeUnidad(volumen.fileSystemType(), volumen.isReadOnly(),
                        unidadRemovible(QString::fromLocal8Bit(volumen.device())));
}

TipoUnidad tipoDeUnidad(const QString& raiz) { return tipoDeUnidad(QStorageInfo(raiz)); }

