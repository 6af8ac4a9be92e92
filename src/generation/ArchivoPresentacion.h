#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace generation {

// A presentation file being written: one record per line, Windows-1252, CR LF, no end mark.
// Lines gather in a buffer written in large blocks; the file appears under its name only when
// confirmed, so a failed run never leaves half a file there. Failures throw FallaGeneracion.
class ArchivoPresentacion {
public:
    explicit ArchivoPresentacion(const QString& ruta);
    ArchivoPresentacion(const ArchivoPresentacion&) = delete;
    ArchivoPresentacion& operator=(const ArchivoPresentacion&) = delete;

    void escribo(const QByteArray& registro);
    // The bytes written so far, and back to that many: what was written past them is taken back.
    qint64 posicion() const;
    void vuelvoA(qint64 posicion);
    // Writes `registro` over the first line, which must be as wide.
    void reescriboPrimero(const QByteArray& registro);
    // Writes what is buffered and puts the file in place, replacing an earlier one of the same
    // name in any case; until then an earlier file stays untouched.
    void confirmo();

private:
    static void borroOtrasGrafias(const QString& ruta);
    void vacio();
    [[noreturn]] void fallo();

    QSaveFile archivo_;
    QByteArray buffer_;
};

}  // namespace generation
