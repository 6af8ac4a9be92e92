#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "shell/AppContext.h"
#include "shell/Ubicaciones.h"

// Turns the launcher's command-line text into the 11 CUIT digits; a single blank when the
// result is not numeric.
QString ObtengoCuit(const QString& lineaComando);

// Creates the program's working folder (the system folder of presentations) when missing;
// its canonical path ending in "/", or nothing when it cannot be created or written.
std::optional<QString> PreparoCarpetaTrabajo(const QString& carpeta);

// Formats 11 digits as "##-########-#".
QString FormatoCuit(double cuit);

// Why the declaration database could not be claimed, for the start-up refusal.
QString CausaBloqueo(QLockFile::LockError error, const QString& carpetaDatos);

// The start-up steps that run before any window: identify the informant in the host's
// databases, fix the locale separators, refuse natural persons, claim the declaration database
// for this process, create or migrate it and rebuild its indexes. Every refusal is shown through
// the message seam; run() then answers false and the process must end.
class Arranque {
public:
    explicit Arranque(AppContext& ctx) : ctx_(ctx) {}

    // The program's files where `ubicaciones` says they live; an installation's per-user data
    // folder is created here.
    bool run(const Ubicaciones& ubicaciones, const QString& lineaComando);
    // The same for the program whose executables are in `carpetaEjecutable`, for this user.
    bool run(const QString& carpetaEjecutable, const QString& lineaComando);

    // Name of the lock file that marks the declaration database as taken by a running program.
    static QString archivoBloqueo(const QString& carpetaDatos);

private:
    // The host's database, opened on first use and kept for the informant's lookups.
    db::Database& vesk();
    bool LeoContribuyente(const QString& lineaComando);
    bool LeoDomicilio();
    void fijoSeparadores();
    bool tomoBaseDeclaraciones();
    bool preparoBaseDeclaraciones();
    bool preparoCarpetaDatos();
    bool fijoCarpetaTrabajo(const QString& carpeta);

    AppContext& ctx_;
    db::Database vesk_;
    std::unique_ptr<QLockFile> bloqueo_;
};
