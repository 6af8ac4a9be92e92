/*
 * A root is unreadable, as a default ErrorUnidad, when Qt finds no valid, ready volume there or
 * cannot read its directory.
 */
#include "platform/ServicioUnidades.h"

#include <QDir>
#include <QStorageInfo>

std::optional<ErrorUnidad> UnidadesDelSistema::leo(const QString& raiz) const {
    const QStorageInfo volumen(raiz);
    if (!volumen.isValid() || !volumen.isReady() || !QDir(raiz).isReadable()) return ErrorUnidad{};
    return std::nullopt;
}
