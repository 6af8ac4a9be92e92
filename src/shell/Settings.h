#pragma once

#include <QString>

// Values a site may change without a rebuild, read from "rg7316.ini" among the delivered files
// (the program folder of a portable copy, share/rg7316 of an installation). Each has the
// default the program was delivered with.
class Settings {
public:
    explicit Settings(const QString& carpetaRecursos);

    QString databasePassword() const;
    QString helpDeskTelephone() const;
    QString helpDeskEmail() const;
    QString developerCredits() const;

private:
    QString value(const char* key, const QString& fallback) const;
    QString file_;
};
