#include "platform/Unidades.h"

#include <QDir>
#include <vector>
#include <windows.h>

// The drive letters, each with the kind the system gives it. A drive without its medium (an
// empty card reader or CD drive) is listed all the same.

QStringList ListoUnidades() {
    QStringList raices;
    const DWORD largo = GetLogicalDriveStringsW(0, nullptr);
    std::vector<wchar_t> texto(largo + 1, L'\0');
    if (largo == 0 || GetLogicalDriveStringsW(largo, texto.data()) == 0) return raices;
    for (const wchar_t* raiz = texto.data(); *raiz; raiz += wcslen(raiz) + 1)
        raices << QDir::fromNativeSeparators(QString::fromWCharArray(raiz));
    return raices;
}

TipoUnidad tipoDeUnidad(const QString& raiz) {
    QString nativa = QDir::toNativeSeparators(raiz);
    if (!nativa.endsWith(QLatin1Char('\\'))) nativa += QLatin1Char('\\');
    switch (GetDriveTypeW(reinterpret_cast<const wchar_t*>(nativa.utf16()))) {
    case DRIVE_REMOVABLE: return TipoUnidad::Removible;
    case DRIVE_FIXED: return TipoUnidad::Fija;
    case DRIVE_REMOTE: return TipoUnidad::Red;
    case DRIVE_CDROM: return TipoUnidad::CdRom;
    case DRIVE_RAMDISK: return TipoUnidad::RamDisk;
    default: return TipoUnidad::Desconocida;
    }
}

TipoUnidad tipoDeUnidad(const QStorageInfo& volumen) {
    return volumen.isValid() ? tipoDeUnidad(volumen.rootPath()) : TipoUnidad::Desconocida;
}
