#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "shell/AppContext.h"

namespace cli {

// Exit statuses of rg7316-cli.
enum Salida { Hecho = 0, Rechazado = 1, UsoIncorrecto = 2 };

// One command: runs with the started context (databases open) and the arguments after its name.
// Refusals are reported through the message seam (standard error) and answer Rechazado; wrong
// usage throws ErrorUso.
struct Comando {
    QString nombre;
    QString uso;  // one line for --help
    int (*ejecuto)(AppContext& ctx, const QStringList& argumentos);
};

// Every command, in the order --help lists them.
const std::vector<Comando>& Comandos();

}  // namespace cli
