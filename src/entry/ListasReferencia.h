#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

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

// The place of the item offering that code among `items`, or -1: a code no item offers is what
// a list shows as no choice.
int IndiceDeCodigo(const QStringList& items, double codigo, int ancho);

// The codes every drop-down list of the entry screens offers, read once from the reference
// database, so that a stored row is judged by the lists its screen would show it with.
class CodigosListas {
public:
    // A failure of the database is thrown (db::DbError).
    static CodigosListas cargar(db::Database& referencia);

    // The code as the list would show it chosen, or nullopt.
    std::optional<int> elegido(const ListaReferencia& lista, double codigo) const;
    // The kinds of entity offered are those of the chosen character's relation.
    std::optional<int> entidad(std::optional<int> relacionCaracter, double codigo) const;

private:
    // The codes a list offers, read from its items once: a row is judged many times over.
    const QSet<int>* codigos(const QByteArray& clave) const;

    std::vector<std::pair<QByteArray, QSet<int>>> codigos_;  // by table; the entities by relation digit
};

// Every row of the list's table in stored order; with `relacion`, only the legal-person kinds of
// that relation digit.
QStringList LeoLista(db::Database& referencia, const ListaReferencia& lista, std::optional<int> relacion = {});
