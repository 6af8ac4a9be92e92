#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "shell/Ubicaciones.h"

// An installed program in a temporary folder, as a package lays it out:
//   <root>/inst/bin/                 the executables (rg7316-cli once asked for)
//   <root>/inst/share/rg7316/        the delivered files and rg7316.ini saying datos=usuario
//   <root>/home/                     a fresh home, its per-user data in .local/share/rg7316/
class Instalacion {
public:
    // `ajustes`: more lines for rg7316.ini after the marker.
    explicit Instalacion(const QByteArray& ajustes = {});
    ~Instalacion();
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    QString root() const { return dir_.path() + QLatin1Char('/'); }
    QString instalacion() const { return root() + QStringLiteral("inst/"); }
    QString bin() const { return instalacion() + QStringLiteral("bin/"); }
    QString recursos() const { return instalacion() + QStringLiteral("share/rg7316/"); }
    QString home() const { return root() + QStringLiteral("home/"); }
    QString usuario() const { return home() + QStringLiteral(".local/share/rg7316/"); }

    // Where the program finds its files, for this home.
    Ubicaciones ubicaciones() const { return UbicacionesDe(bin(), usuario()); }
    // Copies rg7316-cli into bin/ (a copy: a link would run from the build folder); its path.
    QString instaloCli() const;
    // Takes write permission from everything under inst/ (given back on destruction).
    void soloLectura();
    // A run's environment: home, data, settings, cache, runtime and temporary folders all inside
    // the fresh home.
    QProcessEnvironment entorno() const;
    // Writes the host's databases for the demo informant into the per-user data folder.
    void escriboHost() const;

private:
    QTemporaryDir dir_;
    bool soloLectura_ = false;
};

// Every entry under `carpeta` (not under `excepto`, a folder inside it) with its kind, size, mode
// and modification time, one a line in order: equal listings mean nothing there was written, made
// or removed (and a failed comparison shows the lines that differ).
std::string ListadoArbol(const QString& carpeta, const QString& excepto = {});
