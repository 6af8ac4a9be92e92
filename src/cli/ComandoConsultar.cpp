/*
 * Runs the "consultar" command. It reads the period, the optional sequence, the kind of data and
 * the PDF path, opens the declaration, and checks that the consultation fits the declaration's
 * report kind. It then prepares the listing engine with the consultation's code and writes the
 * listing to the PDF. Every option is parsed before the declaration is opened, so a usage mistake
 * leaves the context as it was. On success only the absolute PDF path is printed on standard
 * output; each refusal answers Rechazado.
 */
#include "cli/ComandoConsultar.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/ClaveDeclaracion.h"
#include "cli/Comandos.h"
#include "cli/Declaracion.h"
#include "cli/Opciones.h"
#include "reports/Consultas.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"

namespace cli {

namespace {

// Maps the --datos text to its consultation by exact, case-sensitive match. For example, "Fondos"
// matches no name and throws ErrorUso with the four accepted words.
reports::Consulta ConsultaDeOpcion(const QString& texto) {
    const QList<QPair<QString, reports::Consulta>> nombres = {
        {QStringLiteral("titulares"), reports::Consulta::Titulares},
        {QStringLiteral("representantes"), reports::Consulta::Representantes},
        {QStringLiteral("fondos"), reports::Consulta::Fondos},
        {QStringLiteral("fundaciones"), reports::Consulta::Fundaciones}};
    for (const auto& [nombre, consulta] : nombres)
        if (texto == nombre) return consulta;
    throw ErrorUso{QStringLiteral("--datos debe ser titulares, representantes, fondos o fundaciones.")};
}

}  // namespace

QString UsoConsultar() {
    return QStringLiteral(
        "consultar --periodo AAAA [--secuencia SS] --datos titulares|representantes|fondos|fundaciones --pdf ARCHIVO");
}

int Consulto(AppContext& ctx, const QStringList& argumentos) {
    const Opciones opciones(argumentos, {QStringLiteral("--periodo"), QStringLiteral("--secuencia"),
                                         QStringLiteral("--datos"), QStringLiteral("--pdf")});
    opciones.sinSueltos();
    const QString periodo = PeriodoDeOpcion(opciones.obligatorio(QStringLiteral("--periodo")));
    const std::optional<QString> secuencia = SecuenciaDeOpcion(opciones.valor(QStringLiteral("--secuencia")));
    const QString datos = opciones.obligatorio(QStringLiteral("--datos"));
    const reports::Consulta consulta = ConsultaDeOpcion(datos);
    // Made absolute before anything is opened, so the engine and the final printed line get the
    // same full path however it was typed.
    const QString pdf = QFileInfo(opciones.obligatorio(QStringLiteral("--pdf"))).absoluteFilePath();
    if (!AbroDeclaracion(ctx, periodo, secuencia)) return Rechazado;
    // Only some consultations belong to each report kind. The message repeats --datos as typed,
    // with the active period and kind.
    if (!reports::ConsultaDisponible(consulta, ctx.TipoInformeActivo)) {
        MensajeError(QStringLiteral("La consulta de %1 no corresponde a la declaración del período %2, que es de tipo %3.")
                         .arg(datos, ctx.PeriodoActivo, ctx.TipoInformeActivo));
        return Rechazado;
    }

    // The code returned here drives both the engine's preparation and the generation. The PDF file
    // is set before GeneroListado is called with the Pdf destination. Any nonzero result is a
    // failure, reported with the engine's last error number and text.
    const QString codigo = reports::PreparoConsulta(ctx, consulta);
    reports::Listado& listado = reports::MotorListado(ctx);
    reports::PreparoMotor(listado, ctx, codigo);
    listado.setArchivoPdf(pdf);
    if (reports::GeneroListado(listado, ctx, codigo, reports::Destino::Pdf) != 0) {
        MensajeFallaListado(listado.ultimoNumeroError(), listado.ultimoTextoError());
        return Rechazado;
    }
    QTextStream(stdout) << pdf << '\n';
    return Hecho;
}

}  // namespace cli
