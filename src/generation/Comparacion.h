#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "generation/LectorPresentacion.h"
#include "shell/AppContext.h"

// What differs between the open declaration and a presentation filed for it. Both sides become
// records of the writer's layouts in a scratch database, sorted there by table and key, and are
// matched in one sorted pass, so neither side is held in memory.
namespace generation {

enum class ClaseDiferencia { Quitado, Agregado, Cambio };

// One difference, as "comparar" prints it: the table, the row's document, its name and what
// differs ("QUITADO", "AGREGADO" or a field with the value filed and the value now). `par`
// numbers the pairs of rows compared: the fields changed in one row share it.
struct Diferencia {
    QString tabla;
    QString documento;
    QString nombre;
    QString diferencia;
    ClaseDiferencia clase = ClaseDiferencia::Cambio;
    qint64 par = 0;
};

// An amount or count of the header records, as filed and as it is now.
struct TotalComparado {
    QString descripcion;
    QString presentado;
    QString ahora;
};

// Which declaration kind is compared: the open one's (TipoInformeActivo), the file refused when
// it is of the other kind, or the kind the file is of.
enum class TipoComparado { DeLaDeclaracion, DelArchivo };

// Compares the open declaration with the presentation file and hands over every difference,
// table by table. Rows are matched by their layout's key, repeated keys in order; the header
// records count as one row each. Answers the header's amounts and counts, filed and now. Throws
// PresentacionRechazada when the file is not one of our presentations of that kind or the
// declaration cannot be generated.
std::vector<TotalComparado> ComparoConPresentacion(AppContext& ctx, const QString& ruta,
                                                   const std::function<void(const Diferencia&)>& cada,
                                                   TipoComparado tipoComparado = TipoComparado::DeLaDeclaracion);

}  // namespace generation
