/*
 * Runs "importar". It parses the options and opens the declaration of the kind the import belongs
 * to, then checks the foundation amounts when the kind needs them. Next it builds the import of
 * that kind, loads and saves its layout, and runs the import with a terminal progress reporter.
 * Success prints the count of imported records. Any other end state prints the error log to
 * standard output and its count to the error output. TipoImportacionDeOpcion is also used by the
 * export command, so both validate --tipo alike.
 */
#include "cli/ComandoImportar.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "declarations/AperturaDeclaracion.h"
#include "import/AvanceImportacion.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/LibroPlanilla.h"
#include "import/ReglasPantallaImportacion.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "shell/Mensajes.h"

namespace cli {

QString TipoImportacionDeOpcion(const QString& texto) {
    // Exact match against the three kind constants. The text itself is returned, so callers
    // compare it with the TiposImportacion values.
    if (texto != TiposImportacion::Titulares && texto != TiposImportacion::Cuotapartistas &&
        texto != TiposImportacion::Fundaciones)
        throw ErrorUso{QStringLiteral("--tipo debe ser 1 (titulares), 2 (cuotapartistas) o 3 (fundaciones).")};
    return texto;
}

namespace {

// "--montos PNAE,TA,TAAE": the three amounts a foundation import takes from the screen's boxes.
ImportesFundacion ImportesDeOpcion(const std::optional<QString>& texto) {
    // Missing parts become empty strings, not errors. "10,20" gives "10", "20" and an empty third,
    // and no --montos gives three empties; ValidoImportes judges them afterwards.
    const QStringList partes = texto ? texto->split(QLatin1Char(',')) : QStringList();
    const auto parte = [&](int i) { return i < partes.size() ? partes.at(i).trimmed() : QString(); };
    return {parte(0), parte(1), parte(2)};
}

// The log on the standard output, a line each; the count of its errors, its notes aside, as the
// listing's foot says it, on the error output so that the log stays the only output.
void EscriboErrores(db::Database& base, qint64 errores) {
    QTextStream salida(stdout);
    for (const FilaError& e : LeoErrores(base)) salida << e.linea << '\t' << e.detalle << '\n';
    // Flushed before the count is written, so the log lines come out ahead of the stderr line when
    // both share a terminal.
    salida.flush();
    QTextStream(stderr) << "Cantidad de errores: " << errores << '\n';
}

}  // namespace

int Importo(AppContext& ctx, const QStringList& argumentos) {
    const Opciones opciones(argumentos,
                            {QStringLiteral("--tipo"), QStringLiteral("--periodo"), QStringLiteral("--secuencia"),
                             QStringLiteral("--montos"), QStringLiteral("--hoja")},
                            {QStringLiteral("--agregar")});
    const QString tipo = TipoImportacionDeOpcion(opciones.obligatorio(QStringLiteral("--tipo")));
    const bool fundaciones = tipo == TiposImportacion::Fundaciones;
    // Checked right after the kind, so a --montos given to kinds 1 or 2 is reported before any
    // later option is read.
    if (!fundaciones && opciones.valor(QStringLiteral("--montos")))
        throw ErrorUso{QStringLiteral("La opción --montos es sólo para el tipo 3.")};
    const QString periodo = PeriodoDeOpcion(opciones.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(opciones.valor(QStringLiteral("--secuencia")));
    const QString archivo = opciones.unSuelto(QStringLiteral("Indique un archivo a importar."));
    const std::optional<QString> hoja = opciones.valor(QStringLiteral("--hoja"));
    if (hoja && !EsPlanilla(archivo))
        throw ErrorUso{QStringLiteral("La opción --hoja es sólo para planillas .xlsx u .ods.")};
    // As the menu offers only the imports of the open declaration's kind.
    if (!AbroDeclaracion(ctx, periodo, secuencia, declarations::TipoDeclaracionDeImportacion(tipo))) return Rechazado;

    const ImportesFundacion importes = ImportesDeOpcion(opciones.valor(QStringLiteral("--montos")));
    if (fundaciones) {
        if (const auto rechazo = ValidoImportes(importes)) {
            MensajeError(rechazo->mensaje);
            return Rechazado;
        }
    }
    // Replacing the declaration's rows is the default; --agregar keeps them.
    const bool reemplaza = !opciones.tiene(QStringLiteral("--agregar"));
    const auto importacion = CreoTipoImportacion(tipo, DeclaracionDe(ctx),
                                                 ValoresImportes(ctx.PatrimonioNetoActivo, importes));
    if (!importacion) {
        MensajeError(QStringLiteral("La importación de ese tipo no está disponible."));
        return Rechazado;
    }
    db::Database& base = ctx.BaseDeclaraciones;
    // The kind's layout is loaded and then saved; a save refusal stops here before the file is
    // read.
    CargoDisenio(base, tipo);
    if (const auto rechazo = GraboDisenio(base)) {
        MensajeError(rechazo->mensaje);
        return Rechazado;
    }
    const OpcionesImportacion pedido{archivo, reemplaza, hoja.value_or(QString())};
    ResultadoImportacion r;
    {
        // The terminal's progress line and Ctrl-C, for the run alone: a stop is told as the
        // other commands tell theirs.
        AvanceImportacion avance;
        // The block limits the reporter to the run itself, so its terminal handling ends before
        // the result is reviewed and printed.
        r = Importacion(base, ctx.BaseReferencia, *importacion, DeclaracionDe(ctx)).Importo(pedido, &avance);
    }
    AvanceImportacion::reviso(r);
    // Every state but Importado prints the log with the error count and answers Rechazado.
    if (r.estado != ResultadoImportacion::Estado::Importado) {
        EscriboErrores(base, r.errores);
        return Rechazado;
    }
    QTextStream(stdout) << "Proceso de importación finalizado.\n" << "Registros importados: " << r.filas << '\n';
    return Hecho;
}

}  // namespace cli
