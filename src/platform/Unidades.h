#pragma once

#include <QByteArray>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

// What a drive letter stood for. On Windows the drives themselves ("C:/"); elsewhere every
// mounted volume is a "drive" and its root path the entry of the list.
enum class TipoUnidad { Desconocida, Removible, Fija, Red, CdRom, RamDisk };

// Root paths of the mounted volumes; one that is not ready stays listed, so that choosing it
// can say it cannot be read.
QStringList ListoUnidades();

TipoUnidad tipoDeUnidad(const QStorageInfo& volumen);
TipoUnidad tipoDeUnidad(const QString& raiz);
// The mapping for mounted volumes: read-only ISO 9660/UDF is a CD-ROM, tmpfs/ramfs a RAM disk,
// nfs/cifs/smb* network, then removable or fixed (Windows tells a drive's kind itself).
TipoUnidad tipoDeUnidad(const QByteArray& fileSystemType, bool readOnly, bool removable);

// Whether the block device (e.g. "/dev/sdb1") is marked removable under `sysRoot`/class/block;
// a partition answers for its disk.
bool unidadRemovible(const QString& device, const QString& sysRoot = QStringLiteral("/sys"));
