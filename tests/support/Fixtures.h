#pragma once

#include <QStringList>
#include <QTemporaryDir>

// A temporary installation: <root>/vesk.mdb and sistema.mdb from the host tool, and
// <root>/program/ holding a copy of the built program folder's reference files.
class ProgramFolder {
public:
    // Demo informant of the tests, a legal person with a valid check digit.
    static constexpr const char* kCuit = "30-50001091-2";
    static constexpr const char* kCuitDigits = "30500010912";
    static constexpr const char* kNombre = "EMPRESA DE PRUEBA S.A.";

    // hostArgs: extra arguments for the host tool; by default the demo informant with an address.
    explicit ProgramFolder(const QStringList& hostArgs = defaultHost());

    static QStringList defaultHost();

    QString root() const { return dir_.path() + '/'; }
    QString appFolder() const { return root() + QStringLiteral("program/"); }
    QString declarations() const { return appFolder() + QStringLiteral("RG7316.mdb"); }
    // Runs the host tool again on the root with these arguments.
    void writeHost(const QStringList& hostArgs) const;

private:
    QTemporaryDir dir_;
};

QString password();
