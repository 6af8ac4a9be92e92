#pragma once

#include <QString>

// Program-wide captions and the version as the program writes it.
namespace Textos {

inline QString version() { return QStringLiteral("versión 3.0 release 1"); }
inline QString tituloAplicacion() { return QStringLiteral("VESK KOL R.G.7316 - ") + version(); }

// What the window program takes on its command line, for one started by hand with something else.
inline QString usoPrograma() {
    return QStringLiteral("rg7316 se abre con el CUIT del informante (rg7316 NN-NNNNNNNN-N), como lo hace el lanzador "
                          "rg7316-inicio, que lista los informantes. Los comandos sin ventana: rg7316-cli --help.");
}

// "0300001" for version 3.0.1: stored in the version marker.
inline QString versionMarcador() {
    return QStringLiteral("%1%2%3").arg(RG_VERSION_MAJOR, 2, 10, QChar('0')).arg(RG_VERSION_MINOR, 2, 10, QChar('0'))
        .arg(RG_VERSION_PATCH, 3, 10, QChar('0'));
}

// "03.00.001" for version 3.0.1.
inline QString versionSistema() {
    return QStringLiteral("%1.%2.%3").arg(RG_VERSION_MAJOR, 2, 10, QChar('0')).arg(RG_VERSION_MINOR, 2, 10, QChar('0'))
        .arg(RG_VERSION_PATCH, 3, 10, QChar('0'));
}

}  // namespace Textos
