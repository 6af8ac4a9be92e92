/*
 * Reads an import source's records to the end, counting all of them and the complete ones. It
 * touches the fields of complete records only, the messages of every record, and then the source's
 * notes. When verbose, it reports the counts and the first message of the whole run.
 */
#include "ConsumeRecords.h"

#include "Touch.h"
#include "Verbose.h"
#include "import/FuenteCampos.h"

void consumeRecords(RegistrosArchivo& registros, const QString& tipo) {
    int leidos = 0, completos = 0;
    QString primero;
    for (Registro r; registros.siguiente(r); ++leidos) {
        // The run reads the fields of a complete record only.
        if (r.completo) {
            ++completos;
            for (const QStringView campo : r.campos) touch(campo);
        }
        for (const QString& mensaje : r.mensajes) touch(mensaje);
        if (primero.isEmpty() && !r.mensajes.isEmpty()) primero = r.mensajes.first();
    }
    for (const QString& nota : registros.notas()) touch(nota);
    if (verbose())
        say(QStringLiteral("kind %1: %2 records, %3 complete; %4").arg(tipo).arg(leidos).arg(completos).arg(primero));
}
