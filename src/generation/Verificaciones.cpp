/*
 * Turns a read summary of a declaration into the reasons it cannot be generated. Each reason is a
 * Problema carrying its class, its process and an error Rechazo titled "ERROR". ProblemasPartSoc
 * and ProblemasFundaciones push every failed check in a fixed order. The Verifico functions keep
 * only the first entry, and their database overloads read the summary first. VeoNegativo asks the
 * database directly with an EXISTS query.
 */
#include "generation/Verificaciones.h"

#include <QStringList>

#include "db/Database.h"

namespace generation {

namespace {

const QString kTitulo = QStringLiteral("ERROR");

// Problems default to the declaration class with no process. Only siNegativo passes a process.
Problema problema(const QString& mensaje, ClaseProblema clase = ClaseProblema::Declaracion,
                  const QString& proceso = QString()) {
    return {clase, proceso, Rechazo{mensaje, kTitulo, QString(), shell::Icono::Error}};
}

// Gives the third line of the below-zero message. Any other process, DIRECTORES included, gets an
// empty line.
QString tituloDeProceso(const QString& proceso) {
    if (proceso == QLatin1String("TITULARES")) return QStringLiteral("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES ");
    if (proceso == QLatin1String("DATOSGLOBAL"))
        return QStringLiteral("PARTICIPACIONES SOCIETARIAS CARGA DE DATOS GLOBALES ");
    if (proceso == QLatin1String("FONINVTITULARES"))
        return QStringLiteral("FONDO COMUN DE INVERSION CARGA DE TITULARES DE CUOTAS PARTES ");
    if (proceso == QLatin1String("FUNDACIONES")) return QStringLiteral("FUNDACIONES CARGA DE DATOS GENERALES ");
    return QString();
}

void siNegativo(std::vector<Problema>& p, const ResumenTabla& tabla, const QString& proceso) {
    if (tabla.negativo) p.push_back(problema(MensajeNegativo(proceso), ClaseProblema::Negativo, proceso));
}

// Funds: each unit holder's fund must exist and no fund may be without unit holders; the holders'
// values are looked at only when the funds are right.
void verificoFondos(std::vector<Problema>& p, const ResumenPartSoc& r) {
    const QString faltanComprobantes = QStringLiteral(
        "No puede GENERAR la presentación, porque aún no ha cargado\nComprobantes de algún Fondo Común de Inversión.");
    const qint64 fondos = r.fondos.filas;
    const qint64 grupos = r.gruposFondo.grupos;
    // With no groups of unit holders, the only failure is funds loaded without holders. No funds
    // and no holders is no failure, and the holders' below-zero check is skipped.
    if (grupos == 0) {
        if (fondos > 0)
            p.push_back(problema(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado "
                                                "Comprobantes del/los Fondo/s Común de Inversión."),
                                 ClaseProblema::Fondos));
        return;
    }
    // Once groups exist, more funds than groups fails, and so do groups whose fund is missing:
    // funds 3 and groups 2 fails. Both cases give the same message. The holders' below-zero check
    // follows whenever groups exist.
    if (fondos > grupos || r.gruposFondo.sinFondo > 0) p.push_back(problema(faltanComprobantes, ClaseProblema::Fondos));
    siNegativo(p, r.cuotapartistas, QStringLiteral("FONINVTITULARES"));
}

ResultadoValidacion primero(const std::vector<Problema>& p) {
    if (p.empty()) return std::nullopt;
    return p.front().rechazo;
}

}  // namespace

QString MensajeNegativo(const QString& proceso) {
    return QStringList{QStringLiteral("          NO SE PUEDE GENERAR LA PRESENTACION        !!!"),
                       QStringLiteral("EXISTEN CAMPOS MENORES A 0(CERO) EN EL PROCESO: "), tituloDeProceso(proceso)}
        .join('\n');
}

std::optional<QString> VeoNegativo(db::Database& base, const QString& proceso, double cuit, double periodo) {
    // Only the table name is quoted. The condition from CondicionNegativo goes in as SQL text, and
    // the cuit and period are bound as ?1 and ?2.
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND %2)")
                            .arg(db::Database::quoted(TablaDeProceso(proceso)), CondicionNegativo(proceso));
    // EXISTS answers 1 or 0, so 0 means no row of the period is below zero.
    if (base.scalar(sql, {cuit, periodo}).toLongLong() == 0) return std::nullopt;
    return MensajeNegativo(proceso);
}

std::vector<Problema> ProblemasPartSoc(const ResumenPartSoc& r) {
    std::vector<Problema> p;
    // Data counts as loaded when any of Titulares, Directores or DatosGlobal has a row. Funds
    // alone do not count.
    if (r.titulares.filas == 0 && r.directores.filas == 0 && r.globales.filas == 0)
        p.push_back(problema(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos sobre "
                                            "Participaciones Societarias.")));
    if (r.cabeceras > 1)
        p.push_back(problema(QStringLiteral("No puede GENERAR la presentación, porque tiene más de un Proceso "
                                            "(Fundaciones\ny Asociaciones Civiles ó Participaciones Societarias/Fondo "
                                            "Común de inversión) para un mismo período.")));
    // The order of these pushes is the order a command reports in, since only the front problem is
    // shown.
    siNegativo(p, r.titulares, QStringLiteral("TITULARES"));
    siNegativo(p, r.globales, QStringLiteral("DATOSGLOBAL"));
    siNegativo(p, r.directores, QStringLiteral("DIRECTORES"));
    verificoFondos(p, r);
    return p;
}

std::vector<Problema> ProblemasFundaciones(const ResumenFundaciones& r) {
    std::vector<Problema> p;
    // Unlike shareholdings, the header check comes before the empty check. A declaration that
    // fails both reports the headers first.
    if (r.cabeceras > 1)
        p.push_back(problema(QStringLiteral("No puede Generar el Período porque tiene más de un Proceso "
                                            "(Participaciones\nSocietarias/Fondo Común de Inversión ó Fundaciones y "
                                            "Asociaciones Civiles) para un mismo Período.")));
    if (r.fundaciones.filas == 0)
        p.push_back(problema(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos.")));
    siNegativo(p, r.fundaciones, QStringLiteral("FUNDACIONES"));
    return p;
}

ResultadoValidacion VerificoPartSoc(const ResumenPartSoc& r) { return primero(ProblemasPartSoc(r)); }

ResultadoValidacion VerificoFundaciones(const ResumenFundaciones& r) { return primero(ProblemasFundaciones(r)); }

ResultadoValidacion VerificoPartSoc(db::Database& base, double cuit, double periodo) {
    return VerificoPartSoc(ResumoPartSoc(base, cuit, periodo));
}

ResultadoValidacion VerificoFundaciones(db::Database& base, double cuit, double periodo) {
    return VerificoFundaciones(ResumoFundaciones(base, cuit, periodo));
}

}  // namespace generation
