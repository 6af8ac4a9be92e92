#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "shell/AppContext.h"

struct Ubicaciones;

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

// A command on the host's list of informants rather than on one informant's declarations: no CUIT
// comes before its name. It runs without the start-up, from the executables' folder and the
// arguments after its name.
struct ComandoSinCuit {
    QString nombre;
    int (*ejecuto)(const Ubicaciones& ubicaciones, const QStringList& argumentos);
};

// The command of that name, or nullptr.
const ComandoSinCuit* BuscoComandoSinCuit(const QString& nombre);
// Their part of --help.
QString AyudaSinCuit();

}  // namespace cli
