/*
 * Classifies mounted volumes by file-system type, read-only flag and removability, the last read
 * from the block device's entry under sysRoot/class/block. unidadRemovible follows device links to
 * the kernel's name. It answers false for a path outside /dev or one with no such entry.
 */
#include "platform/Unidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isNetworkFileSystem(const QByteArray& type) {
    return type.startsWith("nfs") || type == "cifs" || type.startsWith("smb");
}

QString readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

}  // namespace

TipoUnidad tipoDeUnidad(const QByteArray& fileSystemType, bool readOnly, bool removable) {
    const QByteArray type = fileSystemType.toLower();
    // A writable ISO 9660 or UDF volume falls through to removable or fixed.
    if (readOnly && (type == "iso9660" || type == "udf")) return TipoUnidad::CdRom;
    if (type == "tmpfs" || type == "ramfs") return TipoUnidad::RamDisk;
    if (isNetworkFileSystem(type)) return TipoUnidad::Red;
    return removable ? TipoUnidad::Removible : TipoUnidad::Fija;
}

bool unidadRemovible(const QString& device, const QString& sysRoot) {
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // /dev/disk/by-label/... and /dev/mapper/... are links to the kernel's own name.
    const QString resolved = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? device : resolved).fileName();
    // The class/block entry is a link, and resolving it gives the device's place in the tree.
    QString entry = QFileInfo(sysRoot + QStringLiteral("/class/block/") + name).canonicalFilePath();
    if (entry.isEmpty()) return false;
    // A partition's entry, such as .../sdb/sdb1, holds a partition file. Its parent directory is
    // the disk, which holds the removable flag.
    if (QFileInfo::exists(entry + QStringLiteral("/partition"))) entry = QFileInfo(entry).path();
    // A missing or unreadable flag reads as empty text, so the device counts as not removable.
    return readFirstLine(entry + QStringLiteral("/removable")) == QLatin1String("1");
}
