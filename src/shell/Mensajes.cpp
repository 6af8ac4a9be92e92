/*
 * Wraps shell::Mensaje with the program's fixed box titles and icons, so that every screen words
 * warnings, errors and database failures the same way.
 */
#include "shell/Mensajes.h"

#include "shell/Seams.h"

void MensajeAdvertencia(const QString& texto) {
    shell::Mensaje(shell::Icono::Advertencia, QStringLiteral("ADVERTENCIA"), texto);
}

void MensajeError(const QString& texto) { shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), texto); }

void MensajeInformacion(const QString& texto, const QString& tipo) {
    shell::Mensaje(shell::Icono::Informacion,
                   tipo == QLatin1String("A") ? QStringLiteral("ATENCION") : QStringLiteral("INFORMACION"), texto);
}

QString TextoErrorBase(int numero, const QString& descripcion) {
    // For example, 5 and "sin espacio" give "Ocurrió el siguiente error 5 - sin espacio".
    return QStringLiteral("Ocurrió el siguiente error %1 - %2").arg(numero).arg(descripcion);
}

void MensajeErrorBase(int numero, const QString& descripcion) { MensajeError(TextoErrorBase(numero, descripcion)); }

void MensajeFallaListado(int numero, const QString& texto) {
    shell::Mensaje(shell::Icono::Error, QStringLiteral("ATENCION"), QString::number(numero) + QStringLiteral(" - ") + texto);
}
