#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Database;
}

// Items of the drop-down lists: the code zero-padded to its width, "-", the description.
QString ItemLista(double codigo, int ancho, const QString& descripcion);
// The code an item starts with, read from its first `ancho` characters; nullopt when not a number.
std::optional<int> CodigoDeItem(const QString& item, int ancho);

struct ListaReferencia {
    const char* tabla;
    const char* columnaCodigo;
    int ancho;
    const char* columnaDescripcion;
};

// The lists of the entry screens.
namespace Listas {
constexpr ListaReferencia TiposDocumento{"TblTipoDoc", "Codigo", 2, "Detalle"};
constexpr ListaReferencia Provincias{"TblProv", "Codigo", 2, "Nombre"};
constexpr ListaReferencia Caracteres{"TblCaracter", "CodigoCaracter", 2, "DenominacionCaracter"};
constexpr ListaReferencia PersonasJuridicas{"TblPersonasJuridicas", "CodigoPerJur", 3, "DenominacionPerJur"};
constexpr ListaReferencia Directores{"TblDirector", "Codigo", 1, "Nombre"};
constexpr ListaReferencia Cargos{"TblDenominacionCargo", "CodigoCargo", 2, "DenominacionCargo"};
}  // namespace Listas

// Every row of the list's table in stored order; with `relacion`, only the legal-person kinds of
// that relation digit.
QStringList LeoLista(db::Database& referencia, const ListaReferencia& lista, std::optional<int> relacion = {});
