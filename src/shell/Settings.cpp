/*
 * Reads each setting from the INI file among the delivered files on every call, falling back to a
 * built-in value when the key is absent.
 */
#include "shell/Settings.h"

#include <QSettings>

#include "shell/Ubicaciones.h"

// ArchivoConfiguracion() is appended straight to the folder, with no separator added.
Settings::Settings(const QString& carpetaRecursos) : file_(carpetaRecursos + ArchivoConfiguracion()) {}

QString Settings::value(const char* key, const QString& fallback) const {
    // A fresh QSettings for each read, so an edit to the file shows at the next call. A missing
    // file gives the fallback.
    QSettings ini(file_, QSettings::IniFormat);
    return ini.value(QLatin1String(key), fallback).toString();
}

// The password that opens the declaration database and every backup made from it.
QString Settings::databasePassword() const { return value("database/password", QStringLiteral("hoWelSutraMo")); }

QString Settings::helpDeskTelephone() const {
    return value("helpdesk/telephone", QStringLiteral("0800-999-7316 / (011) 4347-7316"));
}

QString Settings::helpDeskEmail() const { return value("helpdesk/email", QStringLiteral("mesadeayuda@vesk.gob.ar")); }

QString Settings::developerCredits() const {
    return value("about/credits", QStringLiteral("Equipo de desarrollo de aplicativos V.E.S.K."));
}
