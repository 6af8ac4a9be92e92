/*
 * Builds a kind's CSV template from its saved layout: the layout's field formats give the header
 * line, which is written as Windows-1252 bytes with CR LF through QSaveFile.
 */
#include "import/PlantillaCsv.h"

#include <QSaveFile>
#include <cerrno>

#include "db/MensajeFalla.h"
#include "db/TextoWindows1252.h"
#include "import/Disenio.h"
#include "import/EncabezadoCsv.h"

std::optional<QString> GuardoPlantillaCsv(db::Database& declaraciones, const QString& tipo, const QString& ruta) {
    const FormatosCampo formatos = FormatosDeDisenio(LeoDisenio(declaraciones, tipo));
    // A kind with no layout fields gets a message and no file.
    if (formatos.isEmpty()) return QStringLiteral("El tipo de importación %1 no tiene diseño.").arg(tipo);
    const QByteArray bytes = BytesWindows1252(LineaEncabezado(formatos)) + "\r\n";
    QSaveFile archivo(ruta);
    // errno is cleared so that CausaArchivo sees only a failure from this write.
    errno = 0;
    // QSaveFile writes to a temporary file that commit renames into place, so a failure leaves any
    // earlier file at `ruta` as it was.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit())
        return QStringLiteral("No se puede escribir el archivo %1: %2.").arg(ruta, db::CausaArchivo(archivo, errno));
    return std::nullopt;
}

QString NombrePlantillaCsv(const QString& tipo) {
    // Any kind other than these two, including unknown text, is named "Titulares.csv".
    if (tipo == TiposImportacion::Cuotapartistas) return QStringLiteral("Cuotapartistas.csv");
    if (tipo == TiposImportacion::Fundaciones) return QStringLiteral("Fundaciones.csv");
    return QStringLiteral("Titulares.csv");
}
