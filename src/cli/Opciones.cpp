/*
 * Parses one command's arguments in a single pass in the constructor, sorting them into values,
 * switches and bare arguments. It throws ErrorUso at the first unknown or repeated option, and the
 * accessors afterwards only read the stored sets. A missing required value, a missing bare
 * argument or an extra one is also ErrorUso.
 */
#include "cli/Opciones.h"

namespace cli {

namespace {

// "-x" and "--x" are options (a file of such a name is given as "./-x"); a lone "-" is an
// ordinary argument.
bool pareceOpcion(const QString& a) { return a.size() > 1 && a.startsWith(QLatin1Char('-')); }

QString inesperado(const QString& argumento) { return QStringLiteral("Argumento inesperado: %1").arg(argumento); }

}  // namespace

Opciones::Opciones(const QStringList& argumentos, const QSet<QString>& conValor, const QSet<QString>& interruptores) {
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        // Anything not shaped like an option is a bare argument, wherever it stands, including
        // after a switch.
        if (!pareceOpcion(a)) {
            sueltos_ << a;
        } else if (conValor.contains(a)) {
            // The next argument is taken as the value whatever it looks like, so "--periodo
            // --tipo" gives --periodo the value "--tipo".
            if (i + 1 >= argumentos.size()) throw ErrorUso{QStringLiteral("Falta el valor de %1.").arg(a)};
            anoto(a);
            // The pre-increment consumes the value, so the loop does not read it again as an
            // argument.
            valores_.insert(a, argumentos.at(++i));
        } else if (interruptores.contains(a)) {
            anoto(a);
            activos_.insert(a);
        } else {
            throw ErrorUso{QStringLiteral("Opción desconocida: %1").arg(a)};
        }
    }
}

void Opciones::anoto(const QString& nombre) {
    // vistas_ holds options and switches alike, so giving either one twice is refused.
    if (vistas_.contains(nombre)) throw ErrorUso{QStringLiteral("La opción %1 está repetida.").arg(nombre)};
    vistas_.insert(nombre);
}

std::optional<QString> Opciones::valor(const QString& nombre) const {
    const auto it = valores_.constFind(nombre);
    if (it == valores_.constEnd()) return std::nullopt;
    return *it;
}

QString Opciones::obligatorio(const QString& nombre) const {
    const std::optional<QString> v = valor(nombre);
    if (!v) throw ErrorUso{QStringLiteral("Falta la opción %1.").arg(nombre)};
    return *v;
}

bool Opciones::tiene(const QString& nombre) const { return activos_.contains(nombre); }

void Opciones::sinSueltos() const {
    // Names the first bare argument found, for example "Argumento inesperado: x".
    if (!sueltos_.isEmpty()) throw ErrorUso{inesperado(sueltos_.first())};
}

QString Opciones::unSuelto(const QString& falta) const {
    if (sueltos_.isEmpty()) throw ErrorUso{falta};
    // For "a b c" the message names b, the first extra argument.
    if (sueltos_.size() > 1) throw ErrorUso{inesperado(sueltos_.at(1))};
    return sueltos_.first();
}

}  // namespace cli
