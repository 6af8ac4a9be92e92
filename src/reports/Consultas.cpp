#include "reports/Consultas.h"

#include <QFile>
#include <QFileInfo>

#include "db/Schema.h"
#include "reports/ListadoPorCodigo.h"
#include "shell/AppContext.h"

namespace reports {

namespace {

const QStringList kPersona = {QStringLiteral("ApellidoyNombre"), QStringLiteral("CodigoDocumento"),
                              QStringLiteral("NumeroDocumento")};

QStringList columnas(const char* lista) { return QString::fromLatin1(lista).split(' '); }

QString listaSql(const QStringList& nombres) {
    QStringList quoted;
    for (const QString& n : nombres) quoted << db::Database::quoted(n);
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

const DefinicionConsulta& DefinicionDe(Consulta consulta) {
    static const DefinicionConsulta titulares{
        QStringLiteral("Titulares"), kPersona,
        columnas("Cuit PeriodoInformado ApellidoyNombre Calle Numero Piso CodPost Depto Sector Torre Manzana Provincia "
                 "Localidad CodigoDocumento NumeroDocumento Pais CantidadAcciones PorcentajeParticipacion ValorNominal "
                 "Valuacion SaldoAcreedores"),
        QStringLiteral("1")};
    static const DefinicionConsulta representantes{
        QStringLiteral("Directores"), kPersona,
        columnas("Cuit PeriodoInformado ApellidoyNombre Calle Numero Piso CodPost Depto Sector Torre Manzana Provincia "
                 "Localidad CodigoDocumento NumeroDocumento Pais CodigoCaracter FechaVtoMandato"),
        QStringLiteral("2")};
    static const DefinicionConsulta fondos{
        QStringLiteral("FonInvTitulares"), QStringList{QStringLiteral("NroFondo")} + kPersona,
        columnas("Cuit PeriodoInformado NroFondo CodigoDocumento NumeroDocumento Pais ApellidoyNombre Calle Numero Piso "
                 "Depto Sector Torre Manzana CodPost Provincia Localidad CuotaParte ValorNominal"),
        QStringLiteral("3")};
    static const DefinicionConsulta fundaciones{
        QStringLiteral("Fundaciones"), kPersona,
        columnas("Cuit PeriodoInformado CodigoDocumento NumeroDocumento Pais ApellidoyNombre DenominacionCargo "
                 "CaracterAutoridad FechaInicio TerminoMandato FechaCese PatrimonioNeto PNActividadExenta "
                 "TotalesAnuales TAActividadExenta"),
        QStringLiteral("10")};
    switch (consulta) {
    case Consulta::Titulares:
        return titulares;
    case Consulta::Representantes:
        return representantes;
    case Consulta::Fondos:
        return fondos;
    case Consulta::Fundaciones:
        break;
    }
    return fundaciones;
}

db::Database CreoBaseReportes(const QString& appFolder) {
    const QString ruta = RutaBaseReportes(appFolder);
    if (QFile::exists(ruta) && !QFile::remove(ruta))
        throw db::DbError(db::kFileInUse, QStringLiteral("No se puede borrar el archivo %1.").arg(QFileInfo(ruta).fileName()));
    db::Database reportes = db::Database::create(ruta, std::nullopt);
    // A scratch file rebuilt for every listing: no journal needed.
    reportes.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
    reportes.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    return reportes;
}

void CreoGlobales(db::Database& base) {
    db::TableDef globales = db::tableDef(QStringLiteral("Globales"));
    for (db::ColumnDef& c : globales.columns) c.rejectsEmptyText = false;
    db::creoTabla(base, globales);
}

qint64 CopioConsulta(db::Database& declaraciones, db::Database& reportes, Consulta consulta, double cuit,
                     double periodo) {
    const DefinicionConsulta& d = DefinicionDe(consulta);
    db::Statement lectura = declaraciones.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE CUIT = ?1 AND PeriodoInformado = ?2 ORDER BY %3")
            .arg(listaSql(d.columnas), db::Database::quoted(d.tabla), listaSql(d.orden)));
    lectura.bind(1, cuit).bind(2, periodo);
    QStringList marcas;
    for (int i = 1; i <= d.columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    db::Transaction transaccion(reportes);
    db::Statement escritura = reportes.prepare(QStringLiteral("INSERT INTO Globales (%1) VALUES (%2)")
                                                   .arg(listaSql(d.columnas), marcas.join(QStringLiteral(", "))));
    qint64 filas = 0;
    const int n = static_cast<int>(d.columnas.size());
    while (lectura.next()) {
        for (int i = 0; i < n; ++i) escritura.bind(i + 1, lectura.value(i));
        escritura.run();
        escritura.reset();
        ++filas;
    }
    transaccion.commit();
    return filas;
}

QString PreparoConsulta(AppContext& ctx, Consulta consulta) {
    db::Database reportes = CreoBaseReportes(ctx.AppFolder);
    CreoGlobales(reportes);
    CopioConsulta(ctx.BaseDeclaraciones, reportes, consulta, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble());
    reportes.close();
    return DefinicionDe(consulta).codigo;
}

}  // namespace reports
