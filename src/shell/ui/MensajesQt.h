/*
 * Qt message boxes implementing the shell's message service; mostrar answers which button was
 * pressed.
 */
#pragma once

#include "shell/Seams.h"

// The real message boxes.
class MensajesQt : public shell::ServicioMensajes {
public:
    shell::Respuesta mostrar(shell::Icono icono, const QString& titulo, const QString& texto,
                             shell::Botones botones) override;
};
