#include "cli/Opciones.h"

namespace cli {

Opciones::Opciones(const QStringList& argumentos, const QSet<QString>& conValor, const QSet<QString>& interruptores) {
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            sueltos_ << a;
        } else if (conValor.contains(a)) {
            if (i + 1 >= argumentos.size()) throw ErrorUso{QStringLiteral("Falta el valor de %1.").arg(a)};
            valores_.insert(a, argumentos.at(++i));
        } else if (interruptores.contains(a)) {
            activos_.insert(a);
        } else {
            throw ErrorUso{QStringLiteral("Opción desconocida: %1").arg(a)};
        }
    }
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

}  // namespace cli
