#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "shell/AppContext.h"

namespace cli {

// Exit statuses of rg7316-cli, the same in every command. NoVerificado is verificar's own: the
// check could not be done (so Rechazado keeps meaning "the declaration has findings").
enum Salida { Hecho = 0, Rechazado = 1, UsoIncorrecto = 2, NoVerificado = 3 };

// One command: runs with the started context (databases open) and the arguments after its name.
// Refusals are reported through the message seam (standard error) and answer Rechazado; wrong
// usage throws ErrorUso.
struct Comando {
    QString nombre;
    QString uso;  // one line for --help
    int (*ejecuto)(AppContext& ctx, const QStringList& argumentos);
    // The answer when the command cannot run at all: the start-up refused, a database error.
    int sinEjecutar = Rechazado;
};

// Every command, in the order --help lists them.
const std::vector<Comando>& Comandos();

}  // namespace cli
