#include "generation/VerificacionReporte.h"

#include "db/CachePaginas.h"
#include "db/Database.h"
#include "db/Provincias.h"
#include "generation/Preparacion.h"
#include "reports/Consultas.h"
#include "shell/Seams.h"

namespace generation {

std::vector<Hallazgo> RevisoDeclaracionAbierta(AppContext& ctx) {
    DeclaracionARevisar d;
    d.cuit = ctx.InformanteCuit;
    d.periodo = ctx.PeriodoActivo.toDouble();
    d.tipo = ctx.TipoInformeActivo == QLatin1String("3") ? 3 : 1;
    d.marcaSociedad = ctx.MarcaSociedadActiva;
    d.separadorDecimal = ctx.SeparadorDecimal;
    d.hoy = shell::Seams::reloj().hoy();
    // The check reads every row and groups the documents: the generation's cache keeps that off the disk.
    const db::CachePaginas cache(ctx.BaseDeclaraciones, kCacheGeneracionKb);
    return RevisoDeclaracion(ctx.BaseDeclaraciones, Provincias::cargar(ctx.BaseReferencia), d);
}

void PreparoVerificacion(AppContext& ctx, const std::vector<Hallazgo>& hallazgos) {
    db::Database reportes = reports::CreoBaseReportes(ctx.AppFolder);
    reportes.execute(QStringLiteral("CREATE TABLE tblVerificacion (Tabla TEXT(20), Fila TEXT(30), Nombre TEXT(200), "
                                    "Detalle TEXT(255))"));
    reportes.execute(QStringLiteral("CREATE TABLE tblVerificacionTablas (Tabla TEXT(20), Cantidad FLOAT)"));
    db::Transaction tx(reportes);
    db::Statement fila = reportes.prepare(
        QStringLiteral("INSERT INTO tblVerificacion (Tabla, Fila, Nombre, Detalle) VALUES (?1, ?2, ?3, ?4)"));
    QStringList tablas;
    QList<qint64> cantidades;
    for (const Hallazgo& h : hallazgos) {
        fila.reset();
        fila.bindText(1, h.tabla).bindText(2, h.fila).bindText(3, h.nombre).bindText(4, h.detalle);
        fila.run();
        if (tablas.isEmpty() || tablas.last() != h.tabla) {
            tablas << h.tabla;
            cantidades << 0;
        }
        ++cantidades.last();
    }
    db::Statement tabla =
        reportes.prepare(QStringLiteral("INSERT INTO tblVerificacionTablas (Tabla, Cantidad) VALUES (?1, ?2)"));
    for (int i = 0; i < tablas.size(); ++i) {
        tabla.reset();
        tabla.bindText(1, tablas[i]).bindDouble(2, static_cast<double>(cantidades[i]));
        tabla.run();
    }
    tx.commit();
}

}  // namespace generation
