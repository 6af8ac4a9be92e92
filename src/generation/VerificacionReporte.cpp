/*
 * Runs the declaration check over the open declaration and turns its findings into report data for
 * the listing. DeclaracionAbierta takes the cuit, period, kind, mark and separator from the
 * context. RevisoDeclaracionAbierta feeds each finding to a callback, which either collects them
 * all, stops at the first by throwing, or hands them to ListadoVerificacion. ListadoVerificacion
 * keeps one transaction open from its construction until termino, writing each finding as it
 * arrives and the per-table counts at the end.
 */
#include "generation/VerificacionReporte.h"

#include "db/CachePaginas.h"
#include "generation/Preparacion.h"
#include "reports/Consultas.h"
#include "shell/Avance.h"
#include "shell/Seams.h"

namespace generation {

DeclaracionARevisar DeclaracionAbierta(const AppContext& ctx) {
    DeclaracionARevisar d;
    d.cuit = ctx.InformanteCuit;
    d.periodo = ctx.PeriodoActivo.toDouble();
    // Any kind other than "3" is checked as kind 1.
    d.tipo = ctx.TipoInformeActivo == QLatin1String("3") ? 3 : 1;
    d.marcaSociedad = ctx.MarcaSociedadActiva;
    d.separadorDecimal = ctx.SeparadorDecimal;
    d.hoy = shell::Seams::reloj().hoy();
    return d;
}

namespace {

db::Database baseListado(AppContext& ctx) {
    db::Database reportes = reports::CreoBaseReportes(ctx.AppFolder);
    reportes.execute(QStringLiteral("CREATE TABLE tblVerificacion (Tabla TEXT(20), Fila TEXT(30), Nombre TEXT(200), "
                                    "Detalle TEXT(255))"));
    reportes.execute(QStringLiteral("CREATE TABLE tblVerificacionTablas (Tabla TEXT(20), Cantidad FLOAT)"));
    return reportes;
}

}  // namespace

void RevisoDeclaracionAbierta(AppContext& ctx, const AlHallar& alHallar) {
    const shell::Progreso progreso(QStringLiteral("Verificar declaración"),
                                   QStringLiteral("Se canceló la verificación de la declaración."));
    // The check reads every row and groups the documents: the generation's cache keeps that off the disk.
    const db::CachePaginas cache(ctx.BaseDeclaraciones, kCacheGeneracionKb);
    RevisoDeclaracion(ctx.BaseDeclaraciones, ReferenciasRevision::cargar(ctx.BaseReferencia), DeclaracionAbierta(ctx), alHallar);
}

std::vector<Hallazgo> RevisoDeclaracionAbierta(AppContext& ctx) {
    std::vector<Hallazgo> todos;
    RevisoDeclaracionAbierta(ctx, [&todos](const Hallazgo& h) { todos.push_back(h); });
    return todos;
}

namespace {

// Ends the check at its first finding.
struct Primero {
    Hallazgo hallazgo;
};

}  // namespace

ResultadoValidacion RechazoDeRevision(AppContext& ctx) {
    try {
        // The callback throws a local type on the first finding, so the check stops at once. Only
        // Primero is caught here, so database errors and other exceptions still propagate to the
        // caller.
        RevisoDeclaracionAbierta(ctx, [](const Hallazgo& h) { throw Primero{h}; });
    } catch (const Primero& p) {
        return RechazoDeHallazgo(p.hallazgo);
    }
    // No finding reached the callback.
    return std::nullopt;
}

ListadoVerificacion::ListadoVerificacion(AppContext& ctx)
    : reportes_(baseListado(ctx)),
      tx_(reportes_),
      fila_(reportes_.prepare(
          QStringLiteral("INSERT INTO tblVerificacion (Tabla, Fila, Nombre, Detalle) VALUES (?1, ?2, ?3, ?4)"))) {}

void ListadoVerificacion::agrego(const Hallazgo& h) {
    fila_.reset();
    fila_.bindText(1, h.tabla).bindText(2, h.fila).bindText(3, h.nombre).bindText(4, h.detalle);
    fila_.run();
    // Counts are grouped by runs of the same table. A table that comes back after another one
    // starts a new entry, so each table gets a single count only when its findings arrive
    // together.
    if (tablas_.isEmpty() || tablas_.last() != h.tabla) {
        tablas_ << h.tabla;
        cantidades_ << 0;
    }
    ++cantidades_.last();
}

void ListadoVerificacion::termino() {
    db::Statement tabla =
        reportes_.prepare(QStringLiteral("INSERT INTO tblVerificacionTablas (Tabla, Cantidad) VALUES (?1, ?2)"));
    for (int i = 0; i < tablas_.size(); ++i) {
        tabla.reset();
        tabla.bindText(1, tablas_[i]).bindDouble(2, static_cast<double>(cantidades_[i]));
        tabla.run();
    }
    // The findings and the counts are committed only here, in one step.
    tx_.commit();
}

void PreparoVerificacion(AppContext& ctx, const std::vector<Hallazgo>& hallazgos) {
    ListadoVerificacion listado(ctx);
    for (const Hallazgo& h : hallazgos) listado.agrego(h);
    listado.termino();
}

}  // namespace generation
