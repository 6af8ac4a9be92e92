#include "import/DocumentosStaging.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "import/ValoresStaging.h"

DocumentosStaging::DocumentosStaging(const QStringList& columnas, const QStringList& documento) {
    if (documento.size() > kMaximoColumnas) throw std::logic_error("a document of more than three columns");
    for (const QString& nombre : documento) {
        const auto it = std::find_if(columnas.cbegin(), columnas.cend(), [&](const QString& columna) {
            return columna.compare(nombre, Qt::CaseInsensitive) == 0;
        });
        if (it == columnas.cend()) throw std::logic_error("a document column that is not staged");
        posiciones_.push_back(static_cast<int>(it - columnas.cbegin()));
    }
}

void DocumentosStaging::agrego(const ValoresStaging& valores) {
    if (dudoso_) return;
    Clave clave{};
    for (std::size_t i = 0; i < posiciones_.size(); ++i) {
        const double* numero = valores.numeroEn(posiciones_[i]);
        if (!numero || std::isnan(*numero)) {
            dudoso_ = true;
            claves_ = {};
            return;
        }
        clave[i] = *numero;
    }
    claves_.push_back(clave);
}

bool DocumentosStaging::puedenRepetirse() {
    std::vector<Clave> claves;
    claves.swap(claves_);
    if (dudoso_) return true;
    std::sort(claves.begin(), claves.end());
    return std::adjacent_find(claves.begin(), claves.end()) != claves.end();
}
