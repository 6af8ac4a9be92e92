/*
 * Writes a printout to a PDF file through QSaveFile, so the target path changes only when the
 * write is committed. It also turns a title into a file name by dropping the characters a file
 * name cannot hold.
 */
#include "reports/Pdf.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>

#include "db/MensajeFalla.h"

namespace reports {

FallaReporte EscriboPdf(const Impreso& impreso, const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    QSaveFile archivo(ruta);
    errno = 0;  // the cause of a failure is the system's error of this file's calls, when it left one
    if (!archivo.open(QIODevice::WriteOnly))
        return {kErrorArchivo, QStringLiteral("No se puede escribir el archivo %1: %2").arg(nombre, db::CausaArchivo(archivo, errno))};
    {
        QPdfWriter pdf(&archivo);
        pdf.setTitle(impreso.titulo());
        pdf.setCreator(QStringLiteral("VESK KOL R.G.7316"));
        pdf.setResolution(600);
        pdf.setPageLayout(impreso.disposicion());
        if (!impreso.pinto(pdf)) {
            // A failed paint discards the temporary file and leaves anything already at the target
            // path untouched.
            archivo.cancelWriting();
            return {kErrorArchivo, QStringLiteral("No se pudo generar el archivo %1.").arg(nombre)};
        }
    }
    // errno is cleared again so the reported cause comes from the commit, not from the earlier
    // calls.
    errno = 0;
    if (!archivo.commit())
        return {kErrorArchivo, QStringLiteral("No se puede escribir el archivo %1: %2").arg(nombre, db::CausaArchivo(archivo, errno))};
    return {};
}

QString NombreArchivoSugerido(const QString& titulo) {
    QString nombre;
    for (const QChar c : titulo)
        if (c.unicode() >= 0x20 && !QStringLiteral("/\\:*?\"<>|").contains(c)) nombre += c;
    // A trailing full stop would run into the suffix.
    while (nombre.endsWith(QLatin1Char('.')) || nombre.endsWith(QLatin1Char(' '))) nombre.chop(1);
    // "Errores: importación. " becomes "Errores importación": the colon is dropped, then the
    // trailing space and full stop.
    return nombre.trimmed();
}

}  // namespace reports
