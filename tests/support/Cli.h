#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class ProgramFolder;

// One run of rg7316-cli installed in a temporary program folder.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Installs rg7316-cli in the folder (once) and runs it with the informant's CUIT and these
// arguments, its per-user data under <root>/datos; fails the process after two minutes.
CliResult RunCli(const ProgramFolder& folder, const QStringList& arguments,
                 const QString& cuit = QStringLiteral("30-50001091-2"));

// The same under a shell's resource limit ("ulimit -f 64": a file-size limit in KB, "ulimit -d
// 400000": a data-size limit), with TMPDIR set to `temporales` when one is given (and Qt's
// runtime folder elsewhere).
CliResult RunCliLimitado(const ProgramFolder& folder, const QString& limite, const QStringList& arguments,
                         const QString& temporales = {});

// The same with the arguments (CUIT included) as raw bytes, which need not be UTF-8, as a shell
// passes a file name of another encoding.
CliResult RunCliBytes(const ProgramFolder& folder, const QList<QByteArray>& arguments);

// Runs the command and sends it SIGINT (Ctrl-C) as soon as it holds a file of `carpeta` open (a
// visible scratch file, or an unnamed one a file is written into before it takes its name);
// `detenido` tells whether it was still running then. Fails the process after two minutes. POSIX
// only (Cli_posix.cpp): it reads /proc and sends a signal.
CliResult InterrumpoCli(const ProgramFolder& folder, const QStringList& arguments, const QString& carpeta,
                        bool& detenido);

// rg7316-cli installed in the folder (copied there once); its path.
QString InstalledCli(const ProgramFolder& folder);

// The environment of a program run in the folder: its per-user data (the system folder of
// presentations) stays inside the temporary installation, under <root>/datos.
QProcessEnvironment FolderEnvironment(const ProgramFolder& folder);
QProcessEnvironment FolderEnvironment(const QString& root);

// Creates the folder's declaration database through the program, as a first run does, and stores
// the informant's 2024 declaration of that kind and net worth; false when the run failed.
bool CreoDeclaracionCli(const ProgramFolder& folder, const QString& tipo = QStringLiteral("1"), double patrimonio = 1000);
