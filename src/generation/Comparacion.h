#pragma once

#include <QString>
#include <functional>

#include "generation/LectorPresentacion.h"
#include "shell/AppContext.h"

// What differs between the open declaration and a presentation filed for it. Both sides become
// records of the writer's layouts in a scratch database, sorted there by table and key, and are
// matched in one sorted pass, so neither side is held in memory.
namespace generation {

// One difference, as "comparar" prints it: the table, the row's document, its name and what
// differs ("QUITADO", "AGREGADO" or a field with the value filed and the value now).
struct Diferencia {
    QString tabla;
    QString documento;
    QString nombre;
    QString diferencia;
};

// Compares the open declaration (the kind in TipoInformeActivo) with the presentation file and
// hands over every difference, table by table. Rows are matched by their layout's key, repeated
// keys in order; the header records count as one row each. Throws PresentacionRechazada when the
// file is not one of our presentations of that kind or the declaration cannot be generated.
void ComparoConPresentacion(AppContext& ctx, const QString& ruta, const std::function<void(const Diferencia&)>& cada);

}  // namespace generation
