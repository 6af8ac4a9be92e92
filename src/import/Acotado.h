#pragma once

#include <QtGlobal>
#include <optional>

// A number an outside file controls (a repetition, a size, an index, a position) is added to or
// multiplied by another only here: the result is empty when it would pass `limite` or leave the
// range of qint64, so that a crafted number can neither wrap around nor slip past a cap. The
// operands are counts: a negative one gives no result either.
inline std::optional<qint64> SumaAcotada(qint64 a, qint64 b, qint64 limite) {
    qint64 suma = 0;
    if (a < 0 || b < 0 || __builtin_add_overflow(a, b, &suma) || suma > limite) return std::nullopt;
    return suma;
}

inline std::optional<qint64> ProductoAcotado(qint64 a, qint64 b, qint64 limite) {
    qint64 producto = 0;
    if (a < 0 || b < 0 || __builtin_mul_overflow(a, b, &producto) || producto > limite) return std::nullopt;
    return producto;
}
