#pragma once

#include <QFileDevice>
#include <QString>

// Why writing or copying a file of the output step failed, and what the user is told.
namespace generation {

enum class TipoFallaSalida { NombreInvalido, DiscoLleno, SinPermiso, NoPreparado, Otra };

struct FallaSalida {
    TipoFallaSalida tipo = TipoFallaSalida::Otra;
    int numero = 0;
    QString descripcion;
};

// The kind of an operating-system error number, with its cause in the user's words.
FallaSalida FallaDeSistema(int numeroError);
// The error left by the call on `archivo` that just failed; the device's error when the system
// left none.
FallaSalida UltimaFalla(const QFileDevice& archivo);

// The message of the output screen for a failure of this kind.
QString MensajeFallaSalida(const FallaSalida& falla);

}  // namespace generation
