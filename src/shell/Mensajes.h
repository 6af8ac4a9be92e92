#pragma once

#include <QString>

// The program's standard message boxes (through the message seam).
void MensajeAdvertencia(const QString& texto);
void MensajeError(const QString& texto);
// Title "ATENCION" when tipo is "A", else "INFORMACION".
void MensajeInformacion(const QString& texto, const QString& tipo = QString());
