#pragma once

#include <vector>

#include "db/Database.h"
#include "generation/RevisionDeclaracion.h"
#include "shell/AppContext.h"
#include "shell/Rechazo.h"

namespace generation {

// What the check needs of the open declaration, today's date from the clock seam.
DeclaracionARevisar DeclaracionAbierta(const AppContext& ctx);

// The check on the open declaration, each finding to `alHallar` as it is found.
void RevisoDeclaracionAbierta(AppContext& ctx, const AlHallar& alHallar);
// The findings gathered, in the order found.
std::vector<Hallazgo> RevisoDeclaracionAbierta(AppContext& ctx);

// Why the open declaration cannot be generated: the check's first finding (the generation's
// own checks come first, with their message), or nothing when the check finds none. Generation
// refuses exactly what the check lists.
ResultadoValidacion RechazoDeRevision(AppContext& ctx);

// The check's listing data (report code "11"), written as the findings come: a fresh report
// database whose tblVerificacion holds the findings in their order and tblVerificacionTablas the
// count of each table, in one transaction committed by `termino`. Throws db::DbError.
class ListadoVerificacion {
public:
    explicit ListadoVerificacion(AppContext& ctx);
    void agrego(const Hallazgo& h);
    void termino();

private:
    db::Database reportes_;
    db::Transaction tx_;
    db::Statement fila_;
    QStringList tablas_;
    QList<qint64> cantidades_;
};

// The listing's data for findings already gathered.
void PreparoVerificacion(AppContext& ctx, const std::vector<Hallazgo>& hallazgos);

}  // namespace generation
