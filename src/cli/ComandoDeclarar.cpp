/*
 * Runs "declarar". It turns the options into the candidate the selection screen builds, with the
 * sequence as its combo entry and the SCA answer as a bool. The candidate goes to the header rules
 * together with today's date and the informant's saved headers. A refusal is shown as the rules
 * phrase it. An acceptance yields the header to write, which is saved under the informant's CUIT
 * and name and printed from what was written.
 */
#include "cli/ComandoDeclarar.h"

#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "declarations/Declaraciones.h"
#include "shell/Seams.h"

namespace cli {

namespace {

// The cmbSecuencia entry the screen would show chosen ("01" is "01-Rectificativa").
QString entradaSecuencia(const QString& opcion) {
    // Matches by prefix, e.g. "01" finds "01-Rectificativa". When no entry starts with the
    // sequence, the bare sequence is passed on for the rules to judge.
    const QString secuencia = SecuenciaDeOpcion(opcion);
    for (const QString& entrada : declarations::EntradasSecuencia())
        if (entrada.startsWith(secuencia)) return entrada;
    return secuencia;
}

bool comanditaDeOpcion(const QString& texto) {
    // Only the exact capitals count; "s" or "Si" is wrong usage.
    if (texto != QLatin1String("S") && texto != QLatin1String("N"))
        throw ErrorUso{QStringLiteral("--sca debe ser S o N (Sociedad en comandita por acciones).")};
    return texto == QLatin1String("S");
}

}  // namespace

QString UsoDeclarar() {
    return QStringLiteral("declarar --periodo AAAA --secuencia SS --tipo 1|3 --sca S|N --patrimonio IMPORTE");
}

int Declaro(AppContext& ctx, const QStringList& argumentos) {
    const Opciones o(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"), QStringLiteral("--tipo"),
                                  QStringLiteral("--sca"), QStringLiteral("--patrimonio")});
    o.sinSueltos();
    // A year of four digits and the amount as typed go to the rules, which judge them as the screen does.
    const declarations::CandidatoCabecera candidato{
        PeriodoDeOpcion(o.obligatorio(QStringLiteral("--periodo"))),
        entradaSecuencia(o.obligatorio(QStringLiteral("--secuencia"))),
        comanditaDeOpcion(o.obligatorio(QStringLiteral("--sca"))),
        PatrimonioDeOpcion(o.obligatorio(QStringLiteral("--patrimonio"))),
        TipoDeclaracionDeOpcion(o.obligatorio(QStringLiteral("--tipo")))};

    const declarations::AceptacionCabecera resultado =
        declarations::ReglasCabecera(shell::Seams::reloj().hoy(),
                                     declarations::LeoCabeceras(ctx.BaseDeclaraciones, ctx.InformanteCuit))
            .acepto(candidato);
    if (resultado.rechazo) {
        shell::Mensaje(resultado.rechazo->icono, resultado.rechazo->titulo, resultado.rechazo->mensaje);
        return Rechazado;
    }
    // Dereferenced only once the absence of a refusal is established; the printed line comes from
    // this header, not from the options.
    const declarations::EscrituraCabecera& escritura = *resultado.escritura;
    declarations::GraboCabecera(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.InformanteNombre, escritura);
    QTextStream(stdout) << LineaDeclaracion(escritura.periodo, escritura.secuencia, escritura.tipoInforme) << '\n';
    return Hecho;
}

}  // namespace cli
