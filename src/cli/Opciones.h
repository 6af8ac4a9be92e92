#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

// Wrong usage: the command line does not say what to do. main() prints the text and exits 2.
struct ErrorUso {
    QString texto;
};

// "--name value" options, "--flag" switches and bare arguments of one command. Anything the
// command did not declare, and any option given twice, is wrong usage, so a mistyped or
// contradictory command line never passes silently.
class Opciones {
public:
    // conValor: options that take a value; interruptores: switches without one.
    Opciones(const QStringList& argumentos, const QSet<QString>& conValor, const QSet<QString>& interruptores = {});

    std::optional<QString> valor(const QString& nombre) const;
    QString obligatorio(const QString& nombre) const;  // throws ErrorUso when missing
    bool tiene(const QString& nombre) const;
    const QStringList& sueltos() const { return sueltos_; }
    // Throws ErrorUso when there is any bare argument.
    void sinSueltos() const;
    // The one bare argument; none is wrong usage with `falta`, more than one names the first extra.
    QString unSuelto(const QString& falta) const;

private:
    void anoto(const QString& nombre);

    QHash<QString, QString> valores_;
    QSet<QString> activos_;
    QSet<QString> vistas_;
    QStringList sueltos_;
};

}  // namespace cli
