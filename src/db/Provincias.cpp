#include "db/Provincias.h"

#include "db/Database.h"

Provincias Provincias::cargar(db::Database& referencia) {
    QHash<double, QString> letras;
    db::Statement st = referencia.prepare(QStringLiteral("SELECT Codigo, Letra FROM TblProv"));
    while (st.next()) {
        const double codigo = st.value(0).toDouble();
        // Like a lookup, the first row of a repeated code is the one that counts.
        if (st.isNull(0) || letras.contains(codigo)) continue;
        letras.insert(codigo, st.value(1).toString());
    }
    return Provincias(std::move(letras));
}

std::optional<QString> Provincias::letra(double codigo) const {
    const auto found = letras_.constFind(codigo);
    if (found == letras_.constEnd()) return std::nullopt;
    return *found;
}
