#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "db/Database.h"

namespace reports {
class Listado;
}

// The values every screen reads: who the informant is, where the program lives, the open
// databases and the open declaration. One instance for the whole run, passed by reference.
struct AppContext {
    QString AppFolder;  // ends in "/"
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

    bool hayDeclaracionAbierta() const { return !PeriodoActivo.isEmpty(); }
    QString rutaDeclaraciones() const { return AppFolder + QStringLiteral("RG7316.mdb"); }
    QString rutaReferencia() const { return AppFolder + QStringLiteral("QT820547.mdb"); }
    QString rutaHost() const { return AppFolder + QStringLiteral("../vesk.mdb"); }
    QString rutaSistemaHost() const { return AppFolder + QStringLiteral("../sistema.mdb"); }
    QString rutaAyuda() const { return AppFolder + QStringLiteral("rg7316version30.html"); }
    std::optional<QString> clave() const { return Password; }
};

// Opens a database of the application (or of the host) with the application password.
db::Database AbroBase(const AppContext& ctx, const QString& path);
