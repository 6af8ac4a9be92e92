#include "shell/Compactacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "db/Database.h"

namespace {

QHash<QString, qint64> conteos(db::Database& base) {
    QHash<QString, qint64> resultado;
    for (const QString& tabla : base.tables())
        resultado.insert(tabla, base.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::Database::quoted(tabla)))
                                    .toLongLong());
    return resultado;
}

// pp.cmp replaces RG7316.mdb only in one rename, so one found beside RG7316.mdb is what is left
// of a compaction that never ended (killed, or the machine went down): the original is whole
// and the leftover, with its journal, is discarded. Answers false when it cannot be removed.
bool descartoRestos(const QString& original, const QString& copia) {
    if (!QFileInfo::exists(original)) return true;
    for (const QString& resto : {copia, copia + QStringLiteral("-journal")})
        if (QFileInfo::exists(resto) && !QFile::remove(resto)) return false;
    return true;
}

}  // namespace

QString CompactoBaseDeclaraciones(const QString& appFolder, const QString& password) {
    const QString original = appFolder + QStringLiteral("RG7316.mdb");
    const QString copia = appFolder + QStringLiteral("pp.cmp");
    if (!QFileInfo(appFolder).isWritable())
        return QStringLiteral("No se puede escribir en la carpeta del programa (%1); la base de datos no fue "
                              "modificada.")
            .arg(QDir(appFolder).absolutePath());
    if (!descartoRestos(original, copia))
        return QStringLiteral("No se puede eliminar el archivo pp.cmp de una compactación anterior. Elimínelo o "
                              "muévalo y vuelva a intentarlo; la base de datos no fue modificada.");
    try {
        db::Database::compact(original, copia, password);
        db::Database antes = db::Database::open(original, password);
        db::Database despues = db::Database::open(copia, password);
        if (conteos(antes) != conteos(despues)) {
            despues.close();
            QFile::remove(copia);
            return QStringLiteral("La copia compactada no coincide con la base de datos; la base de datos no fue "
                                  "modificada.");
        }
    } catch (const db::DbError& e) {
        QFile::remove(copia);
        return e.description() + QStringLiteral(" - ") + QString::number(e.number());
    }
    // rename() replaces the original in one step: there is never a moment without the file.
    if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(original).constData()) != 0) {
        const QString razon = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(copia);
        return QStringLiteral("No se pudo reemplazar RG7316.mdb: ") + razon;
    }
    return {};
}
