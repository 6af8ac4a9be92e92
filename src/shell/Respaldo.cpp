/*
 * Makes and restores whole-file backups of the declaration database. A backup is written by the
 * database's own backup call into a scratch file, checked by revisoCopia, and only then renamed
 * onto the chosen name. A restore copies the backup into a scratch file beside the database,
 * checks and migrates it in preparoEntrante, and renames it over the database in pongoEnLugar.
 * Both run under a shell::Progreso, where a stop is looked for before a SinDetener is made for the
 * final rename. Both report failure as a text and catch db::DbError.
 */
#include "shell/Respaldo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "db/CopyCheck.h"
#include "db/Database.h"
#include "db/MensajeFalla.h"
#include "db/Migracion.h"
#include "db/ReconstruyoIndices.h"
#include "db/ScratchFile.h"
#include "platform/Archivos.h"
#include "shell/Avance.h"

namespace {

// Tables every declaration database has had, in the current layout and the older one.
const QStringList kTablasDeclaracion = {QStringLiteral("Cabecera"),    QStringLiteral("Titulares"),
                                        QStringLiteral("Directores"),  QStringLiteral("DatosGlobal"),
                                        QStringLiteral("Fondo"),       QStringLiteral("FonInvTitulares"),
                                        QStringLiteral("Fundaciones")};

}  // namespace

bool MismoArchivo(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a path that does not exist, so a missing file never matches
    // anything, not even the same missing path.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

namespace {

// Names the program gives its own files, its data and its delivered files alike; a file for the
// user never takes one in either folder.
const QStringList kArchivosPrograma = {
    QStringLiteral("RG7316.mdb"),   QStringLiteral("RG7316.mdb-journal"), QStringLiteral("RG7316.lck"),
    QStringLiteral("RG7316.rst"),   QStringLiteral("RG7316.ant"),         QStringLiteral("pp.cmp"),
    QStringLiteral("pp.cmp-journal"), QStringLiteral("tmp7316.mdb"),      QStringLiteral("tmp7316.mdb-journal"),
    QStringLiteral("QT820547.mdb"), QStringLiteral("rg7316.ini"),         QStringLiteral("integridad.txt")};

}  // namespace

namespace {

bool enCarpeta(const QFileInfo& archivo, const QString& carpeta) {
    // The file's own folder is compared by canonical path, so links and relative paths to the same
    // folder match, while a folder that does not exist matches nothing.
    const QString canonica = QDir(carpeta).canonicalPath();
    return !canonica.isEmpty() && archivo.dir().canonicalPath() == canonica;
}

}  // namespace

bool EsArchivoDeTrabajo(const AppContext& ctx, const QFileInfo& destino) {
    // Scratch-file names are refused in any folder. The program's own names are refused only in
    // the data folder or the delivered-files folder, ignoring case.
    if (db::LooksLikeScratchFile(destino.fileName())) return true;
    if (!enCarpeta(destino, ctx.AppFolder) && !enCarpeta(destino, ctx.carpetaRecursos())) return false;
    return destino.fileName().compare(db::ScratchListName(), Qt::CaseInsensitive) == 0 ||
           kArchivosPrograma.contains(destino.fileName(), Qt::CaseInsensitive);
}

namespace {

// Where the whole integrity_check listing goes when it says more than one line.
QString listadoIntegridad(const AppContext& ctx) {
    // The folder and the file name are joined with no separator added.
    return (ctx.CarpetaWindows.isEmpty() ? ctx.AppFolder : ctx.CarpetaWindows) + QStringLiteral("integridad.txt");
}

// Why the file at `ruta` is not a sound copy of a declaration database; empty when it is.
QString revisoCopia(const AppContext& ctx, const QString& ruta, const QString& nombre) {
    // Any db::DbError from opening or checking goes to the caller: preparoEntrante reports it as
    // noEsRespaldo, and RespaldoBaseDeclaraciones as a failed backup.
    db::Database copia = db::Database::open(ruta, ctx.Password);
    const QString integridad = shell::Progreso::enSentencias(copia, QStringLiteral("Verificando la copia"), [&] {
        return db::IntegrityFailure(copia, listadoIntegridad(ctx));
    });
    // Integrity is checked before the tables, so a damaged file is reported as damaged even if it
    // also lacks tables.
    if (!integridad.isEmpty()) return QStringLiteral("El archivo %1 está dañado (%2).").arg(nombre, integridad);
    // Every listed table must be present; one missing table is enough to reject the file.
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
    // The two try blocks report differently. A DbError while checking means the file is not a
    // backup made with this password. A DbError during migration or reindexing gives the
    // database's own description and number.
    try {
        const QString falla = revisoCopia(ctx, entrante, nombre);
        if (!falla.isEmpty()) return falla;
    } catch (const db::DbError&) {
        return noEsRespaldo(nombre);
    }
    try {
        QString motivo;
        // Only a Rechazada result stops here; any other result goes on to the index rebuild.
        if (VerificoMigracion(entrante, ctx.Password, ctx.rutaReferencia(), &motivo) == ResultadoMigracion::Rechazada)
            return QStringLiteral("No se pudo convertir la copia %1 al formato actual: %2.").arg(nombre, motivo);
        ReconstruyoIndices(entrante, ctx.Password);
    } catch (const db::DbError& e) {
        return e.description() + QStringLiteral(" - ") + QString::number(e.number());
    }
    return {};
}

// A second name for the current database while it is replaced: a hard link costs nothing. The
// scratch file only holds the name.
bool conservoAnterior(const QString& base, const QString& anterior) {
    // The old second name is removed first, so that the link or the copy starts where no file
    // stands. When linking fails, the whole file is copied instead.
    QFile::remove(anterior);
    if (platform::HardLink(base, anterior)) return true;
    return QFile::copy(base, anterior);
}

// The text starts with a space so it can be appended straight after a sentence.
const QString kSinCambios = QStringLiteral(" La base de datos no fue modificada.");

}  // namespace

QString ExtensionRespaldo() { return QStringLiteral(".r7316"); }

QString NombreRespaldo(double cuit, const QDateTime& momento) {
    // The CUIT is cast to qint64 so that QString::number writes plain digits, with no decimals or
    // exponent (30.0 gives "30"). The moment is kept only to the minute, so two backups in the
    // same minute get the same name.
    return QStringLiteral("RG7316-%1-%2%3")
        .arg(QString::number(static_cast<qint64>(cuit)), momento.toString(QStringLiteral("yyyyMMdd-HHmm")),
             ExtensionRespaldo());
}

QString RespaldoBaseDeclaraciones(AppContext& ctx, const QString& destino, bool reemplaza) {
    // The checks run in order and the first failure is returned; none of them writes anything.
    if (!ctx.BaseDeclaraciones.isOpen()) return QStringLiteral("La base de datos de declaraciones no está abierta.");
    const QFileInfo final(destino);
    if (final.isDir()) return QStringLiteral("%1 es una carpeta: indique el nombre del archivo de la copia.").arg(destino);
    if (!final.dir().exists()) return QStringLiteral("No existe la carpeta %1.").arg(final.dir().path());
    // The comparison is by canonical path, so a link or relative name pointing to the database is
    // refused too.
    if (MismoArchivo(destino, ctx.rutaDeclaraciones()))
        return QStringLiteral("La copia de seguridad no puede escribirse sobre la base de datos.");
    if (EsArchivoDeTrabajo(ctx, final))
        return QStringLiteral("%1 es el nombre de un archivo de trabajo del programa: elija otro nombre para la copia.")
            .arg(final.fileName());
    // With reemplaza, an existing file is touched only by the final rename.
    if (final.exists() && !reemplaza) return QStringLiteral("El archivo %1 ya existe.").arg(destino);
    // The rename would put a plain file where the link was, and its target would never be written.
    if (final.isSymLink() && !final.exists())
        return QStringLiteral("%1 es un enlace simbólico a un archivo que no existe: indique otro nombre.").arg(destino);

    const shell::Progreso progreso(
        QStringLiteral("Copia de seguridad"),
        QStringLiteral("Se canceló la copia de seguridad: no se escribió el archivo %1.").arg(destino));
    try {
        db::ScratchFile temporal(ctx.AppFolder, destino, QStringLiteral("tmp"));
        // Only the page copy runs inside detenible.
        shell::Progreso::detenible([&] {
            ctx.BaseDeclaraciones.backupTo(temporal.path(), ctx.Password,
                                           shell::Progreso::avisoDeCopia(QStringLiteral("Copiando páginas")));
        });
        // The copy is opened again from disk and checked, so the file that gets renamed is the one
        // that was verified.
        const QString falla = revisoCopia(ctx, temporal.path(), final.fileName());
        if (!falla.isEmpty()) return QStringLiteral("La copia de seguridad no pasó la verificación: ") + falla;
        // A pending stop is looked for here, before SinDetener is made for the rename.
        shell::Progreso::reviso();
        const shell::Progreso::SinDetener sinDetener;
        const QString razon = db::ReplaceFile(temporal.path(), destino);
        if (!razon.isEmpty())
            return QStringLiteral("No se pudo escribir la copia de seguridad %1: %2").arg(destino, razon);
        // The scratch file is marked taken only after the rename has succeeded; every earlier
        // return leaves it unmarked.
        temporal.taken();
    } catch (const db::DbError& e) {
        return QStringLiteral("No se pudo hacer la copia de seguridad: %1 - %2").arg(e.description()).arg(e.number());
    }
    return {};
}

namespace {

QString noSeEscribio(const QFile& destino) {
    // The system's cause first: a buffered write may fail without Qt naming why.
    const QString razon = db::CausaArchivo(destino, errno);
    return QStringLiteral("No se pudo escribir en la carpeta de datos: ") + razon + QLatin1Char('.');
}

// Copies the backup into the scratch file; empty when done, else which side failed and why.
QString copioEntrante(const QString& copia, const QString& entrante) {
    QFile origen(copia);
    // errno is cleared before each operation, so the cause reported belongs to this one.
    errno = 0;
    if (!origen.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo leer el archivo %1: %2").arg(copia, db::CausaArchivo(origen, errno));
    QFile destino(entrante);
    errno = 0;
    // Unbuffered, so each write goes to the system at once, and a short count or errno belongs to
    // that block.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return noSeEscribio(destino);
    QByteArray bloque;
    qint64 copiados = 0;
    // Reads 1 MiB (1 << 20 bytes) at a time. An empty read ends the loop both at end of file and
    // on a read error; the check after the loop tells the two apart.
    while (!(bloque = origen.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (destino.write(bloque) != bloque.size()) return noSeEscribio(destino);
        copiados += bloque.size();
        // Reports the bytes copied so far against the size of the source.
        shell::Progreso::paso(QStringLiteral("Copiando"), copiados, origen.size());
    }
    if (origen.error() != QFileDevice::NoError)
        return QStringLiteral("No se pudo leer el archivo %1: %2").arg(copia, db::CausaArchivo(origen, errno));
    // SyncToDisk's result is stored in errno, so noSeEscribio reports it as the cause; zero means
    // the data reached the disk.
    errno = platform::SyncToDisk(destino);
    if (errno != 0) return noSeEscribio(destino);
    return {};
}

// With the database closed, gives the scratch file `entrante` the database's name; the current
// file keeps a second name until then.
QString pongoEnLugar(const AppContext& ctx, const QString& entrante) {
    const QString base = ctx.rutaDeclaraciones();
    // With no database file yet, the backup simply takes its name and there is nothing to keep.
    if (!QFileInfo::exists(base)) {
        const QString razon = db::ReplaceFile(entrante, base);
        return razon.isEmpty() ? QString() : QStringLiteral("No se pudo crear RG7316.mdb: ") + razon;
    }
    // Until the rename, the current data stays reachable under this second name.
    db::ScratchFile anterior(ctx.AppFolder, base, QStringLiteral("ant"));
    if (!conservoAnterior(base, anterior.path()))
        return QStringLiteral("No se pudo conservar la base de datos actual.");
    // The database is closed: a journal beside it is no longer hot and must not meet the new file.
    QFile::remove(base + QStringLiteral("-journal"));
    // The rename puts the new file under the database's name in one step.
    const QString razon = db::ReplaceFile(entrante, base);
    return razon.isEmpty() ? QString() : QStringLiteral("No se pudo reemplazar RG7316.mdb: ") + razon;
}

}  // namespace

QString RestauroBaseDeclaraciones(const AppContext& ctx, const QString& copia) {
    const QString nombre = QFileInfo(copia).fileName();
    const QString base = ctx.rutaDeclaraciones();
    // isFile is false both for a missing path and for a folder, so both are refused here.
    if (!QFileInfo(copia).isFile()) return QStringLiteral("No se encuentra el archivo %1.").arg(copia) + kSinCambios;
    if (MismoArchivo(copia, base))
        return QStringLiteral("El archivo %1 es la base de datos en uso, no una copia de seguridad.").arg(copia);
    // The scratch file is made in the data folder, so that folder must be writable before anything
    // starts.
    if (!QFileInfo(ctx.AppFolder).isWritable())
        return QStringLiteral("No se puede escribir en la carpeta de datos (%1).").arg(QDir(ctx.AppFolder).absolutePath()) +
               kSinCambios;
    const shell::Progreso progreso(QStringLiteral("Restaurar copia"),
                                   QStringLiteral("Se canceló la restauración: la base de datos no fue modificada."));
    try {
        // The incoming file is built in the data folder beside the database, so the final rename
        // stays within one folder.
        db::ScratchFile entrante(ctx.AppFolder, base, QStringLiteral("rst"));
        // Each step runs only if every step before it succeeded; falla keeps the first failure.
        QString falla = copioEntrante(copia, entrante.path());
        if (falla.isEmpty()) falla = preparoEntrante(ctx, entrante.path(), nombre);
        // A stop is looked for only when every check has passed; from SinDetener on, the swap runs
        // to its end.
        if (falla.isEmpty()) shell::Progreso::reviso();
        const shell::Progreso::SinDetener sinDetener;
        if (falla.isEmpty()) falla = pongoEnLugar(ctx, entrante.path());
        // Every failure, including one from the swap, tells that the database was not modified.
        if (!falla.isEmpty()) return falla + kSinCambios;
        entrante.taken();
    } catch (const db::DbError& e) {
        // A DbError from anywhere in this block, for example from making the scratch file, is
        // reported by its description alone.
        return e.description() + kSinCambios;
    }
    return {};
}

QString TextoRestaurada(const QString& copia) {
    return QStringLiteral("La base de datos fue restaurada desde la copia %1.").arg(copia);
}
