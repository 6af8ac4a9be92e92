#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "db/Database.h"

namespace reports {
class Listado;
}

struct Ubicaciones;

// The values every screen reads: who the informant is, where the program's files live, the open
// databases and the open declaration. One instance for the whole run, passed by reference.
struct AppContext {
    // The program's own data: RG7316.mdb, its lock, its list of scratch files, the listings'
    // database. The program folder of a portable copy; the per-user data folder of an installed
    // one. Ends in "/".
    QString AppFolder;
    // The delivered files (reference database, templates, help, translations, settings), read
    // only; empty means AppFolder. Ends in "/".
    QString CarpetaRecursos;
    // The host's databases; empty means the folder above AppFolder. Ends in "/".
    QString CarpetaHost;
    // An installed program: nothing is ever written where its delivered files are.
    bool Instalado = false;
    double InformanteCuit = 0;
    QString InformanteNombre;
    qint32 NroContribuyente = 0;
    QChar SeparadorDecimal = '.';
    QChar SeparadorMiles = ',';
    QString CarpetaWindows;  // private working folder, ends in "/"
    QString VersionSistema;
    QString Password;  // never logged or shown

    db::Database BaseDeclaraciones;
    db::Database BaseReferencia;
    // The report engine, made by the reports floor on first use (reports::MotorListado).
    std::shared_ptr<reports::Listado> Listado;

    QString PeriodoActivo;  // empty while no declaration is open
    QString SecuenciaActiva = QStringLiteral("00");
    QString TipoInformeActivo;
    QString MarcaSociedadActiva;
    QString PatrimonioNetoActivo;

    // Takes the folders of the program's files from where they were found to live.
    void fijoUbicaciones(const Ubicaciones& ubicaciones);

    bool hayDeclaracionAbierta() const { return !PeriodoActivo.isEmpty(); }
    QString carpetaRecursos() const { return CarpetaRecursos.isEmpty() ? AppFolder : CarpetaRecursos; }
    QString carpetaHost() const { return CarpetaHost.isEmpty() ? AppFolder + QStringLiteral("../") : CarpetaHost; }
    // A delivered file (a report template, the help) by its name.
    QString rutaRecurso(const QString& nombre) const { return carpetaRecursos() + nombre; }
    QString rutaDeclaraciones() const { return AppFolder + QStringLiteral("RG7316.mdb"); }
    QString rutaReferencia() const { return rutaRecurso(QStringLiteral("QT820547.mdb")); }
    QString rutaHost() const { return carpetaHost() + QStringLiteral("vesk.mdb"); }
    QString rutaSistemaHost() const { return carpetaHost() + QStringLiteral("sistema.mdb"); }
    QString rutaAyuda() const { return rutaRecurso(QStringLiteral("rg7316version30.html")); }
    // The folder the output screen calls the program's: the program folder of a portable copy;
    // the home folder of an installed one, whose own folders are read-only or stage the
    // presentation (and a destination there is refused).
    QString carpetaPrograma() const;
    std::optional<QString> clave() const { return Password; }
};

// Opens a database of the application (or of the host) with the application password.
db::Database AbroBase(const AppContext& ctx, const QString& path);

// Opens the delivered reference database; an installation's copy only for reading.
db::Database AbroReferencia(const AppContext& ctx);
