#include "shell/Respaldo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "db/Database.h"
#include "db/Migracion.h"
#include "db/ReconstruyoIndices.h"

namespace {

// Tables every declaration database has had, in the current layout and the older one.
const QStringList kTablasDeclaracion = {QStringLiteral("Cabecera"),    QStringLiteral("Titulares"),
                                        QStringLiteral("Directores"),  QStringLiteral("DatosGlobal"),
                                        QStringLiteral("Fondo"),       QStringLiteral("FonInvTitulares"),
                                        QStringLiteral("Fundaciones")};

QString razonSistema() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool mismoArchivo(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void borro(const QString& archivo) {
    QFile::remove(archivo);
    QFile::remove(archivo + QStringLiteral("-journal"));
}

bool renombro(const QString& desde, const QString& hacia) {
    // rename() replaces the target in one step: there is never a moment without it.
    return std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(hacia).constData()) == 0;
}

// Why the file at `ruta` is not a sound copy of a declaration database; empty when it is.
QString revisoCopia(const QString& ruta, const QString& password, const QString& nombre) {
    db::Database copia = db::Database::open(ruta, password);
    const QString integridad = copia.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integridad != QLatin1String("ok"))
        return QStringLiteral("El archivo %1 está dañado (%2).").arg(nombre, integridad);
    for (const QString& tabla : kTablasDeclaracion)
        if (!copia.hasTable(tabla))
            return QStringLiteral("El archivo %1 no es una copia de seguridad de la base de datos de declaraciones.")
                .arg(nombre);
    return {};
}

QString noEsRespaldo(const QString& nombre) {
    return QStringLiteral("El archivo %1 no es una copia de seguridad de la base de datos de declaraciones hecha "
                          "con la clave de este programa.")
        .arg(nombre);
}

// The backup taken in under `entrante`: checked, and brought to the current layout.
QString preparoEntrante(const AppContext& ctx, const QString& entrante, const QString& nombre) {
    try {
        const QString falla = revisoCopia(entrante, ctx.Password, nombre);
        if (!falla.isEmpty()) return falla;
    } catch (const db::DbError&) {
        return noEsRespaldo(nombre);
    }
    try {
        if (VerificoMigracion(entrante, ctx.Password, ctx.rutaReferencia()) == ResultadoMigracion::Interrumpida)
            return QStringLiteral("No se pudo convertir la copia %1 al formato actual.").arg(nombre);
        ReconstruyoIndices(entrante, ctx.Password);
    } catch (const db::DbError& e) {
        return e.description() + QStringLiteral(" - ") + QString::number(e.number());
    }
    return {};
}

// A second name for the current database while it is replaced: a hard link costs nothing.
bool conservoAnterior(const QString& base, const QString& anterior) {
    if (::link(QFile::encodeName(base).constData(), QFile::encodeName(anterior).constData()) == 0) return true;
    return QFile::copy(base, anterior);
}

const QString kSinCambios = QStringLiteral(" La base de datos no fue modificada.");

}  // namespace

QString ExtensionRespaldo() { return QStringLiteral(".r7316"); }

QString NombreRespaldo(double cuit, const QDateTime& momento) {
    return QStringLiteral("RG7316-%1-%2%3")
        .arg(QString::number(static_cast<qint64>(cuit)), momento.toString(QStringLiteral("yyyyMMdd-HHmm")),
             ExtensionRespaldo());
}

QString RespaldoBaseDeclaraciones(AppContext& ctx, const QString& destino, bool reemplaza) {
    if (!ctx.BaseDeclaraciones.isOpen()) return QStringLiteral("La base de datos de declaraciones no está abierta.");
    const QFileInfo final(destino);
    if (final.isDir()) return QStringLiteral("%1 es una carpeta: indique el nombre del archivo de la copia.").arg(destino);
    if (!final.dir().exists()) return QStringLiteral("No existe la carpeta %1.").arg(final.dir().path());
    if (mismoArchivo(destino, ctx.rutaDeclaraciones()))
        return QStringLiteral("La copia de seguridad no puede escribirse sobre la base de datos.");
    if (final.exists() && !reemplaza) return QStringLiteral("El archivo %1 ya existe.").arg(destino);
    // The rename would put a plain file where the link was, and its target would never be written.
    if (final.isSymLink() && !final.exists())
        return QStringLiteral("%1 es un enlace simbólico a un archivo que no existe: indique otro nombre.").arg(destino);

    const QString temporal = final.dir().filePath(QLatin1Char('.') + final.fileName() + QStringLiteral(".tmp"));
    borro(temporal);  // what a copy cut short may have left
    try {
        ctx.BaseDeclaraciones.backupTo(temporal, ctx.Password);
        const QString falla = revisoCopia(temporal, ctx.Password, final.fileName());
        if (!falla.isEmpty()) {
            borro(temporal);
            return QStringLiteral("La copia de seguridad no pasó la verificación: ") + falla;
        }
    } catch (const db::DbError& e) {
        borro(temporal);
        return QStringLiteral("No se pudo hacer la copia de seguridad: %1 - %2").arg(e.description()).arg(e.number());
    }
    if (!renombro(temporal, destino)) {
        const QString razon = razonSistema();
        borro(temporal);
        return QStringLiteral("No se pudo escribir la copia de seguridad %1: %2").arg(destino, razon);
    }
    return {};
}

QString RestauroBaseDeclaraciones(const AppContext& ctx, const QString& copia) {
    const QString nombre = QFileInfo(copia).fileName();
    const QString base = ctx.rutaDeclaraciones();
    if (!QFileInfo(copia).isFile()) return QStringLiteral("No se encuentra el archivo %1.").arg(copia) + kSinCambios;
    if (mismoArchivo(copia, base))
        return QStringLiteral("El archivo %1 es la base de datos en uso, no una copia de seguridad.").arg(copia);
    if (!QFileInfo(ctx.AppFolder).isWritable())
        return QStringLiteral("No se puede escribir en la carpeta del programa (%1).").arg(QDir(ctx.AppFolder).absolutePath()) +
               kSinCambios;

    const QString entrante = ctx.AppFolder + QStringLiteral("RG7316.rst");
    const QString anterior = ctx.AppFolder + QStringLiteral("RG7316.ant");
    borro(entrante);  // what a restore cut short may have left
    if (!QFile::copy(copia, entrante)) {
        borro(entrante);
        return QStringLiteral("No se pudo leer el archivo %1.").arg(copia) + kSinCambios;
    }
    const QString falla = preparoEntrante(ctx, entrante, nombre);
    if (!falla.isEmpty()) {
        borro(entrante);
        return falla + kSinCambios;
    }

    const bool habiaBase = QFileInfo::exists(base);
    if (habiaBase) {
        QFile::remove(anterior);
        if (!conservoAnterior(base, anterior)) {
            borro(entrante);
            return QStringLiteral("No se pudo conservar la base de datos actual como RG7316.ant.") + kSinCambios;
        }
        // The database is closed: a journal beside it is no longer hot and must not meet the new file.
        QFile::remove(base + QStringLiteral("-journal"));
    }
    if (!renombro(entrante, base)) {
        const QString razon = razonSistema();
        borro(entrante);
        QFile::remove(anterior);
        return QStringLiteral("No se pudo reemplazar RG7316.mdb: ") + razon + kSinCambios;
    }
    if (habiaBase) QFile::remove(anterior);
    return {};
}

QString TextoRestaurada(const QString& copia) {
    return QStringLiteral("La base de datos fue restaurada desde la copia %1.").arg(copia);
}
