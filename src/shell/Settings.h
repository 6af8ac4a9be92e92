#pragma once

#include <QString>

// Values a site may change without a rebuild, read from "rg7316.ini" in the program folder.
// Each has the default the program was delivered with.
class Settings {
public:
    explicit Settings(const QString& appFolder);

    QString databasePassword() const;
    QString helpDeskTelephone() const;
    QString helpDeskEmail() const;
    QString developerCredits() const;

private:
    QString value(const char* key, const QString& fallback) const;
    QString file_;
};
