/*
 * Applies the grid's edit rules to "Desde" and checks a whole layout before it is saved, returning
 * Rechazo values or messages for the screen to show. EditoDesde decides among no change, revert
 * and accept, and always derives Hasta from Desde and the fixed length.
 */
#include "import/ReglasDisenio.h"

#include "db/Rutinas.h"

namespace {

Rechazo error(const QString& texto) { return Rechazo{texto, QStringLiteral("ERROR"), {}, shell::Icono::Error}; }

// An empty cell and 0 are treated alike.
bool vacioOCero(const std::optional<qint64>& valor) { return !valor || *valor == 0; }

const QString kDesdeVacio = QStringLiteral("La posición DESDE no puede estar vacía o en 0(cero).");
const QString kHastaVacio = QStringLiteral("La posición HASTA no puede estar vacía o en 0(cero).");

// Desde is checked before Hasta, so only the first empty end is reported.
std::optional<QString> extremosVacios(const RangoCampo& r) {
    if (vacioOCero(r.desde)) return kDesdeVacio;
    if (vacioOCero(r.hasta)) return kHastaVacio;
    return std::nullopt;
}

// Ends are inclusive: [1,5] and [5,8] share position 5 and overlap. Both ends must be set, which
// the callers check first.
bool seSuperponen(const RangoCampo& a, const RangoCampo& b) { return *a.desde <= *b.hasta && *b.desde <= *a.hasta; }

}  // namespace

bool ColumnaEditable(int columna) { return columna == ColDesde; }

Rechazo RechazoColumnaFija() { return error(QStringLiteral("Esta columna no puede ser modificada por el usuario.")); }

ResultadoValidacion AntesDeEditarDesde(const QString& actual) {
    if (EsNumerico(actual.trimmed())) return std::nullopt;
    return Rechazo{QStringLiteral("Este campo permite únicamente el ingreso de números."), QStringLiteral("ADVERTENCIA"),
                   {}, shell::Icono::Advertencia};
}

EdicionDesde EditoDesde(const QString& nuevo, qint64 recordado, qint64 hasta, qint64 longitud) {
    const auto revierte = [&](const QString& texto) {
        EdicionDesde r;
        r.accion = EdicionDesde::Accion::Revierte;
        r.rechazo = error(texto);
        r.hasta = hasta;
        // Reverting takes Desde back from Hasta: Hasta 20 and length 5 give Desde 16.
        r.desde = hasta - longitud + 1;
        return r;
    };
    // Digits only: a sign or a decimal point is refused like any other non-number.
    const QString texto = nuevo.trimmed();
    if (!EsNumerico(texto)) return revierte(QStringLiteral("La posición desde debe ser informada."));
    const double valor = leadingNumber(texto);
    // The limit is checked on the double before the cast, so a long string of digits cannot
    // overflow qint64.
    if (valor > kDesdeMaximo)
        return revierte(QStringLiteral("La posición desde ingresada excede el máximo permitido (32000)."));
    const auto desde = static_cast<qint64>(valor);
    // Retyping the value the cell held is no edit; this check comes before the zero check, so
    // typing 0 into a cell that held 0 is not refused.
    if (desde == recordado) return EdicionDesde{};
    if (desde == 0) return revierte(QStringLiteral("La posición desde no puede ser 0(cero)."));
    EdicionDesde r;
    r.accion = EdicionDesde::Accion::Acepta;
    r.desde = desde;
    // Accepted: Desde 10 with length 5 gives Hasta 14.
    r.hasta = desde + longitud - 1;
    return r;
}

std::optional<QString> VerificoDisenio(const QVector<RangoCampo>& rangos) {
    // An empty layout passes.
    if (rangos.isEmpty()) return std::nullopt;
    // The first range is checked on its own, because the loop checks the ends of range j only as a
    // partner of an earlier range.
    if (auto falla = extremosVacios(rangos.first())) return falla;
    // Each pair is compared once, and a range's ends are checked before any overlap test: for
    // [1,5], [6,10], [10,12] the failure comes at the pair sharing position 10.
    for (int i = 0; i < rangos.size(); ++i) {
        for (int j = i + 1; j < rangos.size(); ++j) {
            if (auto falla = extremosVacios(rangos.at(j))) return falla;
            if (seSuperponen(rangos.at(i), rangos.at(j)))
                return QStringLiteral("Tiene rangos superpuestos en el diseño ingresado.");
        }
    }
    return std::nullopt;
}
