#pragma once

#include <QString>

// Why writing or copying a file of the output step failed, and what the user is told.
namespace generation {

enum class TipoFallaSalida { NombreInvalido, DiscoLleno, SinPermiso, NoPreparado, Otra };

struct FallaSalida {
    TipoFallaSalida tipo = TipoFallaSalida::Otra;
    int numero = 0;
    QString descripcion;
};

// The kind of an operating-system error number, with its description.
FallaSalida FallaDeSistema(int numeroError);
// The error left by the call that just failed; `alternativa` describes it when the system left none.
FallaSalida UltimaFalla(const QString& alternativa);

// The message of the output screen for a failure of this kind.
QString MensajeFallaSalida(const FallaSalida& falla);

}  // namespace generation
