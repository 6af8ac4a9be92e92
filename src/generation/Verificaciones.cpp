#include "generation/Verificaciones.h"

#include <QStringList>

#include "db/Database.h"
#include "db/Schema.h"

namespace generation {

namespace {

const QString kTitulo = QStringLiteral("ERROR");

Rechazo rechazo(const QString& mensaje) { return Rechazo{mensaje, kTitulo, QString(), shell::Icono::Error}; }

QString tituloDeProceso(const QString& proceso) {
    if (proceso == QLatin1String("TITULARES")) return QStringLiteral("PARTICIPACIONES SOCIETARIAS CARGA DE TITULARES ");
    if (proceso == QLatin1String("DATOSGLOBAL"))
        return QStringLiteral("PARTICIPACIONES SOCIETARIAS CARGA DE DATOS GLOBALES ");
    if (proceso == QLatin1String("FONINVTITULARES"))
        return QStringLiteral("FONDO COMUN DE INVERSION CARGA DE TITULARES DE CUOTAS PARTES ");
    if (proceso == QLatin1String("FUNDACIONES")) return QStringLiteral("FUNDACIONES CARGA DE DATOS GENERALES ");
    return QString();
}

qint64 cuento(db::Database& base, const QString& sql, double cuit, double periodo) {
    return base.scalar(sql, {cuit, periodo}).toLongLong();
}

qint64 cuentoFilas(db::Database& base, const QString& tabla, double cuit, double periodo) {
    return cuento(base,
                  QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2")
                      .arg(db::Database::quoted(tabla)),
                  cuit, periodo);
}

bool hayFilas(db::Database& base, const QString& tabla, double cuit, double periodo) {
    return cuento(base,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2)")
                      .arg(db::Database::quoted(tabla)),
                  cuit, periodo) != 0;
}

ResultadoValidacion negativo(db::Database& base, const QString& proceso, double cuit, double periodo) {
    const std::optional<QString> mensaje = VeoNegativo(base, proceso, cuit, periodo);
    if (mensaje) return rechazo(*mensaje);
    return std::nullopt;
}

// Funds: each unit holder's fund must exist and no fund may be without unit holders.
ResultadoValidacion verificoFondos(db::Database& base, double cuit, double periodo) {
    const QString faltanComprobantes = QStringLiteral(
        "No puede GENERAR la presentación, porque aún no ha cargado\nComprobantes de algún Fondo Común de Inversión.");
    const qint64 fondos = cuentoFilas(base, QStringLiteral("Fondo"), cuit, periodo);
    const qint64 conTitulares = cuento(
        base,
        QStringLiteral("SELECT count(DISTINCT NroFondo) FROM FonInvTitulares WHERE CUIT = ?1 AND PeriodoInformado = ?2"),
        cuit, periodo);
    if (conTitulares == 0) {
        if (fondos == 0) return std::nullopt;
        return rechazo(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado Comprobantes del/los "
                                      "Fondo/s Común de Inversión."));
    }
    if (fondos > conTitulares) return rechazo(faltanComprobantes);
    const qint64 sinFondo = cuento(base,
                                   QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT NroFondo FROM FonInvTitulares "
                                                  "WHERE CUIT = ?1 AND PeriodoInformado = ?2) t WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM Fondo f WHERE f.CUIT = ?1 AND f.PeriodoInformado = ?2 "
                                                  "AND f.Numero = t.NroFondo)"),
                                   cuit, periodo);
    if (sinFondo > 0) return rechazo(faltanComprobantes);
    return negativo(base, QStringLiteral("FONINVTITULARES"), cuit, periodo);
}

}  // namespace

std::optional<QString> VeoNegativo(db::Database& base, const QString& proceso, double cuit, double periodo) {
    const db::TableDef& tabla = db::tableDef(proceso);
    QStringList condiciones;
    for (const db::ColumnDef& c : tabla.columns) {
        const QString nombre = c.name.toUpper();
        if (c.type == db::ColumnType::Text || nombre == QLatin1String("PATRIMONIONETO") ||
            nombre == QLatin1String("PNACTIVIDADEXENTA"))
            continue;
        // Text, null and empty values never compare below zero here.
        condiciones << QStringLiteral("%1 < 0").arg(db::Database::quoted(c.name));
    }
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND (%2))")
                            .arg(db::Database::quoted(tabla.name), condiciones.join(QStringLiteral(" OR ")));
    if (cuento(base, sql, cuit, periodo) == 0) return std::nullopt;
    return QStringList{QStringLiteral("          NO SE PUEDE GENERAR LA PRESENTACION        !!!"),
                       QStringLiteral("EXISTEN CAMPOS MENORES A 0(CERO) EN EL PROCESO: "), tituloDeProceso(proceso)}
        .join('\n');
}

ResultadoValidacion VerificoPartSoc(db::Database& base, double cuit, double periodo) {
    if (!hayFilas(base, QStringLiteral("Titulares"), cuit, periodo) &&
        !hayFilas(base, QStringLiteral("Directores"), cuit, periodo) &&
        !hayFilas(base, QStringLiteral("DatosGlobal"), cuit, periodo))
        return rechazo(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos sobre "
                                      "Participaciones Societarias."));
    if (cuentoFilas(base, QStringLiteral("Cabecera"), cuit, periodo) > 1)
        return rechazo(QStringLiteral("No puede GENERAR la presentación, porque tiene más de un Proceso (Fundaciones\ny "
                                      "Asociaciones Civiles ó Participaciones Societarias/Fondo Común de inversión) "
                                      "para un mismo período."));
    for (const QString& proceso : {QStringLiteral("TITULARES"), QStringLiteral("DATOSGLOBAL"), QStringLiteral("DIRECTORES")})
        if (ResultadoValidacion r = negativo(base, proceso, cuit, periodo)) return r;
    return verificoFondos(base, cuit, periodo);
}

ResultadoValidacion VerificoFundaciones(db::Database& base, double cuit, double periodo) {
    if (cuentoFilas(base, QStringLiteral("Cabecera"), cuit, periodo) > 1)
        return rechazo(QStringLiteral("No puede Generar el Período porque tiene más de un Proceso (Participaciones\n"
                                      "Societarias/Fondo Común de Inversión ó Fundaciones y Asociaciones Civiles) para "
                                      "un mismo Período."));
    if (!hayFilas(base, QStringLiteral("Fundaciones"), cuit, periodo))
        return rechazo(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos."));
    return negativo(base, QStringLiteral("FUNDACIONES"), cuit, periodo);
}

}  // namespace generation
