/*
 * Turns an operating-system error number into one of five kinds of output failure. It keeps the
 * number and its cause text beside the kind, and picks the output screen's message from the kind
 * alone. UltimaFalla reads the last system error after a failed call on a file, so nothing that
 * can change that error may run in between.
 */
#include "generation/FallaSalida.h"

#include "db/MensajeFalla.h"
#include "platform/Archivos.h"
#include "platform/NumerosError.h"

namespace generation {

namespace {

// Groups error numbers by what the person can do about them; any number not listed, 0 included, is
// Otra.
TipoFallaSalida tipoDe(int numero) {
    switch (numero) {
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return TipoFallaSalida::NombreInvalido;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TipoFallaSalida::DiscoLleno;
    case EACCES:
    case EPERM:
    case EROFS:
        return TipoFallaSalida::SinPermiso;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EIO:
    case ENOTCONN:
    case EHOSTDOWN:
    case ESTALE:
        return TipoFallaSalida::NoPreparado;
    default:
        return TipoFallaSalida::Otra;
    }
}

}  // namespace

FallaSalida FallaDeSistema(int numeroError) {
    return {tipoDe(numeroError), numeroError, db::CausaSistema(numeroError)};
}

FallaSalida UltimaFalla(const QFileDevice& archivo) {
    const int numero = platform::LastSystemError();
    // With no system error the kind is Otra and the number 0, so the message becomes the device's
    // cause followed by " (0)".
    if (numero == 0) return {TipoFallaSalida::Otra, 0, db::CausaArchivo(archivo, 0)};
    return FallaDeSistema(numero);
}

QString MensajeFallaSalida(const FallaSalida& falla) {
    switch (falla.tipo) {
    case TipoFallaSalida::NombreInvalido:
        return QStringLiteral("No se reconoce el formato del soporte o no tiene formato.");
    case TipoFallaSalida::DiscoLleno:
        return QStringLiteral("No hay espacio suficiente en la unidad destino.\r\nDebe seleccionar otro tipo de soporte.");
    case TipoFallaSalida::SinPermiso:
        return QStringLiteral("Disquete protegido contra escritura.");
    case TipoFallaSalida::NoPreparado:
        return QStringLiteral("Disquete no insertado o defectuoso.");
    case TipoFallaSalida::Otra:
        break;
    }
    return db::ComoMensaje(falla.descripcion) + QStringLiteral(" (") + QString::number(falla.numero) + QLatin1Char(')');
}

}  // namespace generation
