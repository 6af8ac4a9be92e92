#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The shared icon set: screens take their button pictures and the logo from it by key.
namespace Iconos {

QStringList claves();
bool existe(const QString& clave);
// A null icon when the key is unknown.
QIcon icono(const QString& clave);

}  // namespace Iconos
