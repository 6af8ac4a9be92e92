#pragma once

#include <QString>

// The program's standard message boxes (through the message seam).
void MensajeAdvertencia(const QString& texto);
void MensajeError(const QString& texto);
// Title "ATENCION" when tipo is "A", else "INFORMACION".
void MensajeInformacion(const QString& texto, const QString& tipo = QString());
// A database failure as the program words it: "Ocurrió el siguiente error N - texto".
QString TextoErrorBase(int numero, const QString& descripcion);
void MensajeErrorBase(int numero, const QString& descripcion);  // in an "ERROR" box
// A listing or printout that failed: "N - texto" in an "ATENCION" box.
void MensajeFallaListado(int numero, const QString& texto);
