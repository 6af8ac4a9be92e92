#pragma once

#include <QString>
#include <optional>

#include "shell/Seams.h"

// The first failed check of a screen's acceptance: what to say, under which box title, and
// which control (by its object name) takes the focus. Rule classes return it; screens show it.
struct Rechazo {
    QString mensaje;
    QString titulo;
    QString foco;  // empty: the focus stays where it is
    shell::Icono icono = shell::Icono::Error;

    bool operator==(const Rechazo& o) const { return mensaje == o.mensaje && titulo == o.titulo && foco == o.foco; }
};

using ResultadoValidacion = std::optional<Rechazo>;
