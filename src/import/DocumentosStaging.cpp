/*
 * Keeps one hash key per staged line, built from its document columns, so that puedenRepetirse can
 * decide by sorting whether the duplicate query is needed. The constructor maps the document names
 * to staging positions once. agrego mixes each line's numbers into a key. At the first value that
 * is not a number it gives up on keys for the rest of the file.
 */
#include "import/DocumentosStaging.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "import/ValoresStaging.h"

namespace {

// splitmix64's finaliser: every bit of the input reaches every bit of the output.
std::uint64_t mezclo(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t bits(double numero) {
    numero += 0.0;  // -0 and 0 are one value to the table, so one key here
    std::uint64_t b = 0;
    std::memcpy(&b, &numero, sizeof(b));
    return b;
}

}  // namespace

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
    // The columns are folded in order, so the same numbers in swapped columns give a different
    // key.
    std::uint64_t clave = 0;
    for (const int posicion : posiciones_) {
        const double* numero = valores.numeroEn(posicion);
        if (!numero || std::isnan(*numero)) {
            // From here on every line counts as possibly repeated, and the keys kept so far are
            // dropped to free their memory.
            dudoso_ = true;
            claves_ = {};
            return;
        }
        clave = mezclo(clave ^ bits(*numero));
    }
    claves_.push_back(clave);
}

bool DocumentosStaging::puedenRepetirse() {
    std::vector<std::uint64_t> claves;
    // The swap empties claves_ whichever answer follows.
    claves.swap(claves_);
    if (dudoso_) return true;
    std::sort(claves.begin(), claves.end());
    // Once sorted, equal keys sit side by side: 7, 3, 7 sorts to 3, 7, 7 and the pair is found.
    return std::adjacent_find(claves.begin(), claves.end()) != claves.end();
}
