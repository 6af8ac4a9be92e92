#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/DatosPlantilla.h"
#include "reports/SeccionFilas.h"

namespace reports {

// A row's cells built straight from its values: what rendering the section's body and reading
// its cells back gives (TextoDeFila), without either, which cost more than anything else in
// reading a row. Only for bodies whose text between the values reads the same whatever the
// values hold: whole tags and whole character references, plain names and comments as tags.
class PlanFila {
public:
    // `fijo` answers a name that is not a column of the table (a formula) as the template
    // renders it, escaped. nullopt when the body does not lend itself to a plan.
    static std::optional<PlanFila> compilo(const SeccionFilas& seccion, const TablaUsada& tabla,
                                           const std::function<std::string(const std::string&)>& fijo);

    // The row's cells joined by kSeparadorCeldas; `valores` per column of the table, as read.
    QString fila(const QVariantList& valores) const;

private:
    struct Parte {
        QString texto;   // fixed text, already as the document shows it
        int clave = -1;  // else the value under tabla.claves[clave]
    };

    std::vector<std::vector<Parte>> celdas_;
    std::vector<Clave> claves_;
};

}  // namespace reports
