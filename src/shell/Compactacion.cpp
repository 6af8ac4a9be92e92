/*
 * Compacts the declaration database into a scratch copy beside it while a stoppable progress box
 * is shown. It then compares the row counts of both files and replaces the original by renaming
 * the copy over it. Failures come back as text, and a stop throws shell::Detenido.
 */
#include "shell/Compactacion.h"

#include <QDir>
#include <QFileInfo>

#include "db/CopyCheck.h"
#include "db/Database.h"
#include "db/ScratchFile.h"
#include "shell/Avance.h"

QString CompactoBaseDeclaraciones(const QString& carpetaDatos, const QString& password) {
    const QString original = carpetaDatos + QStringLiteral("RG7316.mdb");
    // Checked first, so nothing, not even the scratch copy, is made in a folder that cannot be
    // written.
    if (!QFileInfo(carpetaDatos).isWritable())
        return QStringLiteral("No se puede escribir en la carpeta de datos (%1); la base de datos no fue "
                              "modificada.")
            .arg(QDir(carpetaDatos).absolutePath());
    const shell::Progreso progreso(QStringLiteral("Compactar base de datos"),
                                   QStringLiteral("Se canceló la compactación: la base de datos no fue modificada."));
    try {
        db::ScratchFile copia(carpetaDatos, original, QStringLiteral("cmp"));
        shell::Progreso::detenible([&] {
            db::Database::compact(original, copia.path(), password,
                                  shell::Progreso::avisoDeCopia(QStringLiteral("Compactando")));
        });
        {
            db::Database antes = db::Database::open(original, password);
            db::Database despues = db::Database::open(copia.path(), password);
            if (db::RowCounts(antes) != db::RowCounts(despues))
                return QStringLiteral("La copia compactada no coincide con la base de datos; la base de datos no fue "
                                      "modificada.");
        }
        // Last point where a stop counts; the replacement below runs with Cancelar disabled.
        shell::Progreso::reviso();
        // One rename replaces the original: there is never a moment without the file.
        const shell::Progreso::SinDetener sinDetener;
        const QString razon = db::ReplaceFile(copia.path(), original);
        if (!razon.isEmpty()) return QStringLiteral("No se pudo reemplazar RG7316.mdb: ") + razon;
        // The copy is marked taken only once the rename has succeeded; every earlier return or
        // throw leaves it unmarked.
        copia.taken();
    } catch (const db::DbError& e) {
        return e.description() + QStringLiteral(" - ") + QString::number(e.number());
    }
    return {};
}
