#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Unidades.h"

// Why a drive cannot be read: not ready (no medium, device gone), or another failure.
struct ErrorUnidad {
    bool noLista = true;
    int numero = 0;
    QString descripcion;
};

// The drives of the machine and what kind each one is, as the output screen asks for them.
// Tests offer drives of every kind without having them.
class ServicioUnidades {
public:
    virtual ~ServicioUnidades() = default;
    // Root paths, in the order they are listed.
    virtual QStringList raices() const = 0;
    virtual TipoUnidad tipo(const QString& raiz) const = 0;
    // Nothing when the drive's folders can be listed.
    virtual std::optional<ErrorUnidad> leo(const QString& raiz) const = 0;
};

// The mounted volumes.
class UnidadesDelSistema : public ServicioUnidades {
public:
    QStringList raices() const override { return ListoUnidades(); }
    TipoUnidad tipo(const QString& raiz) const override { return tipoDeUnidad(raiz); }
    std::optional<ErrorUnidad> leo(const QString& raiz) const override;
};
