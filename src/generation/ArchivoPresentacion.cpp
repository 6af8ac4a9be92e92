/*
 * Writes the presentation file through a QSaveFile with its own block buffer. Records collect in
 * memory with CR LF appended and go to disk once a block gathers, so the logical position is the
 * position on disk plus the buffered bytes. Going back and rewriting the first line act on both
 * the buffer and the file. Every failure passes through fallo, which cancels the save and throws,
 * so the object is not to be used after a throw.
 */
#include "generation/ArchivoPresentacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "db/MensajeFalla.h"
#include "generation/DatosGeneracion.h"
#include "generation/FallaSalida.h"

namespace generation {

namespace {
constexpr qsizetype kBloque = 256 * 1024;
}

ArchivoPresentacion::ArchivoPresentacion(const QString& ruta) : archivo_(ruta) {
    errno = 0;  // a cause left by an earlier call is not this file's
    if (!archivo_.open(QIODevice::WriteOnly)) fallo();
    // Room for a full block plus one more record, so crossing the threshold does not normally
    // reallocate.
    buffer_.reserve(kBloque + 4096);
}

void ArchivoPresentacion::escribo(const QByteArray& registro) {
    buffer_.append(registro);
    buffer_.append("\r\n", 2);
    // With a 262144-byte block, a buffer at 262000 bytes plus a 300-byte record reaches 262302 and
    // is written out whole.
    if (buffer_.size() >= kBloque) vacio();
}

qint64 ArchivoPresentacion::posicion() const { return archivo_.pos() + buffer_.size(); }

void ArchivoPresentacion::vuelvoA(qint64 posicion) {
    const qint64 escrito = archivo_.pos();
    // The target lies inside the buffer, so dropping its tail is enough. For example, with 1000
    // bytes on disk and 300 buffered, going back to 1100 keeps 100 buffered bytes.
    if (posicion >= escrito) {
        buffer_.resize(posicion - escrito);
        return;
    }
    // The target lies before what reached the disk, so the buffer is dropped and the file is cut
    // back; the next record then starts at the target.
    buffer_.resize(0);
    errno = 0;
    if (!archivo_.seek(posicion) || !archivo_.resize(posicion)) fallo();
}

void ArchivoPresentacion::reescriboPrimero(const QByteArray& registro) {
    // Flushing first puts the first line on disk to be overwritten and makes pos() the true end.
    // Seeking back to that end keeps later records appending.
    vacio();
    errno = 0;
    const qint64 fin = archivo_.pos();
    if (!archivo_.seek(0) || archivo_.write(registro) != registro.size() || !archivo_.seek(fin)) fallo();
}

void ArchivoPresentacion::confirmo() {
    vacio();
    errno = 0;
    if (!archivo_.commit()) fallo();
    // This runs after the commit, so the new file already exists under its exact spelling, and the
    // name comparison skips it.
    borroOtrasGrafias(archivo_.fileName());
}

// An earlier file whose name differs only in case would be taken for this one.
void ArchivoPresentacion::borroOtrasGrafias(const QString& ruta) {
    const QFileInfo info(ruta);
    const QDir dir = info.absoluteDir();
    for (const QString& archivo : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Only names that are equal ignoring case but spelled differently are removed.
        if (archivo == info.fileName() || archivo.compare(info.fileName(), Qt::CaseInsensitive) != 0) continue;
        QFile f(dir.filePath(archivo));
        errno = 0;
        if (!f.remove())
            throw FallaGeneracion{static_cast<int>(f.error()), db::ComoMensaje(db::CausaArchivo(f, errno)) + QLatin1Char('.')};
    }
}

void ArchivoPresentacion::vacio() {
    if (buffer_.isEmpty()) return;
    errno = 0;
    if (archivo_.write(buffer_) != buffer_.size()) fallo();
    // Resized to zero rather than cleared, so the reserved capacity serves the next block.
    buffer_.resize(0);
}

void ArchivoPresentacion::fallo() {
    // The system's cause first: QSaveFile may report a failed write as an error without number
    // or description, which would reach the user as "0-Error desconocido".
    const FallaSalida sistema = FallaDeSistema(errno);
    FallaGeneracion falla{sistema.numero != 0 ? sistema.numero : static_cast<int>(archivo_.error()),
                          db::ComoMensaje(db::CausaArchivo(archivo_, sistema.numero)) + QLatin1Char('.')};
    // A full disk replaces the description with a message naming the working folder, keeping the
    // system's text in parentheses.
    if (sistema.tipo == TipoFallaSalida::DiscoLleno)
        falla.descripcion = QStringLiteral("No hay espacio suficiente en la carpeta de trabajo del sistema (%1).")
                                .arg(sistema.descripcion);
    archivo_.cancelWriting();
    throw falla;
}

}  // namespace generation
