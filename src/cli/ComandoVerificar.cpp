/*
 * Runs "verificar". It opens the requested declaration, then writes each finding of
 * generation::RevisoDeclaracionAbierta to standard output as a tabbed line. With --pdf, each
 * finding also goes to a ListadoVerificacion, and once the check is over the report engine writes
 * listing "11" as a PDF. The exit status separates a clean declaration (Hecho), one with findings
 * (Rechazado), and a check that could not finish (NoVerificado).
 */
#include "cli/ComandoVerificar.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/Comandos.h"
#include "cli/ClaveDeclaracion.h"
#include "cli/Declaracion.h"
#include "cli/LineaTabulada.h"
#include "cli/Opciones.h"
#include "generation/VerificacionReporte.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/Mensajes.h"

namespace cli {

QString UsoVerificar() { return QStringLiteral("verificar --periodo AAAA [--secuencia SS] --tipo 1|3 [--pdf ARCHIVO]"); }

int VerificoDeclaracion(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo"),
                                  QStringLiteral("--pdf")});
    o.sinSueltos();
    const QString periodo = PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(o.valor(QStringLiteral("--secuencia")));
    const QString tipo = TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")));
    const std::optional<QString> pdf = o.valor(QStringLiteral("--pdf"));

    // AbroDeclaracion has already reported the refusal. The answer is NoVerificado, not Rechazado,
    // because nothing was checked.
    if (!AbroDeclaracion(ctx, periodo, secuencia, tipo)) return NoVerificado;
    // Each finding is written as it is found, to the output and, for the listing, to its data.
    QTextStream salida(stdout);
    std::optional<generation::ListadoVerificacion> listado;
    // The listing object exists only with --pdf, so without it findings go only to standard
    // output.
    if (pdf) listado.emplace(ctx);
    qint64 hallazgos = 0;
    generation::RevisoDeclaracionAbierta(ctx, [&](const generation::Hallazgo& h) {
        ++hallazgos;
        EscriboLineaTabulada(salida, {h.tabla, h.fila, h.nombre, h.detalle});
        if (listado) listado->agrego(h);
    });
    // Flushed before the PDF step, so every finding line is out even if the listing then fails.
    salida.flush();
    if (pdf) {
        // The listing data is finished and its object destroyed before the engine is prepared for
        // listing "11".
        listado->termino();
        listado.reset();
        const QString codigo = QStringLiteral("11");
        reports::Listado& motor = reports::MotorListado(ctx);
        reports::PreparoMotor(motor, ctx, codigo);
        motor.setArchivoPdf(QFileInfo(*pdf).absoluteFilePath());
        // A nonzero answer from GeneroListado is a failure and answers NoVerificado, even though
        // findings were already printed.
        if (reports::GeneroListado(motor, ctx, codigo, reports::Destino::Pdf) != 0) {
            MensajeFallaListado(motor.ultimoNumeroError(), motor.ultimoTextoError());
            return NoVerificado;
        }
    }
    // Three findings answer Rechazado after three lines; none answers Hecho with nothing printed.
    return hallazgos == 0 ? Hecho : Rechazado;
}

}  // namespace cli
