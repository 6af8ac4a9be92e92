#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "shell/Rechazo.h"

// Edit rules of the layout grid and the checks before a layout is saved. Only "Desde" can be
// changed; "Hasta" follows from it and the field's fixed length.

constexpr int kDesdeMaximo = 32000;

// Columns of the layout grid, in order.
enum ColumnaDisenio { ColRubro, ColOrden, ColDescripcion, ColDesde, ColHasta, ColTipoDatos, ColLongitud, ColFormato,
                      ColumnasDisenio };

bool ColumnaEditable(int columna);
// Shown should an edit of another column begin all the same.
Rechazo RechazoColumnaFija();

// Before an edit of "Desde" begins: refused when the cell does not hold a number.
ResultadoValidacion AntesDeEditarDesde(const QString& actual);

// The answer to an edited "Desde".
struct EdicionDesde {
    enum class Accion { Nada, Revierte, Acepta };
    Accion accion = Accion::Nada;
    ResultadoValidacion rechazo;  // with Revierte
    qint64 desde = 0;             // the cell's new Desde (Acepta, Revierte)
    qint64 hasta = 0;             // and Hasta
};

// nuevo: the text typed; recordado: the value the cell held when the edit began; hasta and
// longitud: the row's unchanged Hasta and fixed length. Reverting takes Desde back from Hasta.
EdicionDesde EditoDesde(const QString& nuevo, qint64 recordado, qint64 hasta, qint64 longitud);

// One field's range as saved in the working copy; nullopt stands for an empty cell.
struct RangoCampo {
    std::optional<qint64> desde;
    std::optional<qint64> hasta;
};

// The first failed check of a layout in field order (empty or zero ends, then overlaps), as the
// message of an error box; nullopt when the layout can be saved.
std::optional<QString> VerificoDisenio(const QVector<RangoCampo>& rangos);
