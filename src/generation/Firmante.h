#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "shell/Rechazo.h"

namespace db {
class Database;
}

// The signer's data of the generation screens.
namespace generation {

struct ValoresFirmante {
    QString lugar;
    QString apellido;
    QString caracter;
    int dependencia = -1;  // the chosen entry of the list, -1 when none
};

// The checks of "Gener.", in order; the refusal names the control that takes the focus.
ResultadoValidacion VerificoFirmante(const ValoresFirmante& v);

// The signer data an earlier run stored in the declaration's header.
struct FirmaAnterior {
    QString lugar;
    QString apellido;
    QString caracter;
    std::optional<double> dependencia;
};

// The header of the open declaration (CUIT, period, sequence and kind); nothing when it has none.
std::optional<FirmaAnterior> LeoFirmaAnterior(db::Database& base, double cuit, double periodo,
                                               const QString& secuencia, const QString& tipo);

// The offices of TabDep as list entries "code - name", by code.
QStringList LeoDependencias(db::Database& referencia);
// The first entry whose first three characters read as this code; -1 when none.
int IndiceDependencia(const QStringList& entradas, double codigo);

}  // namespace generation
