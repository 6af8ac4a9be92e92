#pragma once

#include "db/Database.h"
#include "reports/DatosPlantilla.h"
#include "reports/OrigenFilas.h"
#include "reports/PlanFila.h"
#include "reports/SeccionFilas.h"

namespace reports {

// The rows of a template's repeated section read from its data file: the table's rows in stored
// order (their rowid is the key), each rendered through the section's body and read back as its
// cells. The body must hold plain values only (SeccionFilas::soloValores), so that every row
// gives the section's cells.
class FilasDatos : public OrigenFilas {
public:
    // `contexto` answers the names a row does not have (the formulas).
    FilasDatos(db::Database base, TablaUsada tabla, const SeccionFilas& seccion, mu::data contexto);
    ~FilasDatos() override;

    std::unique_ptr<LectorFilas> leo(qint64 desde) const override;

private:
    class Lector;

    mutable db::Database base_;
    TablaUsada tabla_;
    std::vector<bool> leida_;  // per column: some key reads it
    mutable mu::mustache fila_;
    mu::data contexto_;
    int celdas_;
    std::optional<PlanFila> plan_;  // the rows' cells without rendering them, when the body allows
};

}  // namespace reports
